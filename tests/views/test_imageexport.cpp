// Exporting a window as an image: which names give which format, the scale
// the user may enter, the scaled size and the file-name stems.
#include "views/imageexport.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace zl604;

namespace {

// kViews is a default-built ImageFormats, which the filter test expects to offer PNG and SVG only;
// kCharts, built with true, also offers PDF.
const ImageFormats kViews{};
const ImageFormats kCharts{true};

TEST(ImageExport, FilterOffersPdfOnlyWhereAsked)
{
    // The filter is caption and pattern pairs joined by '|' in one string, PNG first and then SVG;
    // the PDF pair is appended last, and only when the formats offer it.
    EXPECT_EQ(imageFileFilter(kViews), QStringLiteral("PNG Image (*.png)|*.png|SVG Image (*.svg)|*.svg"));
    EXPECT_EQ(imageFileFilter(kCharts), QStringLiteral("PNG Image (*.png)|*.png|SVG Image (*.svg)|*.svg|"
                                                       "PDF Document (*.pdf)|*.pdf"));
}

// One parameter row: a file name, the formats on offer and the expected format, or nullopt where
// the name must be refused.
struct NameCase {
    const char* name;
    ImageFormats offered;
    std::optional<ImageFormat> format;
};

class ImageFormatOf : public ::testing::TestWithParam<NameCase> {};

TEST_P(ImageFormatOf, SuffixInAnyCase)
{
    // The name is streamed on failure so the failing row can be told apart, since all rows share
    // one test name.
    EXPECT_EQ(imageFormatOf(QString::fromUtf8(GetParam().name), GetParam().offered), GetParam().format)
        << GetParam().name;
}

// The suffix is matched in any case ("PNG", "Svg"). A name with two dots is judged by the text
// after the last one, and spaces in the stem are allowed. A pdf name is accepted only with
// kCharts. An unknown suffix, no suffix, a bare ".png" with an empty stem and an empty name all
// give nullopt.
INSTANTIATE_TEST_SUITE_P(Names, ImageFormatOf,
                         ::testing::Values(NameCase{"/tmp/a.png", kViews, ImageFormat::Png},
                                           NameCase{"/tmp/Plot Yt.PNG", kViews, ImageFormat::Png},
                                           NameCase{"/tmp/a.b.Svg", kViews, ImageFormat::Svg},
                                           NameCase{"/tmp/a.pdf", kCharts, ImageFormat::Pdf},
                                           NameCase{"/tmp/a.pdf", kViews, std::nullopt},
                                           NameCase{"/tmp/a.jpg", kCharts, std::nullopt},
                                           NameCase{"/tmp/a", kViews, std::nullopt},
                                           NameCase{"/tmp/.png", kViews, std::nullopt},
                                           NameCase{"", kViews, std::nullopt}));

TEST(ImageExport, MessagesNameTheFileAndTheSuffixesOffered)
{
    EXPECT_EQ(invalidImageFileNameText(QStringLiteral("/tmp/a.jpg"), kViews),
              QStringLiteral("No or invalid Image File selected:\n/tmp/a.jpg\n\n"
                             "Please select a valid filename with the suffix '.png' or '.svg'."));
    EXPECT_TRUE(invalidImageFileNameText(QStringLiteral("x"), kCharts).endsWith(QStringLiteral("'.png', '.svg' or '.pdf'.")));
    // The overwrite question quotes the path the same way, between a fixed heading and the
    // question.
    EXPECT_EQ(imageOverwriteQuestion(QStringLiteral("/tmp/a.png")),
              QStringLiteral("The selected Image File already exists:\n/tmp/a.png\n\nDo you want to overwrite the file?"));
}

struct ScaleCase {
    const char* text;
    QLocale::Language language;
    std::optional<double> scale;
};

class ImageScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ImageScale, NumberInTheUsersOrTheCForm)
{
    const ScaleCase& c = GetParam();
    EXPECT_EQ(parseImageScale(QString::fromUtf8(c.text), QLocale(c.language)), c.scale) << c.text;
}

// Accepted here: surrounding spaces, the German decimal comma and also the C-form dot under
// German. The range passed is 0.25 to 4, both ends included. 0.2 and 4.01 fall outside and give
// nullopt, as do negative, non-numeric and empty text.
INSTANTIATE_TEST_SUITE_P(Texts, ImageScale,
                         ::testing::Values(ScaleCase{"1", QLocale::English, 1.0},
                                           ScaleCase{" 2 ", QLocale::English, 2.0},
                                           ScaleCase{"0.5", QLocale::English, 0.5},
                                           ScaleCase{"1,5", QLocale::German, 1.5},
                                           ScaleCase{"1.5", QLocale::German, 1.5},
                                           ScaleCase{"0.25", QLocale::English, 0.25},
                                           ScaleCase{"4", QLocale::English, 4.0},
                                           ScaleCase{"0.2", QLocale::English, std::nullopt},
                                           ScaleCase{"4.01", QLocale::English, std::nullopt},
                                           ScaleCase{"-1", QLocale::English, std::nullopt},
                                           ScaleCase{"two", QLocale::English, std::nullopt},
                                           ScaleCase{"", QLocale::English, std::nullopt}));

TEST(ImageExport, ScaledSizeRoundsAndKeepsAPixel)
{
    EXPECT_EQ(scaledImageSize(QSize(800, 454), 1.0), QSize(800, 454));
    EXPECT_EQ(scaledImageSize(QSize(801, 455), 0.5), QSize(400, 228));   // 400.5 and 227.5: ties to even
    // 3 * 0.25 = 0.75 rounds to 1. 1 * 0.25 = 0.25 would round to 0 but is raised to 1, so neither
    // side drops below one pixel.
    EXPECT_EQ(scaledImageSize(QSize(3, 1), 0.25), QSize(1, 1));
    // 640 * 2.5 = 1600 and 480 * 2.5 = 1200: exact products pass unchanged, and scales above 1
    // enlarge.
    EXPECT_EQ(scaledImageSize(QSize(640, 480), 2.5), QSize(1600, 1200));
}

TEST(ImageExport, StemsAreSafeFileNames)
{
    EXPECT_EQ(imageFileStem(QStringLiteral("Angular Data (Horizontal)")), QStringLiteral("Angular Data (Horizontal)"));
    // Outer spaces are trimmed, and each '/', ':', '*' and '?' becomes '_'. Inner spaces and the
    // parentheses of the line above stay.
    EXPECT_EQ(imageFileStem(QStringLiteral(" Drift A/B: 1*2? ")), QStringLiteral("Drift A_B_ 1_2_"));
    // A name that is blank after trimming falls back to the stem "Image".
    EXPECT_EQ(imageFileStem(QStringLiteral("  ")), QStringLiteral("Image"));
    EXPECT_EQ(viewImageStem(ViewMode::PlotYt), QStringLiteral("Plot Yt"));
    EXPECT_EQ(viewImageStem(ViewMode::View3D), QStringLiteral("3D View"));
}

} // namespace

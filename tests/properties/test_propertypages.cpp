// The property pages as data: which items each page has, in which order, with
// which captions, help texts, choices and ranges, and that every item is bound
// to its own field of the model.

#include "properties/propertypages.h"

#include <QSet>

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace zl604;

namespace {

// A fixed locale keeps the range lines in the help texts independent of the machine.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// Captions in the category's own order, for whole-list comparisons.
QStringList captions(const PropertyCategory& category)
{
    QStringList result;
    for (const PropertyItem& item : category.items)
        result << item.caption;
    return result;
}

QStringList choiceTexts(const PropertyItem& item)
{
    QStringList result;
    for (const EnumChoice& choice : item.choices)
        result << choice.text;
    return result;
}

class PropertyPagesTest : public ::testing::Test {
protected:
    // The second folder ends up in the default capture file name
    // ("/home/user/Documents/test.dat").
    DisplayProperties model = defaultDisplayProperties(QStringLiteral("/opt/zl604"), QStringLiteral("/home/user/Documents"));
    // Declared after `model`, so the pages are built from an already initialised model, and their
    // bindings point into it. Tests that change `model` and then call refreshReadOnly rely on
    // this.
    std::vector<PropertyPage> pages = allPagesInFileOrder(model, kEnglish);

    // First page index of each family; +1 and +2 give data kinds 1 and 2.
    enum Page { Text0 = 0, Yt0 = 3, NoiseAna0 = 6, Drift0 = 9, View3D = 12, Capture = 13 };

    PropertyItem& item(int page, const char* caption)
    {
        PropertyItem* found = findItem(pages.at(page), QString::fromLatin1(caption));
        // On a missing caption, the failure is recorded and a static default item is returned, so
        // the test goes on without dereferencing null. All missing lookups share that one item.
        if (found == nullptr) {
            ADD_FAILURE() << "no item \"" << caption << "\" on page " << page;
            static PropertyItem none;
            return none;
        }
        return *found;
    }
};

// ---- structure -------------------------------------------------------------------------

TEST_F(PropertyPagesTest, FourteenPagesInFileOrder)
{
    // Fourteen pages: each of four families in data kinds 0 to 2, then the 3D and capture pages
    // with kind -1.
    const struct {
        const char* name;
        int kind;
    } expected[] = {
        {"prpListText", 0},     {"prpListText", 1},     {"prpListText", 2},
        {"prpListYt", 0},       {"prpListYt", 1},       {"prpListYt", 2},
        {"prpListNoiseAna", 0}, {"prpListNoiseAna", 1}, {"prpListNoiseAna", 2},
        {"prpListDrift", 0},    {"prpListDrift", 1},    {"prpListDrift", 2},
        {"prpList3DView", -1},  {"prpListCapture", -1},
    };
    ASSERT_EQ(pages.size(), std::size(expected));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].name, QString::fromLatin1(expected[i].name)) << i;
        EXPECT_EQ(pages[i].dataKind, expected[i].kind) << i;
    }
}

TEST_F(PropertyPagesTest, ItemAndCategoryCountsPerPage)
{
    // Kind 0 pages leave out the third trace in every per-trace list.
    const struct {
        int page;
        std::size_t categories;
        std::size_t items;
    } expected[] = {
        {0, 9, 28},  {1, 9, 29},  {2, 9, 29},    // Text: 2 + traces colours, 3 per channel
        {3, 9, 70},  {4, 9, 95},  {5, 9, 95},    // Y/t: 4 + traces colours, 2 + 3 * traces per channel
        {6, 9, 69},  {7, 9, 102}, {8, 9, 102},   // noise analysis: 3 + traces, 4 * traces per channel
        {9, 9, 69},  {10, 9, 94}, {11, 9, 94},   // drift: Y/t without "Cursors Color"
        {12, 4, 14}, {13, 2, 19},
    };
    // Worked example for kind-1 Y/t: 4 + 3 colours plus 8 channels × (2 + 3 × 3) = 7 + 88 = 95
    // items.
    for (const auto& e : expected) {
        EXPECT_EQ(pages[e.page].categories.size(), e.categories) << e.page;
        EXPECT_EQ(itemsInOrder(pages[e.page]).size(), e.items) << e.page;
    }
}

TEST_F(PropertyPagesTest, CategoryCaptionsAndDescriptions)
{
    // The first twelve pages share one layout: Colors, then one category per channel.
    for (int p = 0; p < 12; ++p) {
        const auto& categories = pages[p].categories;
        EXPECT_EQ(categories[0].caption, QStringLiteral("Colors"));
        EXPECT_EQ(categories[0].description, QStringLiteral("Color Settings"));
        for (int c = 0; c < kChannels; ++c) {
            const QString prefix = QStringLiteral("Channel ") + QString::number(c + 1);
            EXPECT_EQ(categories[c + 1].caption, prefix) << p;
            EXPECT_EQ(categories[c + 1].description, prefix + QStringLiteral(" Settings")) << p;
        }
    }
    // The 3D page has its own four categories, and the capture page has two.
    const QStringList view3d{"Colors", "Textures", "Camera", "Light"};
    const QStringList view3dDescriptions{"Color Settings", "Texture Settings", "Camera Settings", "Light Settings"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pages[View3D].categories[i].caption, view3d[i]);
        EXPECT_EQ(pages[View3D].categories[i].description, view3dDescriptions[i]);
    }
    EXPECT_EQ(pages[Capture].categories[0].caption, QStringLiteral("File"));
    EXPECT_EQ(pages[Capture].categories[0].description, QStringLiteral("Capture File Settings"));
    EXPECT_EQ(pages[Capture].categories[1].caption, QStringLiteral("Mode"));
    EXPECT_EQ(pages[Capture].categories[1].description, QStringLiteral("Capture Mode Settings"));
}

TEST_F(PropertyPagesTest, ItemOrderOfColourCategories)
{
    const struct {
        int page;
        QStringList captions;
    } expected[] = {
        {0, {"Background Color", "Disabled Color", "Foreground Color A", "Foreground Color B"}},
        {2, {"Background Color", "Disabled Color", "Foreground Color X", "Foreground Color Y",
             "Foreground Color Z"}},
        {3, {"Background Color", "Plot Background Color", "Frame Color", "Cursors Color",
             "Trace A Color", "Trace B Color"}},
        {4, {"Background Color", "Plot Background Color", "Frame Color", "Cursors Color",
             "Trace X Color", "Trace Y Color", "Trace Z Color"}},
        {7, {"Background Color", "Plot Background Color", "Frame Color", "Trace X Color",
             "Trace Y Color", "Trace Z Color"}},
        {9, {"Background Color", "Plot Background Color", "Frame Color", "Trace A Color",
             "Trace B Color"}},
        {View3D, {"Background Color", "Cube Color"}},
    };
    // Only Y/t pages have "Cursors Color"; noise analysis and drift go straight from the frame to
    // the traces.
    for (const auto& e : expected)
        EXPECT_EQ(captions(pages[e.page].categories[0]), e.captions) << e.page;
}

TEST_F(PropertyPagesTest, ItemOrderOfChannelCategories)
{
    // The category index equals the channel number because Colors is category 0.
    const struct {
        int page;
        int category;
        QStringList captions;
    } expected[] = {
        {Text0, 1, {"Channel 1 Average Update", "Channel 1 Min Update", "Channel 1 Max Update"}},
        {Yt0, 2,
         {"Channel 2 Update", "Channel 2 Trace A Visible", "Channel 2 Trace B Visible",
          "Channel 2 Y-Axis Auto Range", "Channel 2 Y-Axis Top Trace A", "Channel 2 Y-Axis Bot Trace A",
          "Channel 2 Y-Axis Top Trace B", "Channel 2 Y-Axis Bot Trace B"}},
        {Yt0 + 1, 8,
         {"Channel 8 Update", "Channel 8 Trace X Visible", "Channel 8 Trace Y Visible",
          "Channel 8 Trace Z Visible", "Channel 8 Y-Axis Auto Range", "Channel 8 Y-Axis Top Trace X",
          "Channel 8 Y-Axis Bot Trace X", "Channel 8 Y-Axis Top Trace Y", "Channel 8 Y-Axis Bot Trace Y",
          "Channel 8 Y-Axis Top Trace Z", "Channel 8 Y-Axis Bot Trace Z"}},
        {NoiseAna0, 8,
         {"Channel 8 Trace A Update", "Channel 8 Trace A X-Axis Auto Range", "Channel 8 Trace A X-Axis Min",
          "Channel 8 Trace A X-Axis Max", "Channel 8 Trace B Update", "Channel 8 Trace B X-Axis Auto Range",
          "Channel 8 Trace B X-Axis Min", "Channel 8 Trace B X-Axis Max"}},
        {Drift0 + 2, 3,
         {"Channel 3 Update", "Channel 3 Trace X Visible", "Channel 3 Trace Y Visible",
          "Channel 3 Trace Z Visible", "Channel 3 Y-Axis Auto Range", "Channel 3 Y-Axis Top Trace X",
          "Channel 3 Y-Axis Bot Trace X", "Channel 3 Y-Axis Top Trace Y", "Channel 3 Y-Axis Bot Trace Y",
          "Channel 3 Y-Axis Top Trace Z", "Channel 3 Y-Axis Bot Trace Z"}},
    };
    // Y/t and drift channels list update, visibility, auto range and then the top/bottom pairs per
    // trace. Noise channels repeat a group of four items for each trace.
    for (const auto& e : expected)
        EXPECT_EQ(captions(pages[e.page].categories[e.category]), e.captions) << e.page;
}

TEST_F(PropertyPagesTest, ItemOrderOf3DAndCapturePages)
{
    EXPECT_EQ(captions(pages[View3D].categories[1]),
              (QStringList{"Show Textures", "Texture File Front", "Texture File Back", "Texture File Top",
                           "Texture File Bottom", "Texture File Right", "Texture File Left"}));
    EXPECT_EQ(captions(pages[View3D].categories[2]), (QStringList{"Camera Horizontal", "Camera Vertical"}));
    EXPECT_EQ(captions(pages[View3D].categories[3]),
              (QStringList{"Light Horizontal", "Light Vertical", "Light Intensity"}));
    EXPECT_EQ(captions(pages[Capture].categories[0]),
              (QStringList{"Filename", "Comment", "Duration", "Delimiting Char", "End of Line Char"}));
    EXPECT_EQ(captions(pages[Capture].categories[1]),
              (QStringList{"Angular Data", "Vector Length", "Vector Angle", "System Error", "Packet Number",
                           "Time Stamp", "Channel 1", "Channel 2", "Channel 3", "Channel 4", "Channel 5",
                           "Channel 6", "Channel 7", "Channel 8"}));
}

TEST_F(PropertyPagesTest, LastItemOfAChannelIsFoundByCaption)
{
    // The editor scrolls a Channel into view through its last item.
    EXPECT_NE(findItem(pages[Text0 + 1], u"Channel 8 Max Update"), nullptr);
    EXPECT_NE(findItem(pages[Yt0 + 1], u"Channel 8 Y-Axis Bot Trace Z"), nullptr);
    EXPECT_NE(findItem(pages[NoiseAna0 + 1], u"Channel 8 Trace Z X-Axis Max"), nullptr);
    EXPECT_NE(findItem(pages[NoiseAna0], u"Channel 8 Trace B X-Axis Max"), nullptr);
    // Kind 0 has no third trace, and captions are matched whole.
    EXPECT_EQ(findItem(pages[NoiseAna0], u"Channel 8 Trace C X-Axis Max"), nullptr);
    // A caption prefix finds nothing, so a partial caption cannot stand for an item.
    EXPECT_EQ(findItem(pages[Yt0], u"Channel 8 Y-Axis Bot Trace"), nullptr);
    // findItem returns a pointer into the page's own item storage, the fourth item of Colors, not
    // to a copy.
    EXPECT_EQ(findItem(pages[Yt0], u"Cursors Color"), &pages[Yt0].categories[0].items[3]);
    EXPECT_EQ(findItem(pages[Drift0], u"Cursors Color"), nullptr);
}

// ---- texts -----------------------------------------------------------------------------

TEST_F(PropertyPagesTest, HelpTexts)
{
    const struct {
        int page;
        const char* caption;
        QStringList help;
    } cases[] = {
        {Text0, "Background Color", {"Background color of the labels"}},
        {Text0, "Disabled Color", {"Background color of not updated labels"}},
        {Text0 + 1, "Foreground Color Z", {"Foreground color of the labels Z"}},
        {Text0, "Channel 1 Average Update", {"Update label indicating mean values of Channel 1"}},
        {Text0 + 2, "Channel 5 Min Update", {"Update label indicating minimum value of Channel 5"}},
        {Text0, "Channel 8 Max Update", {"Update label indicating maximum value of Channel 8"}},

        {Yt0, "Background Color", {"Background color"}},
        {Yt0, "Plot Background Color", {"Background color of the plot area"}},
        {Yt0, "Frame Color", {"Color of the frame of the the plot"}},
        {Yt0, "Cursors Color", {"Color of the cursors"}},
        {Yt0, "Trace B Color", {"Color of trace B"}},
        {Yt0, "Channel 3 Update", {"Update plot of channel 3"}},
        {Yt0 + 1, "Channel 4 Trace Y Visible", {"Visible trace Y of plot of Channel 4"}},
        {Yt0, "Channel 6 Y-Axis Auto Range", {"Auto range vertical axis of traces of plot of Channel 6"}},
        {Yt0, "Channel 1 Y-Axis Top Trace A",
         {"Vertical axis top of trace A of plot Channel 1", "Valid range: -1,000 to 1,000"}},
        {Yt0 + 1, "Channel 8 Y-Axis Bot Trace Z",
         {"Vertical axis bottom of Trace Z of plot Channel 8", "Valid range: -1,000,000 to 1,000,000"}},
        {Yt0 + 2, "Channel 2 Y-Axis Top Trace X",
         {"Vertical axis top of trace X of plot Channel 2", "Valid range: -10 to 10"}},

        {Drift0, "Channel 2 Y-Axis Top Trace B",
         {"Vertical Axis Top of Trace B of Plot Channel 2", "Valid range: -1,000 to 1,000"}},
        {Drift0 + 2, "Channel 7 Y-Axis Bot Trace Y",
         {"Vertical Axis Bottom of Trace Y of Plot Channel 7", "Valid range: -10 to 10"}},
        {Drift0, "Channel 1 Update", {"Update plot of channel 1"}},

        {NoiseAna0 + 1, "Trace Y Color", {"Color of trace Y"}},
        {NoiseAna0, "Channel 2 Trace A Update", {"Update trace A of plot of Channel 2"}},
        {NoiseAna0, "Channel 2 Trace B X-Axis Auto Range",
         {"Auto range horizontal axis of trace B of plot of Channel 2"}},
        {NoiseAna0, "Channel 8 Trace B X-Axis Max",
         {"Horizontal Axis Max of Trace B of Plot Channel 8", "Valid range: 0 to 360"}},
        {NoiseAna0 + 1, "Channel 1 Trace X X-Axis Min",
         {"Horizontal Axis Min of Trace X of Plot Channel 1", "Valid range: -1,000,000 to 1,000,000"}},
        {NoiseAna0 + 2, "Channel 1 Trace Z X-Axis Min",
         {"Horizontal Axis Min of Trace Z of Plot Channel 1", "Valid range: -3 to 3"}},

        {View3D, "Background Color", {"Background color"}},
        {View3D, "Cube Color", {"Cube color"}},
        {View3D, "Show Textures", {"Show cube textures"}},
        {View3D, "Texture File Front", {"Texture file, cube front"}},
        {View3D, "Texture File Bottom", {"Texture file, cube bottom"}},
        {View3D, "Texture File Left", {"Texture file, cube left"}},
        {View3D, "Camera Horizontal", {"Horizontal camera position", "Valid range: -90.0 to 90.0"}},
        {View3D, "Camera Vertical", {"Vertical camera position", "Valid range: -90.0 to 90.0"}},
        {View3D, "Light Horizontal", {"Horizontal light position", "Valid range: -90.0 to 90.0"}},
        {View3D, "Light Vertical", {"Vertical light position", "Valid range: -90.0 to 90.0"}},
        {View3D, "Light Intensity", {"Light intensity"}},

        {Capture, "Filename", {"Filename of the Capture File (*.dat)"}},
        {Capture, "Comment", {"Comment, will be saved in the Capture File"}},
        {Capture, "Duration",
         {"Duration of capturing (seconds), capturing stops after specified time",
          "Enter '0' to stop capturing manually, or 1 to 1000000 as duration"}},
        {Capture, "Delimiting Char", {"Column delimiting character of the Capture File"}},
        {Capture, "End of Line Char", {"End of line charactor of the Capture File"}},
        {Capture, "Angular Data", {"Capture or discard Angular Data of captured Channel(s)"}},
        {Capture, "Vector Angle", {"Capture or discard Vector Angle of captured Channel(s)"}},
        {Capture, "System Error", {"Capture or discard System Error"}},
        {Capture, "Packet Number", {"Capture or discard Packet Number"}},
        {Capture, "Time Stamp", {"Capture or discard Time Stamp"}},
        {Capture, "Channel 6", {"Capture or discard data from Channel 6"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(item(c.page, c.caption).help, c.help) << c.page << " " << c.caption;

    // description() joins the help lines with a newline.
    EXPECT_EQ(item(Yt0, "Channel 1 Y-Axis Top Trace A").description(),
              QStringLiteral("Vertical axis top of trace A of plot Channel 1\nValid range: -1,000 to 1,000"));
}

TEST(PropertyPagesLocale, RangeLinesUseTheLocaleGrouping)
{
    DisplayProperties model = defaultDisplayProperties(QString());
    // Built directly with German number forms; the range line groups thousands with dots.
    const PropertyPage page = buildYtPage(model, 1, QLocale(QLocale::German, QLocale::Germany));
    const PropertyItem* item = findItem(page, u"Channel 1 Y-Axis Top Trace X");
    ASSERT_NE(item, nullptr);
    // value(1) gives an empty string when there is no second line, so a missing range line fails
    // the comparison instead of reading past the list.
    EXPECT_EQ(item->help.value(1), QStringLiteral("Valid range: -1.000.000 to 1.000.000"));
}

TEST_F(PropertyPagesTest, KindsChoicesRangesAndFormats)
{
    const QStringList noYes{"No", "Yes"};
    const QStringList disabledEnabled{"Disabled", "Enabled"};
    const QStringList captureDiscard{"Capture", "Discard"};
    const struct {
        int page;
        const char* caption;
        PropertyKind kind;
        QStringList choices;
    } cases[] = {
        {Text0, "Background Color", PropertyKind::Color, {}},
        {Text0, "Channel 2 Min Update", PropertyKind::Enum, noYes},
        {Yt0, "Channel 2 Trace B Visible", PropertyKind::Enum, noYes},
        {Yt0, "Channel 2 Y-Axis Auto Range", PropertyKind::Enum, disabledEnabled},
        {NoiseAna0, "Channel 2 Trace B X-Axis Auto Range", PropertyKind::Enum, disabledEnabled},
        {Drift0, "Channel 2 Y-Axis Top Trace A", PropertyKind::Number, {}},
        {View3D, "Show Textures", PropertyKind::Enum, noYes},
        {View3D, "Texture File Right", PropertyKind::Text, {}},
        {View3D, "Camera Vertical", PropertyKind::Number, {}},
        {View3D, "Light Intensity", PropertyKind::Enum,
         {"10 %", "20 %", "30 %", "40 %", "50 %", "60 %", "70 %", "80 %", "90 %", "100 %"}},
        {Capture, "Filename", PropertyKind::Text, {}},
        {Capture, "Comment", PropertyKind::Text, {}},
        {Capture, "Duration", PropertyKind::Number, {}},
        {Capture, "Delimiting Char", PropertyKind::Enum, {"Tabstop", "Semicolon", "Comma", "Space"}},
        {Capture, "End of Line Char", PropertyKind::Enum, {"CR", "LF", "CR + LF"}},
        {Capture, "Packet Number", PropertyKind::Enum, captureDiscard},
        {Capture, "Channel 1", PropertyKind::Enum, captureDiscard},
    };
    for (const auto& c : cases) {
        const PropertyItem& it = item(c.page, c.caption);
        EXPECT_EQ(it.kind, c.kind) << c.caption;
        EXPECT_EQ(choiceTexts(it), c.choices) << c.caption;
        // Every choice code equals its position, 0 to n - 1, which is the code the file stores.
        for (std::size_t i = 0; i < it.choices.size(); ++i)
            EXPECT_EQ(it.choices[i].code, static_cast<qint16>(i)) << c.caption;
    }

    const struct {
        int page;
        const char* caption;
        ValueRange range;
        const char* format;
    } numbers[] = {
        {Yt0, "Channel 1 Y-Axis Top Trace A", plotRangeLimits(0), "##0.0######"},
        {Yt0 + 1, "Channel 1 Y-Axis Bot Trace Y", plotRangeLimits(1), "#######0"},
        {Drift0 + 2, "Channel 4 Y-Axis Top Trace Z", plotRangeLimits(2), "0.0#######"},
        {NoiseAna0, "Channel 4 Trace A X-Axis Min", histogramRangeLimits(0), "##0.0######"},
        {NoiseAna0 + 2, "Channel 4 Trace Z X-Axis Max", histogramRangeLimits(2), "0.0#######"},
        {View3D, "Light Horizontal", kAngleLimits, "##0.0"},
        {Capture, "Duration", kDurationLimits, "0"},
    };
    for (const auto& n : numbers) {
        const PropertyItem& it = item(n.page, n.caption);
        EXPECT_EQ(it.range, std::optional<ValueRange>(n.range)) << n.caption;
        EXPECT_EQ(it.format, QString::fromLatin1(n.format)) << n.caption;
    }

    // Only the file items offer a chooser.
    EXPECT_TRUE(item(View3D, "Texture File Back").hasFileButton);
    EXPECT_TRUE(item(Capture, "Filename").hasFileButton);
    EXPECT_FALSE(item(Capture, "Comment").hasFileButton);
}

// ---- bindings --------------------------------------------------------------------------

TEST_F(PropertyPagesTest, ItemsAreBoundToTheirOwnFields)
{
    DisplayProperties& m = model;
    // PropertyBinding holds a pointer to one field of the model. Comparing it with the expected
    // address checks both the pointer type and the field. Array fields are indexed [data
    // kind][channel - 1][trace].
    const struct {
        int page;
        const char* caption;
        PropertyBinding field;
    } cases[] = {
        {Text0 + 1, "Disabled Color", &m.Text.ColD[1]},
        {Text0 + 2, "Foreground Color Y", &m.Text.ColF[2][1]},
        {Text0, "Channel 8 Average Update", &m.Text.UpdateMean[0][7]},
        {Text0 + 1, "Channel 3 Max Update", &m.Text.UpdateMax[1][2]},
        {Yt0 + 2, "Cursors Color", &m.PlotYt.ColCursor[2]},
        {Yt0 + 1, "Trace Z Color", &m.PlotYt.ColTrace[1][2]},
        {Yt0, "Channel 5 Update", &m.PlotYt.Update[0][4]},
        {Yt0 + 1, "Channel 6 Trace Y Visible", &m.PlotYt.TraceVisible[1][5][1]},
        {Yt0 + 2, "Channel 7 Y-Axis Auto Range", &m.PlotYt.RangeAuto[2][6]},
        {Yt0 + 1, "Channel 8 Y-Axis Top Trace Z", &m.PlotYt.RangeMax[1][7][2]},
        {Yt0, "Channel 2 Y-Axis Bot Trace B", &m.PlotYt.RangeMin[0][1][1]},
        {NoiseAna0, "Plot Background Color", &m.Histogram.ColPlotB[0]},
        {NoiseAna0, "Channel 8 Trace B X-Axis Max", &m.Histogram.RangeMax[0][7][1]},
        {NoiseAna0 + 2, "Channel 3 Trace X X-Axis Min", &m.Histogram.RangeMin[2][2][0]},
        {NoiseAna0 + 1, "Channel 4 Trace Y Update", &m.Histogram.Update[1][3][1]},
        {NoiseAna0 + 1, "Channel 4 Trace Z X-Axis Auto Range", &m.Histogram.RangeAuto[1][3][2]},
        {Drift0 + 1, "Frame Color", &m.Drift.ColFrame[1]},
        {Drift0 + 2, "Channel 1 Y-Axis Top Trace Y", &m.Drift.RangeMax[2][0][1]},
        {Drift0, "Channel 8 Trace B Visible", &m.Drift.TraceVisible[0][7][1]},
        {View3D, "Background Color", &m.View3D.ColBack},
        {View3D, "Texture File Top", &m.View3D.TextureFileTop},
        {View3D, "Camera Vertical", &m.View3D.CameraPosVer},
        {View3D, "Light Horizontal", &m.View3D.LightPosHor},
        {View3D, "Light Intensity", &m.View3D.LightIntensity},
        {Capture, "Duration", &m.Capture.Duration},
        {Capture, "End of Line Char", &m.Capture.EolChar},
        {Capture, "Vector Length", &m.Capture.CaptureVL},
        {Capture, "Channel 3", &m.Capture.CaptureChannel[2]},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(item(c.page, c.caption).binding == c.field) << c.page << " " << c.caption;
}

TEST_F(PropertyPagesTest, NoTwoItemsShareAField)
{
    QSet<const void*> fields;
    std::size_t items = 0;
    // Every binding must point inside the model object, and the set of addresses must be as large
    // as the item count, so no two items share a field.
    const auto* begin = reinterpret_cast<const char*>(&model);
    const auto* end = begin + sizeof model;
    for (const PropertyPage& page : pages) {
        for (const PropertyItem* it : itemsInOrder(page)) {
            // std::visit turns whichever pointer type the binding holds into a plain address.
            const void* address = std::visit([](auto* field) -> const void* { return field; }, it->binding);
            const auto* byte = static_cast<const char*>(address);
            EXPECT_TRUE(byte >= begin && byte < end) << qPrintable(it->caption);
            fields.insert(address);
            ++items;
        }
    }
    EXPECT_EQ(static_cast<std::size_t>(fields.size()), items);
}

TEST_F(PropertyPagesTest, WritesThroughBindingsReachTheModel)
{
    // Writes go through the binding straight into the fixture's model, with no copy between them.
    setBoundNumber(item(NoiseAna0, "Channel 8 Trace B X-Axis Max").binding, 123.25);
    EXPECT_EQ(model.Histogram.RangeMax[0][7][1], 123.25);

    setBoundNumber(item(View3D, "Camera Horizontal").binding, -12.5);
    EXPECT_EQ(model.View3D.CameraPosHor, -12.5F);

    // Integer fields round half to even, as every conversion to an integer does.
    setBoundNumber(item(Capture, "Duration").binding, 2.5);
    EXPECT_EQ(model.Capture.Duration, 2);
    // Setting 0.0 on an enum stores its first choice code.
    setBoundNumber(item(Yt0, "Channel 1 Update").binding, 0.0);
    EXPECT_EQ(model.PlotYt.Update[0][0], 0);
    setBoundNumber(item(Text0, "Background Color").binding, 16777215.0);
    EXPECT_EQ(model.Text.ColB[0], 0xFFFFFFU);
    // A negative number written into a colour field ends up as 0.
    setBoundNumber(item(Text0, "Disabled Color").binding, -5.0);
    EXPECT_EQ(model.Text.ColD[0], 0U);

    *std::get<QString*>(item(Capture, "Comment").binding) = QStringLiteral("new comment");
    EXPECT_EQ(model.Capture.Comment, QStringLiteral("new comment"));

    // boundNumber reads any numeric field back as a double; the drift default is -0.2.
    EXPECT_EQ(boundNumber(item(Drift0, "Channel 1 Y-Axis Bot Trace A").binding), -0.2);
    EXPECT_EQ(boundNumber(item(Text0, "Background Color").binding), 16777215.0);
}

TEST_F(PropertyPagesTest, DisplayTextFollowsTheItemKind)
{
    // Numbers show in their format and locale, enums as their choice text, text as it stands, and
    // colours as a decimal integer.
    EXPECT_EQ(displayText(item(Yt0, "Channel 1 Y-Axis Top Trace A"), kEnglish), QStringLiteral("359.999"));
    EXPECT_EQ(displayText(item(Yt0 + 1, "Channel 1 Y-Axis Bot Trace X"), kEnglish), QStringLiteral("-260000"));
    EXPECT_EQ(displayText(item(Drift0 + 2, "Channel 1 Y-Axis Top Trace X"), kEnglish), QStringLiteral("0.1"));
    EXPECT_EQ(displayText(item(View3D, "Light Vertical"), kEnglish), QStringLiteral("45.0"));
    EXPECT_EQ(displayText(item(View3D, "Light Intensity"), kEnglish), QStringLiteral("80 %"));
    EXPECT_EQ(displayText(item(Capture, "End of Line Char"), kEnglish), QStringLiteral("CR + LF"));
    EXPECT_EQ(displayText(item(Capture, "Duration"), kEnglish), QStringLiteral("10"));
    EXPECT_EQ(displayText(item(Capture, "Filename"), kEnglish), QStringLiteral("/home/user/Documents/test.dat"));
    EXPECT_EQ(displayText(item(Text0, "Background Color"), kEnglish), QStringLiteral("16777215"));
}

// ---- read-only range items --------------------------------------------------------------

TEST_F(PropertyPagesTest, YtRangeItemsFollowTheirChannelsAutoRange)
{
    // The page keeps pointers into the fixture model, so changing the model and then calling
    // refreshReadOnly updates the page's flags.
    PropertyPage& page = pages[Yt0 + 1];
    for (const PropertyItem* it : itemsInOrder(page))
        EXPECT_FALSE(it->readOnly) << qPrintable(it->caption);  // every RangeAuto is 0 by default

    // Auto range on Channel 4 of the kind-1 page locks that channel's six axis items, and only
    // those.
    model.PlotYt.RangeAuto[1][3] = 1;
    refreshReadOnly(page);
    for (const char* letter : {"X", "Y", "Z"}) {
        EXPECT_TRUE(item(Yt0 + 1, qPrintable(QStringLiteral("Channel 4 Y-Axis Top Trace ") + letter)).readOnly);
        EXPECT_TRUE(item(Yt0 + 1, qPrintable(QStringLiteral("Channel 4 Y-Axis Bot Trace ") + letter)).readOnly);
        EXPECT_FALSE(item(Yt0 + 1, qPrintable(QStringLiteral("Channel 3 Y-Axis Top Trace ") + letter)).readOnly);
    }
    // The auto range switch and the visibility items stay editable, so auto range can be turned
    // off again.
    EXPECT_FALSE(item(Yt0 + 1, "Channel 4 Y-Axis Auto Range").readOnly);
    EXPECT_FALSE(item(Yt0 + 1, "Channel 4 Trace X Visible").readOnly);

    // Clearing auto range and refreshing unlocks the axis items again.
    model.PlotYt.RangeAuto[1][3] = 0;
    refreshReadOnly(page);
    EXPECT_FALSE(item(Yt0 + 1, "Channel 4 Y-Axis Top Trace X").readOnly);
}

TEST_F(PropertyPagesTest, PagesBuiltFromAModelWithAutoRangeStartReadOnly)
{
    model.Drift.RangeAuto[0][0] = 1;
    // A page built from a model that already has auto range set starts with those items read-only,
    // without a refresh.
    const PropertyPage drift = buildDriftPage(model, 0, kEnglish);
    EXPECT_TRUE(findItem(drift, u"Channel 1 Y-Axis Bot Trace B")->readOnly);
    EXPECT_FALSE(findItem(drift, u"Channel 2 Y-Axis Bot Trace B")->readOnly);
}

TEST_F(PropertyPagesTest, HistogramRangeItemsFollowTheirTracesAutoRange)
{
    // The noise analysis starts with every axis on auto range.
    EXPECT_TRUE(item(NoiseAna0, "Channel 5 Trace A X-Axis Min").readOnly);
    EXPECT_TRUE(item(NoiseAna0, "Channel 5 Trace B X-Axis Max").readOnly);

    // Index [0][4][1] is Channel 5 Trace B of kind 0. Histogram auto range is kept per trace, so
    // only Trace B's Min and Max unlock, while Trace A's stay read-only.
    model.Histogram.RangeAuto[0][4][1] = 0;
    refreshReadOnly(pages[NoiseAna0]);
    EXPECT_TRUE(item(NoiseAna0, "Channel 5 Trace A X-Axis Min").readOnly);
    EXPECT_TRUE(item(NoiseAna0, "Channel 5 Trace A X-Axis Max").readOnly);
    EXPECT_FALSE(item(NoiseAna0, "Channel 5 Trace B X-Axis Min").readOnly);
    EXPECT_FALSE(item(NoiseAna0, "Channel 5 Trace B X-Axis Max").readOnly);
    EXPECT_FALSE(item(NoiseAna0, "Channel 5 Trace B X-Axis Auto Range").readOnly);
}

} // namespace

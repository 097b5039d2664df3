// The display property model: its defaults, the derived 3D background colour,
// trace letters, channel prefixes and the editor's value ranges.

#include "properties/displayproperties.h"

#include "core/userfolders.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <QDir>

#include <ostream>

using namespace zl604;

namespace {

// Program folder used for the texture paths.
const QString kFolder = QStringLiteral("/opt/zl604");
// Documents folder passed explicitly where a test needs a fixed capture path.
const QString kDocuments = QStringLiteral("/home/user/Documents");

// Every element of a nested array, in order.
template <typename A, typename F>
void forEachElement(const A& array, F&& f)
{
    // Visits the elements row by row. Nested containers are walked depth first, and the innermost
    // elements go to f.
    for (const auto& element : array) {
        // Chosen at compile time: anything with size() and indexing is walked as an array,
        // anything else is passed to f.
        if constexpr (requires { element.size(); element[0]; })
            forEachElement(element, f);
        else
            f(element);
    }
}

template <typename A, typename T>
bool allEqual(const A& array, const T& value)
{
    // True for an empty array. Once `all` is false, the remaining elements are still visited but
    // no longer compared.
    bool all = true;
    forEachElement(array, [&](const auto& element) { all = all && element == value; });
    return all;
}

TEST(DisplayDefaults, FlagsAndColoursOfEveryKindChannelAndTrace)
{
    const DisplayProperties p = defaultDisplayProperties(kFolder);

    EXPECT_TRUE(allEqual(p.Text.ColF, Colour{0}));
    EXPECT_TRUE(allEqual(p.Text.ColB, Colour{0xFFFFFF}));
    EXPECT_TRUE(allEqual(p.Text.ColD, Colour{0x808080}));
    EXPECT_TRUE(allEqual(p.Text.UpdateMean, qint16{1}));
    EXPECT_TRUE(allEqual(p.Text.UpdateMin, qint16{1}));
    EXPECT_TRUE(allEqual(p.Text.UpdateMax, qint16{1}));

    EXPECT_TRUE(allEqual(p.PlotYt.ColBack, Colour{0x808080}));
    EXPECT_TRUE(allEqual(p.PlotYt.ColPlotB, Colour{0}));
    EXPECT_TRUE(allEqual(p.PlotYt.ColFrame, Colour{0xFFFFFF}));
    EXPECT_TRUE(allEqual(p.PlotYt.ColCursor, Colour{0x808080}));
    EXPECT_TRUE(allEqual(p.PlotYt.Update, qint16{1}));
    EXPECT_TRUE(allEqual(p.PlotYt.TraceVisible, qint16{1}));
    EXPECT_TRUE(allEqual(p.PlotYt.RangeAuto, qint16{0}));

    EXPECT_TRUE(allEqual(p.Histogram.ColBack, Colour{0x808080}));
    EXPECT_TRUE(allEqual(p.Histogram.ColPlotB, Colour{0}));
    EXPECT_TRUE(allEqual(p.Histogram.ColFrame, Colour{0xFFFFFF}));
    EXPECT_TRUE(allEqual(p.Histogram.Update, qint16{1}));
    // The Histogram defaults to auto range everywhere, while Y/t and Drift default to manual.
    EXPECT_TRUE(allEqual(p.Histogram.RangeAuto, qint16{1}));  // unlike the plots

    EXPECT_TRUE(allEqual(p.Drift.ColBack, Colour{0x808080}));
    EXPECT_TRUE(allEqual(p.Drift.ColPlotB, Colour{0}));
    EXPECT_TRUE(allEqual(p.Drift.ColFrame, Colour{0xFFFFFF}));
    EXPECT_TRUE(allEqual(p.Drift.Update, qint16{1}));
    EXPECT_TRUE(allEqual(p.Drift.TraceVisible, qint16{1}));
    EXPECT_TRUE(allEqual(p.Drift.RangeAuto, qint16{0}));
}

TEST(DisplayDefaults, TraceColoursOfAllThreePlotGroups)
{
    // The names follow a layout with red in the low byte, the same one exchangeRedBlue swaps.
    const Colour red = 0x0000FF, green = 0x00FF00, blue = 0xFF0000;
    // Indexed [kind][trace]. Kind 0 has only two traces, so its third colour is 0.
    const PerKindTrace<Colour> expected{{{red, blue, 0}, {red, green, blue}, {red, green, blue}}};
    const DisplayProperties p = defaultDisplayProperties(kFolder);
    EXPECT_EQ(p.PlotYt.ColTrace, expected);
    EXPECT_EQ(p.Histogram.ColTrace, expected);
    EXPECT_EQ(p.Drift.ColTrace, expected);
    for (int k = 0; k < kDataKinds; ++k)
        for (int t = 0; t < kTraces; ++t)
            EXPECT_EQ(defaultTraceColour(k, t), expected[k][t]) << k << "/" << t;
}

TEST(DisplayDefaults, RangesByKindInEveryChannelAndTrace)
{
    struct Case {
        int kind;
        double plotMax, plotMin, driftMax, driftMin;
    };
    // Per kind, the plot limits are shared by Y/t and Histogram, while Drift has its own.
    const Case cases[] = {
        {0, 359.999, 0.0, 0.2, -0.2},
        {1, 260000.0, -260000.0, 200.0, -200.0},
        {2, 3.1416, -3.1416, 0.1, -0.1},
    };
    const DisplayProperties p = defaultDisplayProperties(kFolder);
    for (const Case& c : cases) {
        const int k = c.kind;
        EXPECT_TRUE(allEqual(p.PlotYt.RangeMax[k], c.plotMax)) << k;
        EXPECT_TRUE(allEqual(p.PlotYt.RangeMin[k], c.plotMin)) << k;
        EXPECT_TRUE(allEqual(p.Histogram.RangeMax[k], c.plotMax)) << k;
        EXPECT_TRUE(allEqual(p.Histogram.RangeMin[k], c.plotMin)) << k;
        EXPECT_TRUE(allEqual(p.Drift.RangeMax[k], c.driftMax)) << k;
        EXPECT_TRUE(allEqual(p.Drift.RangeMin[k], c.driftMin)) << k;
    }
}

TEST(DisplayDefaults, View3DAndCapture)
{
    // With the documents folder given, the capture path is fixed: "/home/user/Documents/test.dat".
    const DisplayProperties p = defaultDisplayProperties(kFolder, kDocuments);
    const View3DProperties& v = p.View3D;
    EXPECT_EQ(v.ColBack, 0x400000U);
    // The renderer copy is the background with red and blue exchanged: 0x400000 becomes 0x000040.
    EXPECT_EQ(v.ColBackRenderer, 0x000040U);
    EXPECT_EQ(v.ColCube, 0xFFFFFFU);
    EXPECT_EQ(v.TextureVisible, 1);
    EXPECT_EQ(v.TextureFileFront, QStringLiteral("/opt/zl604/Texture/front.bmp"));
    EXPECT_EQ(v.TextureFileBack, QStringLiteral("/opt/zl604/Texture/back.bmp"));
    EXPECT_EQ(v.TextureFileTop, QStringLiteral("/opt/zl604/Texture/top.bmp"));
    EXPECT_EQ(v.TextureFileBottom, QStringLiteral("/opt/zl604/Texture/bottom.bmp"));
    EXPECT_EQ(v.TextureFileRight, QStringLiteral("/opt/zl604/Texture/right.bmp"));
    EXPECT_EQ(v.TextureFileLeft, QStringLiteral("/opt/zl604/Texture/left.bmp"));
    EXPECT_EQ(v.CameraPosHor, 0.0F);
    EXPECT_EQ(v.CameraPosVer, 0.0F);
    EXPECT_EQ(v.LightPosHor, 45.0F);
    EXPECT_EQ(v.LightPosVer, 45.0F);
    EXPECT_EQ(v.LightIntensity, 7);

    const CaptureProperties& c = p.Capture;
    EXPECT_EQ(c.Filename, QStringLiteral("/home/user/Documents/test.dat"));
    EXPECT_EQ(c.Comment, QStringLiteral("Enter comment here ..."));
    EXPECT_EQ(c.Duration, 10);
    EXPECT_EQ(c.DelimitingChar, 0);
    EXPECT_EQ(c.EolChar, 2);
    EXPECT_TRUE(allEqual(c.CaptureChannel, qint16{0}));
    // All six column switches start off.
    for (qint16 column : {c.CaptureAD, c.CaptureVL, c.CaptureVA, c.CaptureSE, c.CapturePN, c.CaptureTS})
        EXPECT_EQ(column, 0);
}

// The program's own folder is not writable once installed: the capture file
// goes to the user's documents, while the shipped textures stay where they are.
TEST(DisplayDefaults, CaptureFileInTheUsersDocumentsTexturesFromTheProgramFolder)
{
    const DisplayProperties p = defaultDisplayProperties(kFolder);
    // Without a second argument, the documents folder comes from userDocumentsFolder().
    EXPECT_EQ(p.Capture.Filename, QDir(userDocumentsFolder()).filePath(QStringLiteral("test.dat")));
    EXPECT_EQ(p.View3D.TextureFileTop, QStringLiteral("/opt/zl604/Texture/top.bmp"));
}

TEST(DerivedColour, RedAndBlueExchanged)
{
    // The low and high bytes trade places and the middle byte stays, so 0x123456 gives 0x563412.
    // The swap is its own inverse, so each pair is checked both ways.
    const struct {
        Colour in, out;
    } cases[] = {
        {0x400000, 0x000040}, {0x0000FF, 0xFF0000}, {0xFF0000, 0x0000FF}, {0x00FF00, 0x00FF00},
        {0x123456, 0x563412}, {0xFFFFFF, 0xFFFFFF}, {0x000000, 0x000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(exchangeRedBlue(c.in), c.out) << std::hex << c.in;
        EXPECT_EQ(exchangeRedBlue(c.out), c.in) << std::hex << c.out;
    }
}

TEST(DerivedColour, FollowsTheBackgroundWhenUpdated)
{
    DisplayProperties p = defaultDisplayProperties(kFolder);
    // updateDerivedColours recomputes the renderer copy from ColBack: 0x0080FF gives 0xFF8000.
    p.View3D.ColBack = 0x0080FF;
    updateDerivedColours(p);
    EXPECT_EQ(p.View3D.ColBackRenderer, 0xFF8000U);
}

TEST(Naming, TraceLettersAndChannelPrefixes)
{
    const struct {
        int kind, trace;
        char letter;
    } letters[] = {{0, 0, 'A'}, {0, 1, 'B'}, {1, 0, 'X'}, {1, 2, 'Z'}, {2, 1, 'Y'}, {2, 2, 'Z'}};
    for (const auto& c : letters)
        EXPECT_EQ(traceLetter(c.kind, c.trace), QChar::fromLatin1(c.letter)) << c.kind << "/" << c.trace;
    EXPECT_EQ(visibleTraces(0), 2);
    EXPECT_EQ(visibleTraces(1), 3);
    EXPECT_EQ(visibleTraces(2), 3);
    // Channel indices are zero-based, and the prefixes count from 1.
    EXPECT_EQ(channelPrefix(0), QStringLiteral("Channel 1"));
    EXPECT_EQ(channelPrefix(7), QStringLiteral("Channel 8"));
}

TEST(ValueRanges, LimitsAndFormatsByKind)
{
    // The fields are min, max and a flag, all compared together.
    EXPECT_EQ(plotRangeLimits(0), (ValueRange{-1000.0, 1000.0, false}));
    EXPECT_EQ(plotRangeLimits(1), (ValueRange{-1000000.0, 1000000.0, false}));
    EXPECT_EQ(plotRangeLimits(2), (ValueRange{-10.0, 10.0, false}));
    EXPECT_EQ(histogramRangeLimits(0), (ValueRange{0.0, 360.0, false}));
    EXPECT_EQ(histogramRangeLimits(1), (ValueRange{-1000000.0, 1000000.0, false}));
    // Compared field by field here. The single-precision note in the next test concerns these
    // limits.
    EXPECT_EQ(histogramRangeLimits(2).min, -3.1416);
    EXPECT_EQ(histogramRangeLimits(2).max, 3.1416);
    // Format patterns for range texts. Kind 0 keeps at least one decimal, kind 1 none, and kind 2
    // a leading digit and one decimal.
    EXPECT_EQ(rangeFormat(0), QStringLiteral("##0.0######"));
    EXPECT_EQ(rangeFormat(1), QStringLiteral("#######0"));
    EXPECT_EQ(rangeFormat(2), QStringLiteral("0.0#######"));
}

TEST(ValueRanges, ContainsIncludesBothEnds)
{
    // contains() accepts both end points, so 1000.0 and 360.0 are inside.
    const struct {
        ValueRange range;
        double value;
        bool inside;
    } cases[] = {
        {plotRangeLimits(0), 1000.0, true},
        {plotRangeLimits(0), -1000.0, true},
        {plotRangeLimits(0), 1000.0001, false},
        {histogramRangeLimits(0), -0.001, false},
        {histogramRangeLimits(0), 360.0, true},
        // The noise-analysis limits of Vector Angle are single-precision: the
        // default 3.1416 and anything that rounds to it in single precision fit.
        {histogramRangeLimits(2), 3.1416, true},
        {histogramRangeLimits(2), -3.14160001, true},
        {histogramRangeLimits(2), 3.1417, false},
        {kAngleLimits, 90.0, true},
        {kAngleLimits, 90.1, false},
        {kDurationLimits, 0.0, true},
        {kDurationLimits, 1000001.0, false},
    };
    // On failure, the limits and the value are printed.
    for (const auto& c : cases)
        EXPECT_EQ(c.range.contains(c.value), c.inside) << c.range.min << ".." << c.range.max << " " << c.value;
}

} // namespace

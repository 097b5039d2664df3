// The strip menu's rules: captions and check marks per view and kind, the
// flags each toggle flips, the default ranges (single precision), the
// properties-editor categories and the auto-scale tick's items.
#include "views/plotmenu.h"

#include <gtest/gtest.h>

using namespace zl604;

namespace {

class PlotMenuTest : public ::testing::Test {
protected:
    // Each test starts from fresh default display properties, built with "/tmp" as their argument.
    DisplayProperties props = defaultDisplayProperties(QStringLiteral("/tmp"));
};

TEST_F(PlotMenuTest, CaptionsPerKindAndChannel)
{
    // Kind 0 has two traces, A and B. Channel index 7 is captioned as the one-based "Channel 8".
    PlotMenuState s = plotMenuState(props, {PlotView::Yt, 0, 7, 0});
    EXPECT_EQ(s.scaleCaption, QStringLiteral("Y-Axis"));
    EXPECT_EQ(s.traceItems, 2);
    EXPECT_EQ(s.traceCaptions[0], QStringLiteral("Trace A"));
    EXPECT_EQ(s.traceCaptions[1], QStringLiteral("Trace B"));
    EXPECT_EQ(s.channelPropertiesCaption, QStringLiteral("Properties of Channel 8..."));

    // Kind 2 has three traces, X to Z, and channel index 0 is captioned "Channel 1".
    s = plotMenuState(props, {PlotView::Drift, 2, 0, 0});
    EXPECT_EQ(s.traceItems, 3);
    EXPECT_EQ(s.traceCaptions[0], QStringLiteral("Trace X"));
    EXPECT_EQ(s.traceCaptions[2], QStringLiteral("Trace Z"));
    EXPECT_EQ(s.channelPropertiesCaption, QStringLiteral("Properties of Channel 1..."));
}

TEST_F(PlotMenuTest, CheckMarksComeFromTheShownViewsFlags)
{
    // The same kind and channel get different flags in each view, so each check mark can only come
    // from the view asked for. The noise flags carry an extra trace index.
    props.PlotYt.RangeAuto[1][2] = 1;
    props.PlotYt.Update[1][2] = 0;
    props.PlotYt.TraceVisible[1][2][1] = 0;
    props.Drift.RangeAuto[1][2] = 0;
    props.Drift.TraceVisible[1][2][2] = 0;
    props.Histogram.RangeAuto[1][2][1] = 0;   // the rest of the noise flags are 1 by default
    props.Histogram.Update[1][2][2] = 0;

    // traceChecked always has three slots; here trace 1 of the Y/t plot is hidden.
    PlotMenuState s = plotMenuState(props, {PlotView::Yt, 1, 2, 0});
    EXPECT_TRUE(s.autoRangeChecked);
    EXPECT_FALSE(s.updateChecked);
    EXPECT_EQ(s.traceChecked, (std::array<bool, 3>{true, false, true}));

    s = plotMenuState(props, {PlotView::Drift, 1, 2, 0});
    EXPECT_FALSE(s.autoRangeChecked);
    EXPECT_TRUE(s.updateChecked);
    EXPECT_EQ(s.traceChecked, (std::array<bool, 3>{true, true, false}));

    // For the noise analysis, the target's trace picks the flag: trace 1 has auto range off and
    // trace 2 has update off.
    s = plotMenuState(props, {PlotView::NoiseAnalysis, 1, 2, 1});
    EXPECT_FALSE(s.autoRangeChecked);
    EXPECT_TRUE(s.updateChecked);
    s = plotMenuState(props, {PlotView::NoiseAnalysis, 1, 2, 2});
    EXPECT_TRUE(s.autoRangeChecked);
    EXPECT_FALSE(s.updateChecked);
}

TEST_F(PlotMenuTest, TogglesFlipExactlyTheFlagOfTheView)
{
    const DisplayProperties before = props;
    // Each toggle returns the new value of the flag it flipped. In the Y/t plot, auto range starts
    // off while update and visibility start on.
    const PlotMenuTarget yt{PlotView::Yt, 2, 5, 1};
    EXPECT_EQ(togglePlotAutoRange(props, yt), 1);
    EXPECT_EQ(props.PlotYt.RangeAuto[2][5], 1);
    EXPECT_EQ(togglePlotAutoRange(props, yt), 0);
    EXPECT_EQ(togglePlotUpdate(props, yt), 0);
    EXPECT_EQ(props.PlotYt.Update[2][5], 0);
    EXPECT_EQ(togglePlotTraceVisible(props, yt), 0);
    EXPECT_EQ(props.PlotYt.TraceVisible[2][5][1], 0);

    const PlotMenuTarget drift{PlotView::Drift, 2, 5, 2};
    EXPECT_EQ(togglePlotAutoRange(props, drift), 1);
    EXPECT_EQ(props.Drift.RangeAuto[2][5], 1);
    EXPECT_EQ(togglePlotUpdate(props, drift), 0);
    EXPECT_EQ(props.Drift.Update[2][5], 0);
    EXPECT_EQ(togglePlotTraceVisible(props, drift), 0);
    EXPECT_EQ(props.Drift.TraceVisible[2][5][2], 0);

    const PlotMenuTarget noise{PlotView::NoiseAnalysis, 2, 5, 0};
    // Noise auto range is on by default, so the toggle gives 0, and only trace 0's flag moves:
    // trace 1 stays 1.
    EXPECT_EQ(togglePlotAutoRange(props, noise), 0);
    EXPECT_EQ(props.Histogram.RangeAuto[2][5][0], 0);
    EXPECT_EQ(props.Histogram.RangeAuto[2][5][1], 1);
    EXPECT_EQ(togglePlotUpdate(props, noise), 0);
    EXPECT_EQ(props.Histogram.Update[2][5][0], 0);
    // The noise analysis has no visibility; its Visible items act on the Y/t plot.
    EXPECT_EQ(togglePlotTraceVisible(props, noise), 0);
    // The flag hit is the Y/t visibility of the noise target's own trace, 0.
    EXPECT_EQ(props.PlotYt.TraceVisible[2][5][0], 0);

    // Everything else is untouched.
    DisplayProperties expected = before;
    // The expected copy lists every flag that ended changed. Y/t auto range is absent because it
    // was flipped twice and is back at 0.
    expected.PlotYt.Update[2][5] = 0;
    expected.PlotYt.TraceVisible[2][5][1] = 0;
    expected.PlotYt.TraceVisible[2][5][0] = 0;
    expected.Drift.RangeAuto[2][5] = 1;
    expected.Drift.Update[2][5] = 0;
    expected.Drift.TraceVisible[2][5][2] = 0;
    expected.Histogram.RangeAuto[2][5][0] = 0;
    expected.Histogram.Update[2][5][0] = 0;
    EXPECT_EQ(props, expected);
}

TEST_F(PlotMenuTest, DefaultRangesAsSinglePrecisionValues)
{
    // The expected values are float literals widened to double, so they match the single-precision
    // defaults exactly. Values such as 0 and 260000 are exact in float and are written as doubles.
    const struct {
        PlotView view;
        int kind;
        double min, max;
    } cases[] = {
        {PlotView::Yt, 0, 0.0, 359.999F},           {PlotView::Yt, 1, -260000.0, 260000.0},
        {PlotView::Yt, 2, -3.1416F, 3.1416F},       {PlotView::NoiseAnalysis, 0, 0.0, 359.999F},
        {PlotView::Drift, 0, -0.2F, 0.2F},          {PlotView::Drift, 1, -200.0, 200.0},
        {PlotView::Drift, 2, -0.1F, 0.1F},
    };
    for (const auto& c : cases) {
        const PlotRange r = plotDefaultRange(c.view, c.kind);
        EXPECT_EQ(static_cast<double>(r.min), c.min);
        EXPECT_EQ(static_cast<double>(r.max), c.max);
    }
    // The single-precision value is what lands in the range, not the decimal.
    EXPECT_NE(static_cast<double>(plotDefaultRange(PlotView::Yt, 0).max), 359.999);
}

TEST_F(PlotMenuTest, DefaultRangeSetsTheChannelsTracesOrTheNoiseTrace)
{
    props.PlotYt.RangeMin[0][3] = {1.0, 1.0, 1.0};
    props.PlotYt.RangeMax[0][3] = {2.0, 2.0, 2.0};
    // Angular Data has two traces, so only 0 and 1 are reset and reported.
    EXPECT_EQ(setPlotDefaultRange(props, {PlotView::Yt, 0, 3, 0}), (std::vector<int>{0, 1}));
    EXPECT_EQ(props.PlotYt.RangeMax[0][3][1], static_cast<double>(359.999F));
    EXPECT_EQ(props.PlotYt.RangeMin[0][3][0], 0.0);
    EXPECT_EQ(props.PlotYt.RangeMax[0][3][2], 2.0);   // Angular Data has no third trace to reset

    props.Drift.RangeMax[1][3] = {9.0, 9.0, 9.0};
    // Drift kind 1 has three traces, and all three get the default max of 200.
    EXPECT_EQ(setPlotDefaultRange(props, {PlotView::Drift, 1, 3, 0}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(props.Drift.RangeMax[1][3], (std::array<double, 3>{200.0, 200.0, 200.0}));

    props.Histogram.RangeMin[2][3] = {1.0, 1.0, 1.0};
    // For the noise analysis, only the target trace is reset and returned. Slots 0 and 2 keep 1.0.
    EXPECT_EQ(setPlotDefaultRange(props, {PlotView::NoiseAnalysis, 2, 3, 1}), (std::vector<int>{1}));
    EXPECT_EQ(props.Histogram.RangeMin[2][3],
              (std::array<double, 3>{1.0, static_cast<double>(-3.1416F), 1.0}));
}

TEST_F(PlotMenuTest, EditorCategories)
{
    EXPECT_EQ(plotMenuCategory(PlotMenuCommand::Colors, 4), QStringLiteral("Colors"));
    // The channel category is one-based: index 4 gives "Channel 5".
    EXPECT_EQ(plotMenuCategory(PlotMenuCommand::ChannelProperties, 4), QStringLiteral("Channel 5"));
}

TEST_F(PlotMenuTest, AutoScaleItemsNeedUpdateAndAutoRange)
{
    EXPECT_TRUE(plotAutoScaleItems(props, PlotView::Yt, 0).empty());   // auto range is off by default
    props.PlotYt.RangeAuto[0][2] = 1;
    props.PlotYt.RangeAuto[0][4] = 1;
    props.PlotYt.Update[0][4] = 0;
    // Items are channel and trace pairs for channels that have both auto range and update on.
    // Channel 2 gives both of its kind 0 traces, while channel 4 is left out because its update is
    // off.
    EXPECT_EQ(plotAutoScaleItems(props, PlotView::Yt, 0), (std::vector<PlotAutoScaleItem>{{2, 0}, {2, 1}}));

    // The noise analysis decides per trace (auto range is on by default there).
    for (auto& channel : props.Histogram.RangeAuto[1])
        channel.fill(0);
    props.Histogram.RangeAuto[1][6][2] = 1;
    // The only noise slot with auto range on is channel 6, trace 2. Turning its update off empties
    // the list.
    EXPECT_EQ(plotAutoScaleItems(props, PlotView::NoiseAnalysis, 1), (std::vector<PlotAutoScaleItem>{{6, 2}}));
    props.Histogram.Update[1][6][2] = 0;
    EXPECT_TRUE(plotAutoScaleItems(props, PlotView::NoiseAnalysis, 1).empty());

    props.Drift.RangeAuto[2][0] = 1;
    // Channel 0 of the drift view gives one item for each of the three traces of kind 2.
    EXPECT_EQ(plotAutoScaleItems(props, PlotView::Drift, 2).size(), 3U);
}


// The Display menu's all-Channels commands against the strip menu's command
// for one Channel: the same flags and ranges, nothing else.
struct AllChannelsCase {
    PlotView view;
    int kind;
};

class PlotMenuAllChannels : public ::testing::TestWithParam<AllChannelsCase> {
protected:
    DisplayProperties props = defaultDisplayProperties(QStringLiteral("/tmp"));
    // A mixed start: some flags on, some off, some ranges moved by auto range.
    void scramble(PlotView view, int kind)
    {
        for (const PlotMenuTarget& t : plotAllChannelTargets(view, kind)) {
            if ((t.channel + t.trace) % 3 == 0)
                togglePlotAutoRange(props, t);
        }
        for (int c = 0; c < kChannels; ++c) {
            props.PlotYt.RangeMin[kind][c] = {-c * 1.0, -c * 2.0, -c * 3.0};
            props.Drift.RangeMax[kind][c] = {c * 1.0, c * 2.0, c * 3.0};
            props.Histogram.RangeMax[kind][c] = {c + 0.5, c + 1.5, c + 2.5};
        }
    }
};

TEST_P(PlotMenuAllChannels, AutoRangeOnAndOffAsTheStripMenuForEachChannel)
{
    const auto [view, kind] = GetParam();
    scramble(view, kind);
    for (bool on : {true, false}) {
        // The strip menu toggles only the targets whose check mark differs from the wanted state;
        // the all-Channels command must then give the same whole struct. The second pass starts
        // from the all-on state.
        DisplayProperties byStripMenu = props;
        for (const PlotMenuTarget& t : plotAllChannelTargets(view, kind)) {
            if (plotMenuState(byStripMenu, t).autoRangeChecked != on)
                togglePlotAutoRange(byStripMenu, t);
            EXPECT_EQ(plotMenuState(byStripMenu, t).autoRangeChecked, on);
        }
        setPlotAutoRangeAll(props, view, kind, on);
        EXPECT_EQ(props, byStripMenu) << "on " << on;
        EXPECT_EQ(plotAutoRangeAllOn(props, view, kind), on);
    }
    // One Channel switched back by the strip menu takes the check mark away.
    setPlotAutoRangeAll(props, view, kind, true);
    // Toggling a single target, channel 6 trace 0, is enough to clear the all-Channels check mark.
    togglePlotAutoRange(props, {view, kind, 6, 0});
    EXPECT_FALSE(plotAutoRangeAllOn(props, view, kind));
}

TEST_P(PlotMenuAllChannels, DefaultRangeAsTheStripMenuForEachChannel)
{
    const auto [view, kind] = GetParam();
    scramble(view, kind);
    DisplayProperties byStripMenu = props;
    std::vector<PlotMenuTarget> expected;
    for (int c = 0; c < kChannels; ++c) {
        // In the noise analysis, each trace is reset by its own call. The other views need one
        // call per channel, which reports the traces it reset. The expected order is by channel
        // first, then by trace.
        if (view == PlotView::NoiseAnalysis) {
            for (int t = 0; t < visibleTraces(kind); ++t) {
                setPlotDefaultRange(byStripMenu, {view, kind, c, t});
                expected.push_back({view, kind, c, t});
            }
        } else {
            for (int t : setPlotDefaultRange(byStripMenu, {view, kind, c, 0}))
                expected.push_back({view, kind, c, t});
        }
    }
    EXPECT_EQ(setPlotDefaultRangeAll(props, view, kind), expected);
    EXPECT_EQ(props, byStripMenu);
    const PlotRange range = plotDefaultRange(view, kind);
    const auto& max = view == PlotView::Yt      ? props.PlotYt.RangeMax
                      : view == PlotView::Drift ? props.Drift.RangeMax
                                                : props.Histogram.RangeMax;
    // Spot check: channel 7's last visible trace holds the default max.
    EXPECT_EQ(max[kind][7][visibleTraces(kind) - 1], static_cast<double>(range.max));
}

INSTANTIATE_TEST_SUITE_P(ViewsAndKinds, PlotMenuAllChannels,
                         ::testing::Values(AllChannelsCase{PlotView::Yt, 0}, AllChannelsCase{PlotView::Yt, 1},
                                           AllChannelsCase{PlotView::Drift, 0}, AllChannelsCase{PlotView::Drift, 2},
                                           AllChannelsCase{PlotView::NoiseAnalysis, 0},
                                           AllChannelsCase{PlotView::NoiseAnalysis, 1}));

TEST(PlotMenuAllChannelTargets, ChannelsOrChannelsAndTraces)
{
    // There is one target per channel in the Y/t plot: 8 in all. The noise analysis has channel
    // and visible trace pairs: 8 channels times the 2 traces of kind 0 gives 16. For noise kind 2,
    // the last target is channel 7, trace 2.
    EXPECT_EQ(plotAllChannelTargets(PlotView::Yt, 1).size(), 8U);
    EXPECT_EQ(plotAllChannelTargets(PlotView::Drift, 0).back(), (PlotMenuTarget{PlotView::Drift, 0, 7, 0}));
    EXPECT_EQ(plotAllChannelTargets(PlotView::NoiseAnalysis, 0).size(), 16U);
    EXPECT_EQ(plotAllChannelTargets(PlotView::NoiseAnalysis, 2).back(), (PlotMenuTarget{PlotView::NoiseAnalysis, 2, 7, 2}));
}

} // namespace

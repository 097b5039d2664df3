/*
 * Reads and flips the strip-menu flags of the three plot views in DisplayProperties, and writes
 * their default ranges. Y/t and drift keep auto range and update per Channel; the noise analysis
 * keeps them per Channel and trace in the Histogram arrays. Trace visibility belongs to the drift
 * or the Y/t plot only. The all-Channels functions expand a view and kind into targets and run the
 * one-target functions on each, so both paths change the same flags. The target's indices must be
 * valid, since only plotDefaultRange clamps the kind.
 */
#include "views/plotmenu.h"

#include <algorithm>

namespace zl604 {

namespace {
// Default ranges (minimum, maximum) per kind; the Y/t and the noise analysis
// share theirs.
constexpr std::array<PlotRange, kDataKinds> kPlotDefaults{
    PlotRange{0.0F, 359.999F}, PlotRange{-260000.0F, 260000.0F}, PlotRange{-3.1416F, 3.1416F}};
// The drift plot's own defaults; the other two views use kPlotDefaults.
constexpr std::array<PlotRange, kDataKinds> kDriftDefaults{
    PlotRange{-0.2F, 0.2F}, PlotRange{-200.0F, 200.0F}, PlotRange{-0.1F, 0.1F}};

// Only a value of exactly 1 turns off; any other value, such as 2 or −1, becomes 1.
qint16 flipped(qint16& flag)
{
    flag = flag == 1 ? 0 : 1;
    return flag;
}

// A reference, so the flip lands in the properties. Noise-analysis targets fall through to the Y/t
// flag.
qint16& visibilityFlag(DisplayProperties& props, const PlotMenuTarget& t)
{
    if (t.view == PlotView::Drift)
        return props.Drift.TraceVisible[t.kind][t.channel][t.trace];
    return props.PlotYt.TraceVisible[t.kind][t.channel][t.trace];
}

// Reads the trace passed in rather than the target's, so every menu item can be checked.
qint16 visibilityValue(const DisplayProperties& props, const PlotMenuTarget& t, int trace)
{
    if (t.view == PlotView::Drift)
        return props.Drift.TraceVisible[t.kind][t.channel][trace];
    return props.PlotYt.TraceVisible[t.kind][t.channel][trace];
}
} // namespace

PlotMenuState plotMenuState(const DisplayProperties& props, const PlotMenuTarget& target)
{
    const int k = target.kind;
    const int c = target.channel;
    PlotMenuState state;
    state.scaleCaption = QStringLiteral("Y-Axis");
    switch (target.view) {
    case PlotView::Yt:
        state.autoRangeChecked = props.PlotYt.RangeAuto[k][c] == 1;
        state.updateChecked = props.PlotYt.Update[k][c] == 1;
        break;
    case PlotView::NoiseAnalysis:
        state.autoRangeChecked = props.Histogram.RangeAuto[k][c][target.trace] == 1;
        state.updateChecked = props.Histogram.Update[k][c][target.trace] == 1;
        break;
    case PlotView::Drift:
        state.autoRangeChecked = props.Drift.RangeAuto[k][c] == 1;
        state.updateChecked = props.Drift.Update[k][c] == 1;
        break;
    }
    // Captions and check marks are filled for all kTraces, while traceItems says how many the menu
    // shows.
    state.traceItems = visibleTraces(k);
    for (int t = 0; t < kTraces; ++t) {
        state.traceCaptions[t] = QStringLiteral("Trace ") + traceLetter(k, t);
        state.traceChecked[t] = visibilityValue(props, target, t) == 1;
    }
    // The caption counts Channels from 1, so channel 2 reads "Properties of Channel 3...".
    state.channelPropertiesCaption =
        QStringLiteral("Properties of Channel") + QLatin1Char(' ') + QString::number(c + 1) + QStringLiteral("...");
    return state;
}

PlotRange plotDefaultRange(PlotView view, int kind)
{
    const int k = std::clamp(kind, 0, kDataKinds - 1);
    // The Y/t and noise-analysis views share kPlotDefaults.
    return view == PlotView::Drift ? kDriftDefaults[k] : kPlotDefaults[k];
}

qint16 togglePlotAutoRange(DisplayProperties& props, const PlotMenuTarget& t)
{
    switch (t.view) {
    case PlotView::Yt: return flipped(props.PlotYt.RangeAuto[t.kind][t.channel]);
    case PlotView::NoiseAnalysis: return flipped(props.Histogram.RangeAuto[t.kind][t.channel][t.trace]);
    case PlotView::Drift: return flipped(props.Drift.RangeAuto[t.kind][t.channel]);
    }
    // Reached only by a value outside the enum; nothing is flipped and 0 is returned.
    return 0;
}

qint16 togglePlotUpdate(DisplayProperties& props, const PlotMenuTarget& t)
{
    switch (t.view) {
    case PlotView::Yt: return flipped(props.PlotYt.Update[t.kind][t.channel]);
    case PlotView::NoiseAnalysis: return flipped(props.Histogram.Update[t.kind][t.channel][t.trace]);
    case PlotView::Drift: return flipped(props.Drift.Update[t.kind][t.channel]);
    }
    return 0;
}

qint16 togglePlotTraceVisible(DisplayProperties& props, const PlotMenuTarget& target)
{
    return flipped(visibilityFlag(props, target));
}

std::vector<int> setPlotDefaultRange(DisplayProperties& props, const PlotMenuTarget& t)
{
    const PlotRange range = plotDefaultRange(t.view, t.kind);
    const int k = t.kind;
    const int c = t.channel;
    std::vector<int> traces;
    // The noise analysis sets only the target's trace. The other views set traces 0 to
    // visibleTraces − 1, so traces beyond those keep their range.
    if (t.view == PlotView::NoiseAnalysis) {
        traces.push_back(t.trace);
    } else {
        for (int tr = 0; tr < visibleTraces(k); ++tr)
            traces.push_back(tr);
    }
    for (int tr : traces) {
        switch (t.view) {
        case PlotView::Yt:
            props.PlotYt.RangeMin[k][c][tr] = range.min;
            props.PlotYt.RangeMax[k][c][tr] = range.max;
            break;
        case PlotView::NoiseAnalysis:
            props.Histogram.RangeMin[k][c][tr] = range.min;
            props.Histogram.RangeMax[k][c][tr] = range.max;
            break;
        case PlotView::Drift:
            props.Drift.RangeMin[k][c][tr] = range.min;
            props.Drift.RangeMax[k][c][tr] = range.max;
            break;
        }
    }
    return traces;
}

std::vector<PlotMenuTarget> plotAllChannelTargets(PlotView view, int kind)
{
    std::vector<PlotMenuTarget> targets;
    // Y/t and drift yield one target per Channel with trace 0. The noise analysis yields one per
    // Channel and shown trace.
    const int traces = view == PlotView::NoiseAnalysis ? visibleTraces(kind) : 1;
    for (int c = 0; c < kChannels; ++c)
        for (int t = 0; t < traces; ++t)
            targets.push_back({view, kind, c, t});
    return targets;
}

bool plotAutoRangeAllOn(const DisplayProperties& props, PlotView view, int kind)
{
    const std::vector<PlotMenuTarget> targets = plotAllChannelTargets(view, kind);
    return std::all_of(targets.begin(), targets.end(),
                       [&props](const PlotMenuTarget& t) { return plotMenuState(props, t).autoRangeChecked; });
}

void setPlotAutoRangeAll(DisplayProperties& props, PlotView view, int kind, bool on)
{
    for (const PlotMenuTarget& t : plotAllChannelTargets(view, kind)) {
        // A flag is flipped only when it differs, so running this twice changes nothing more. A
        // stored value other than 0 or 1 reads as off and becomes 1 when on is true.
        if (plotMenuState(props, t).autoRangeChecked != on)
            togglePlotAutoRange(props, t);
    }
}

std::vector<PlotMenuTarget> setPlotDefaultRangeAll(DisplayProperties& props, PlotView view, int kind)
{
    std::vector<PlotMenuTarget> set;
    for (const PlotMenuTarget& t : plotAllChannelTargets(view, kind)) {
        // Each Y/t or drift target returns all its shown traces, and each is recorded as its own
        // target with that trace.
        for (int trace : setPlotDefaultRange(props, t)) {
            PlotMenuTarget done = t;
            done.trace = trace;
            set.push_back(done);
        }
    }
    return set;
}

QString plotMenuCategory(PlotMenuCommand command, int channel)
{
    // Every command except Colors goes to the Channel's category.
    if (command == PlotMenuCommand::Colors)
        return QStringLiteral("Colors");
    return channelPrefix(channel);
}

std::vector<PlotAutoScaleItem> plotAutoScaleItems(const DisplayProperties& props, PlotView view, int kind)
{
    std::vector<PlotAutoScaleItem> items;
    const int k = kind;
    for (int c = 0; c < kChannels; ++c) {
        for (int t = 0; t < visibleTraces(k); ++t) {
            bool due = false;
            switch (view) {
            // Y/t and drift flags are per Channel, so a due Channel lists every one of its shown
            // traces.
            case PlotView::Yt: due = props.PlotYt.Update[k][c] == 1 && props.PlotYt.RangeAuto[k][c] == 1; break;
            case PlotView::NoiseAnalysis:
                due = props.Histogram.Update[k][c][t] == 1 && props.Histogram.RangeAuto[k][c][t] == 1;
                break;
            case PlotView::Drift: due = props.Drift.Update[k][c] == 1 && props.Drift.RangeAuto[k][c] == 1; break;
            }
            if (due)
                items.push_back({c, t});
        }
    }
    return items;
}

} // namespace zl604

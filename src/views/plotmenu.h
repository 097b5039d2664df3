#pragma once
// The strip menu of the plot views (Y/t, noise analysis, drift) as data and
// rules: what its items say and which are checked for a Channel, and what each
// command changes in the display properties. The menu widget and the main
// window only carry these out (and refresh what depends on them).

#include "properties/displayproperties.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

namespace zl604 {

// The display modes the menu serves, numbered as the view switch numbers them.
enum class PlotView : int { Yt = 1, NoiseAnalysis = 2, Drift = 3 };

enum class PlotMenuCommand {
    AutoRange,          // mnuPopUpRiClScaleyAutoScale
    DefaultRange,       // mnuPopUpRiClScaleyDefaultValues
    Update,             // mnuPopUpRiClUpdate
    TraceVisible,       // mnuPopUpRiClVisibleTrace_t
    Clear,              // mnuPopUpRiClReset
    Colors,             // mnuPopUpRiClPropertiesColors
    ChannelProperties,  // mnuPopUpRiClPropertiesChNSettings
};

// What the menu acts on. The trace is the noise-analysis picture the menu was
// opened over (the other views act on the whole Channel); for TraceVisible it
// is the trace of the chosen item.
struct PlotMenuTarget {
    PlotView view = PlotView::Yt;
    int kind = 0;
    int channel = 0;
    int trace = 0;

    friend bool operator==(const PlotMenuTarget&, const PlotMenuTarget&) = default;
};

struct PlotMenuState {
    QString scaleCaption;                    // "Y-Axis"
    bool autoRangeChecked = false;
    bool updateChecked = false;
    int traceItems = 0;                      // 2 for Angular Data, else 3
    std::array<QString, kTraces> traceCaptions;
    std::array<bool, kTraces> traceChecked{};
    QString channelPropertiesCaption;        // "Properties of Channel 3..."
};

[[nodiscard]] PlotMenuState plotMenuState(const DisplayProperties& props, const PlotMenuTarget& target);

// The range "Default Range" sets, held in single precision as the menu keeps it.
struct PlotRange {
    float min = 0.0F;
    float max = 0.0F;
};
[[nodiscard]] PlotRange plotDefaultRange(PlotView view, int kind);

// Each toggle flips the flag between 0 and 1 and returns the new value.
// Auto range: Y/t and drift per Channel, noise analysis per Channel and trace.
qint16 togglePlotAutoRange(DisplayProperties& props, const PlotMenuTarget& target);
// Update: Y/t and drift per Channel, noise analysis per Channel and trace.
qint16 togglePlotUpdate(DisplayProperties& props, const PlotMenuTarget& target);
// Trace visibility of the drift plot while it is shown, else of the Y/t plot
// (the noise analysis has no visibility of its own).
qint16 togglePlotTraceVisible(DisplayProperties& props, const PlotMenuTarget& target);

// Default Range: every trace of the Channel (noise analysis: the one trace).
// Returns the traces whose range was set, for pushing them into the editor.
std::vector<int> setPlotDefaultRange(DisplayProperties& props, const PlotMenuTarget& target);

// The Display menu's "Auto Range All Channels" and "Default Range All Channels":
// the strip menu's command for every Channel of the view and kind at once. The
// targets are the Channels (noise analysis: each Channel with each trace of the kind).
[[nodiscard]] std::vector<PlotMenuTarget> plotAllChannelTargets(PlotView view, int kind);
// Whether the auto-range flag of every target is on (the command's check mark).
[[nodiscard]] bool plotAutoRangeAllOn(const DisplayProperties& props, PlotView view, int kind);
// Toggles the flag of every target that is not yet `on`, as the strip menu does for one.
void setPlotAutoRangeAll(DisplayProperties& props, PlotView view, int kind, bool on);
// Default Range for every Channel; returns the targets (with their trace) whose
// range was set, for pushing them into the editor.
std::vector<PlotMenuTarget> setPlotDefaultRangeAll(DisplayProperties& props, PlotView view, int kind);

// The properties-editor category the Colors and Channel items scroll to:
// "Colors" or "Channel N".
[[nodiscard]] QString plotMenuCategory(PlotMenuCommand command, int channel);

// The auto-scale tick: the Channels and traces of a view whose drawn ranges
// moved under auto range (update and auto range both on), to be pushed into
// the properties editor.
struct PlotAutoScaleItem {
    int channel = 0;
    int trace = 0;

    friend bool operator==(const PlotAutoScaleItem&, const PlotAutoScaleItem&) = default;
};
[[nodiscard]] std::vector<PlotAutoScaleItem> plotAutoScaleItems(const DisplayProperties& props, PlotView view,
                                                                int kind);

} // namespace zl604

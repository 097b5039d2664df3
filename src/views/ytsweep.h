#pragma once
// The Y/t plot's own state: the snapshot of the sweep on screen for every data
// kind and Channel, the point times of the last sweep, and the rule that turns
// a completed block of the intake into that snapshot (auto range included).
// Redraws after a property change or a resize work from the snapshot only.

#include "properties/displayproperties.h"
#include "views/ytgeometry.h"

#include <QLocale>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

namespace zl604 {

class PacketIntake;

using YtSweepPoints = std::array<float, kYtSweepPoints>;
using YtTimeStamps = std::array<qint32, kYtSweepPoints>;

enum class YtMode { Mean, MinMax };

// One completed block as the intake holds it while it hands the block over.
struct YtBlock {
    std::array<const YtSweepPoints*, kTraces> mean{};
    std::array<const YtSweepPoints*, kTraces> min{};
    std::array<const YtSweepPoints*, kTraces> max{};
    const YtTimeStamps* timeStamps = nullptr;
};
[[nodiscard]] YtBlock ytBlockFromIntake(const PacketIntake& intake, int kind, int channel);

// Where the auto range of a kind starts before a block is searched. A sweep
// that never passes them keeps them as its range end.
[[nodiscard]] double ytAutoRangeStartLow(int kind);
[[nodiscard]] double ytAutoRangeStartHigh(int kind);

// Scale labels of one trace of a plot group (the Y/t and the drift plot share them).
struct YtScaleLabelPair {
    bool visible = false;
    QString top;     // lblYtScaleYmax
    QString bottom;  // lblYtScaleYmin
};
[[nodiscard]] YtScaleLabelPair ytScaleLabelPair(int kind, int trace, qint16 traceVisible, double rangeMax,
                                                double rangeMin, const QLocale& locale = QLocale());

struct YtTakeResult {
    // Traces whose range the auto range moved (their labels need the new values).
    std::array<bool, kTraces> rangeMoved{};
};

class YtSweep {
public:
    // A new block for data kind k, Channel c: copies every trace of the kind
    // into the snapshot (hidden traces too, so showing them later shows this
    // sweep), moves the range of each visible trace when auto range is on,
    // and computes the point times.
    YtTakeResult takeBlock(const YtBlock& block, int kind, int channel, YtMode mode, YtProperties& props);

    // Mean mode: the means; MinMax mode: the maxima.
    [[nodiscard]] const YtSweepPoints& shownValue(int kind, int channel, int trace) const
    {
        return m_shownValue[kind][channel][trace];
    }
    // MinMax mode: the minima (left as they were by a Mean block).
    [[nodiscard]] const YtSweepPoints& shownMin(int kind, int channel, int trace) const
    {
        return m_shownMin[kind][channel][trace];
    }
    // Times of the last sweep of Channel c (any kind) relative to its point 0.
    [[nodiscard]] const YtTimeStamps& relTime(int channel) const { return m_relTime[channel]; }
    // Set once a sweep of kind k was taken for Channel c.
    [[nodiscard]] bool shownValid(int kind, int channel) const { return m_shownValid[kind][channel] != 0; }

private:
    PerKindChannelTrace<YtSweepPoints> m_shownValue{};
    PerKindChannelTrace<YtSweepPoints> m_shownMin{};
    std::array<YtTimeStamps, kChannels> m_relTime{};
    PerKindChannel<qint16> m_shownValid{};   // -1 once set
};

// The pixels of trace t of the snapshot of kind k, Channel c on a strip of the
// given size, with the current ranges and mode: a polyline of the means from
// column 0, or one bar per point with 3-pixel ticks at both ends. Empty for a
// hidden trace.
[[nodiscard]] std::vector<QPoint> ytTracePixels(const YtSweep& sweep, const YtProperties& props, int kind, int channel,
                                                int trace, YtMode mode, QSize strip);

// The same from plain arrays (minima only used in MinMax mode).
[[nodiscard]] std::vector<QPoint> ytSweepPixels(const YtSweepPoints& values, const YtSweepPoints& minima, YtMode mode,
                                                double rangeMin, double rangeMax, QSize strip);

} // namespace zl604

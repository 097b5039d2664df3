#pragma once
// The drift plot's own state: the snapshot of the drift on screen for every
// data kind and Channel (each closed slot's mean minus the mean of slot 0),
// the rule that turns the measurement's slots into that snapshot (auto range
// included), and the pixels a snapshot draws on a strip. Redraws after a
// property change or a resize work from the snapshot only.

#include "processing/driftmeasurement.h"
#include "properties/displayproperties.h"
#include "views/ytsweep.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

#include <array>
#include <vector>

namespace zl604 {

using DriftSlotValues = std::array<float, kDriftSlots>;

// The closed slots of one Channel as the measurement holds them.
struct DriftBlock {
    std::array<const DriftSlotMeans*, kTraces> means{};
    int closedSlots = 0;  // closed slots: 0 .. 61
};
[[nodiscard]] DriftBlock driftBlockFromMeasurement(const DriftMeasurement& measurement, int kind, int channel);

// Horizontal distance of two slots on a strip of the given inner width, in
// single precision: slot 0 on column 0, slot 60 on the last column.
[[nodiscard]] float driftSlotStep(int width);

// The filled box at the left edge that marks the zero-drift level of a trace:
// columns 0..2, rows round(y0 - 2) up to but not including round(y0 + 2), as a
// device-context rectangle covers its left and top edges but not its right and
// bottom ones. y0 is the unrounded row of the drift of slot 0.
[[nodiscard]] QRect driftZeroMarker(double rangeMin, double rangeMax, int height, double driftOfSlot0);

class DriftSweep {
public:
    // A closed slot (newData): copies the drift of slots 0 .. n-1 of every
    // trace of the kind into the snapshot (hidden traces too), and moves the
    // drift range of each visible trace when auto range is on.
    YtTakeResult takeBlock(const DriftBlock& block, int kind, int channel, DriftProperties& props);

    // After the measurement was reset: no slot of the old measurement is
    // shown again, whatever is redrawn before the next slot closes.
    void forgetSlots();

    [[nodiscard]] const DriftSlotValues& shownValue(int kind, int channel, int trace) const
    {
        return m_shownValue[kind][channel][trace];
    }
    // Slots in the snapshot of kind k, Channel c.
    [[nodiscard]] int shownSlots(int kind, int channel) const { return m_shownSlots[kind][channel]; }
    // Set once a drift sweep of kind k was taken for Channel c.
    [[nodiscard]] bool shownValid(int kind, int channel) const { return m_shownValid[kind][channel] != 0; }

private:
    PerKindChannelTrace<DriftSlotValues> m_shownValue{};
    PerKindChannel<int> m_shownSlots{};
    PerKindChannel<qint16> m_shownValid{};  // -1 once set
};

// The pixels of one drift trace on a strip of the given size: the polyline of
// slots 0 .. slotCount-1 from column 0, then the zero-level marker. With no slot
// at all only the marker is drawn, at zero drift.
[[nodiscard]] std::vector<QPoint> driftSweepPixels(const DriftSlotValues& values, int slotCount, double rangeMin,
                                                   double rangeMax, QSize strip);

// The same for trace t of the snapshot of kind k, Channel c with the current
// drift properties, drawing at most `slotCount` slots (the measurement's count of
// closed slots). Empty for a hidden trace.
[[nodiscard]] std::vector<QPoint> driftTracePixels(const DriftSweep& sweep, const DriftProperties& props, int kind,
                                                   int channel, int trace, int slotCount, QSize strip);

} // namespace zl604

#pragma once
// The drift plot: draws the drift of the running measurement into the strips
// of the Y/t display area, which it shares with the Y/t plot (the area shows
// drift colours and ranges while it is in drift mode). It keeps the drift
// snapshot, so a strip cleared by a resize or a property change is drawn again
// the same, and answers the area's requests for such redraws.

#include "views/driftsweep.h"

#include <QObject>

namespace zl604 {

struct DisplayProperties;
class DriftMeasurement;
class YtView;

class DriftPlot final : public QObject {
    Q_OBJECT

public:
    DriftPlot(DisplayProperties& properties, const DriftMeasurement& measurement, YtView& view,
              QObject* parent = nullptr);

    // Channel c of kind k closed a slot (newData): the strip is cleared, the
    // closed slots become the snapshot, auto range moves the drift ranges and
    // their labels, the drift is drawn and the strip repainted. Outside the
    // drift mode of the area only the snapshot and ranges are taken.
    void slotCompleted(int kind, int channel);

    // Every strip cleared and drawn again from the snapshot with the current
    // properties, then repainted (ranges and labels stay as they are).
    void redrawAll();

    // After the measurement was reset: the old slots are forgotten and every
    // strip is cleared and repainted.
    void resetStrips();

    [[nodiscard]] const DriftSweep& sweep() const { return m_sweep; }

private:
    // Draws the snapshot of kind k into the strip of Channel c (newData = 0).
    void paintSnapshot(int kind, int channel);
    void onStripRedrawNeeded(int channel);

    DisplayProperties& m_props;
    const DriftMeasurement& m_measurement;
    YtView& m_view;
    DriftSweep m_sweep;
};

} // namespace zl604

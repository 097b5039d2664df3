/*
 * Draws the drift measurement's closed slots as dots on the Y/t area's strip canvases.
 * slotCompleted hands each completed block to the sweep, which keeps the snapshot and moves the
 * ranges, and paintSnapshot draws that snapshot's traces. The area's stripRedrawNeeded signal
 * brings a cleared strip back to paintSnapshot. Outside drift mode nothing is drawn, but the sweep
 * still takes every block, so switching to drift mode later shows it.
 */
#include "views/gui/driftplot.h"

#include "core/gui/colors.h"
#include "processing/driftmeasurement.h"
#include "properties/displayproperties.h"
#include "views/gui/deviceimage.h"
#include "views/gui/ytview.h"
#include "views/ytgeometry.h"

#include <QPainter>

namespace zl604 {

DriftPlot::DriftPlot(DisplayProperties& properties, const DriftMeasurement& measurement, YtView& view,
                     QObject* parent)
    : QObject(parent), m_props(properties), m_measurement(measurement), m_view(view)
{
    connect(&m_view, &YtView::stripRedrawNeeded, this, &DriftPlot::onStripRedrawNeeded);
}

void DriftPlot::slotCompleted(int kind, int channel)
{
    // The block is taken before the drift-mode check, so the snapshot and ranges stay current for
    // every kind even while the area shows something else.
    const YtTakeResult taken =
        m_sweep.takeBlock(driftBlockFromMeasurement(m_measurement, kind, channel), kind, channel, m_props.Drift);
    // The strips and labels show the area's kind; another kind's slots are
    // only kept for when that kind is shown.
    if (!m_view.driftMode() || kind != m_view.dataKind())
        return;
    const DriftProperties& drift = m_props.Drift;
    for (int t = 0; t < kTraces; ++t) {
        // Only traces whose range moved get new label texts; the others keep theirs.
        if (taken.rangeMoved[t])
            m_view.setScaleLabelTexts(channel, t, ytScaleLabelText(kind, t, drift.RangeMax[kind][channel][t]),
                                      ytScaleLabelText(kind, t, drift.RangeMin[kind][channel][t]));
    }
    // The strip is cleared, painted and refreshed in this order, so the previous snapshot's dots
    // do not stay under the new ones.
    m_view.clearStrip(channel);
    paintSnapshot(kind, channel);
    m_view.refreshStrip(channel);
}

void DriftPlot::redrawAll()
{
    if (!m_view.driftMode())
        return;
    for (int c = 0; c < kChannels; ++c) {
        m_view.clearStrip(c);
        paintSnapshot(m_view.dataKind(), c);
        m_view.refreshStrip(c);
    }
}

void DriftPlot::resetStrips()
{
    m_sweep.forgetSlots();
    if (!m_view.driftMode())
        return;
    for (int c = 0; c < kChannels; ++c) {
        m_view.clearStrip(c);
        m_view.refreshStrip(c);
    }
}

void DriftPlot::onStripRedrawNeeded(int channel)
{
    // The area has cleared the strip and repaints it after this returns.
    paintSnapshot(m_view.dataKind(), channel);
}

void DriftPlot::paintSnapshot(int kind, int channel)
{
    QImage& canvas = m_view.stripCanvas(channel);
    // The measurement's current slot index for this kind and channel tells driftTracePixels how
    // far the closed slots reach.
    const int closed = m_measurement.slotIndex(kind, channel);
    QPainter p(&canvas);
    alignPenToPixels(p);
    for (int t = 0; t < visibleTraces(kind); ++t) {
        const std::vector<QPoint> pixels =
            driftTracePixels(m_sweep, m_props.Drift, kind, channel, t, closed, m_view.stripSize(channel));
        // A trace with nothing to show yet is skipped without setting a pen.
        if (pixels.empty())
            continue;
        QPen pen(toQColor(m_props.Drift.ColTrace[kind][t]));
        pen.setWidth(1);
        p.setPen(pen);
        p.drawPoints(pixels.data(), static_cast<int>(pixels.size()));
    }
}

} // namespace zl604

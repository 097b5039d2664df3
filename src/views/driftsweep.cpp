#include "views/driftsweep.h"

#include "core/numberforms.h"
#include "views/pixelpen.h"
#include "views/ytgeometry.h"

#include <algorithm>

namespace zl604 {

namespace {
constexpr int kLastSlot = kDriftSlots - 1;
constexpr int kMarkerWidth = 3;
constexpr double kMarkerHalfHeight = 2.0;
// Rows of values far beyond the range are kept this far out, so the marker's
// edges stay well inside 32 bits (nothing that far out is on a strip anyway).
constexpr qint64 kFarRow = 16777216;

// The row of a value before rounding, on the same mapping the trace uses.
double exactRow(const YtRowMapping& m, double value)
{
    return static_cast<double>(m.height - 1) - (value - m.rangeMin) / static_cast<double>(m.scale);
}
} // namespace

DriftBlock driftBlockFromMeasurement(const DriftMeasurement& measurement, int kind, int channel)
{
    DriftBlock block;
    for (int t = 0; t < kTraces; ++t)
        block.means[t] = &measurement.means(kind, t, channel);
    block.closedSlots = measurement.slotIndex(kind, channel);
    return block;
}

float driftSlotStep(int width)
{
    return static_cast<float>(static_cast<double>(width - 1) / kLastSlot);
}

QRect driftZeroMarker(double rangeMin, double rangeMax, int height, double driftOfSlot0)
{
    const YtRowMapping m = ytRowMapping(rangeMin, rangeMax, height);
    const double y0 = exactRow(m, driftOfSlot0);
    const auto rowOf = [](double y) {
        return static_cast<int>(std::clamp(forms::roundHalfEven(y), -kFarRow, kFarRow));
    };
    const int top = rowOf(y0 - kMarkerHalfHeight);
    const int bottom = rowOf(y0 + kMarkerHalfHeight); // not covered
    return QRect(QPoint(0, top), QPoint(kMarkerWidth - 1, bottom - 1));
}

YtTakeResult DriftSweep::takeBlock(const DriftBlock& block, int kind, int channel, DriftProperties& props)
{
    YtTakeResult result;
    const int k = kind;
    const int c = channel;
    const int n = std::clamp(block.closedSlots, 0, kDriftSlots);
    for (int t = 0; t < visibleTraces(k); ++t) {
        double lo = ytAutoRangeStartLow(k);
        double hi = ytAutoRangeStartHigh(k);
        const DriftSlotMeans& means = *block.means[t];
        DriftSlotValues& value = m_shownValue[k][c][t];
        for (int p = 0; p < n; ++p) {
            value[p] = means[p] - means[0];
            lo = std::min<double>(lo, value[p]);
            hi = std::max<double>(hi, value[p]);
        }
        // Without a closed slot there is nothing to range over; the start
        // values would make an upside-down range.
        if (n > 0 && props.TraceVisible[k][c][t] == 1 && props.RangeAuto[k][c] == 1) {
            props.RangeMin[k][c][t] = lo;
            props.RangeMax[k][c][t] = hi;
            result.rangeMoved[t] = true;
        }
    }
    m_shownSlots[k][c] = n;
    m_shownValid[k][c] = -1;
    return result;
}

void DriftSweep::forgetSlots()
{
    for (auto& kind : m_shownSlots)
        kind.fill(0);
}

std::vector<QPoint> driftSweepPixels(const DriftSlotValues& values, int slotCount, double rangeMin, double rangeMax,
                                     QSize strip)
{
    const int n = std::clamp(slotCount, 0, kDriftSlots);
    PixelPen pen(strip);
    const float step = driftSlotStep(strip.width());
    const YtRowMapping m = ytRowMapping(rangeMin, rangeMax, strip.height());
    // The drift of slot 0 is zero by definition, also before any slot closed.
    const double drift0 = n > 0 ? static_cast<double>(values[0]) : 0.0;
    pen.moveTo(0, m.row(drift0));
    for (int p = 1; p < n; ++p)
        pen.lineTo(ytPointColumn(p, step), m.row(values[p]));

    std::vector<QPoint> pixels = pen.pixels();
    const QRect marker = driftZeroMarker(rangeMin, rangeMax, strip.height(), drift0) & QRect(QPoint(0, 0), strip);
    for (int y = marker.top(); y <= marker.bottom(); ++y)
        for (int x = marker.left(); x <= marker.right(); ++x)
            pixels.emplace_back(x, y);
    return pixels;
}

std::vector<QPoint> driftTracePixels(const DriftSweep& sweep, const DriftProperties& props, int kind, int channel,
                                     int trace, int slotCount, QSize strip)
{
    if (trace >= visibleTraces(kind) || props.TraceVisible[kind][channel][trace] != 1)
        return {};
    const int n = std::min(slotCount, sweep.shownSlots(kind, channel));
    return driftSweepPixels(sweep.shownValue(kind, channel, trace), n, props.RangeMin[kind][channel][trace],
                            props.RangeMax[kind][channel][trace], strip);
}

} // namespace zl604

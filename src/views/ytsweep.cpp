/*
 * Turns a completed intake block into the Y/t plot's snapshot, and turns that snapshot into
 * pixels. ytBlockFromIntake points a YtBlock at the intake's arrays for one kind and Channel.
 * YtSweep::takeBlock copies those arrays into its snapshot, finds the low and high of each trace
 * below visibleTraces(kind), and writes that range into the properties when auto range is on.
 * ytTracePixels and ytSweepPixels then draw from the snapshot and the ranges in the properties
 * alone.
 */
#include "views/ytsweep.h"

#include "core/numberforms.h"
#include "processing/packetintake.h"
#include "views/pixelpen.h"

#include <algorithm>

namespace zl604 {

namespace {
// Start values of lo and hi per kind: just outside what a kind can hold, so
// the first value of a sweep replaces them.
constexpr std::array<double, kDataKinds> kStartLow{400.0, 100000000.0, 4.0};
constexpr std::array<double, kDataKinds> kStartHigh{-1.0, -99999999.0, -4.0};
} // namespace

// The block holds pointers into the intake, not copies, so a read through it sees whatever the
// intake holds at the time of the read. Every trace up to kTraces is filled, whatever the kind.
YtBlock ytBlockFromIntake(const PacketIntake& intake, int kind, int channel)
{
    YtBlock block;
    for (int t = 0; t < kTraces; ++t) {
        block.mean[t] = &intake.ytMean(kind, t, channel);
        block.min[t] = &intake.ytMin(kind, t, channel);
        block.max[t] = &intake.ytMax(kind, t, channel);
    }
    block.timeStamps = &intake.ytTimeStamps(kind, channel);
    return block;
}

double ytAutoRangeStartLow(int kind)
{
    // The kind is clamped into the table: a negative kind reads the first entry and a kind of
    // kDataKinds or more reads the last, so an out-of-range kind never indexes past the array.
    return kStartLow[std::clamp(kind, 0, kDataKinds - 1)];
}

double ytAutoRangeStartHigh(int kind)
{
    return kStartHigh[std::clamp(kind, 0, kDataKinds - 1)];
}

YtScaleLabelPair ytScaleLabelPair(int kind, int trace, qint16 traceVisible, double rangeMax, double rangeMin,
                                  const QLocale& locale)
{
    YtScaleLabelPair pair;
    // Both texts are made even when the pair is hidden. The pair is shown only if the trace exists
    // for the kind and its flag is exactly 1.
    pair.visible = trace < visibleTraces(kind) && traceVisible == 1;
    pair.top = ytScaleLabelText(kind, trace, rangeMax, locale);
    pair.bottom = ytScaleLabelText(kind, trace, rangeMin, locale);
    return pair;
}

YtTakeResult YtSweep::takeBlock(const YtBlock& block, int kind, int channel, YtMode mode, YtProperties& props)
{
    YtTakeResult result;
    const int k = kind;
    const int c = channel;
    // Only the traces the kind has are copied and searched; higher traces keep their previous
    // snapshot.
    for (int t = 0; t < visibleTraces(k); ++t) {
        // Every trace starts its search from the kind's start values. A sweep whose values never
        // pass them leaves them as the range.
        double lo = ytAutoRangeStartLow(k);
        double hi = ytAutoRangeStartHigh(k);
        YtSweepPoints& value = m_shownValue[k][c][t];
        // Mean mode searches the means for both ends. MinMax takes the low from the minima and the
        // high from the maxima, so its range spans the drawn bars.
        if (mode == YtMode::Mean) {
            value = *block.mean[t];
            for (float v : value) {
                lo = std::min<double>(lo, v);
                hi = std::max<double>(hi, v);
            }
        } else {
            value = *block.max[t];
            // The minima are copied only in MinMax mode. A Mean block leaves the previous minima
            // for a later switch to MinMax.
            m_shownMin[k][c][t] = *block.min[t];
            for (float v : m_shownMin[k][c][t])
                lo = std::min<double>(lo, v);
            for (float v : value)
                hi = std::max<double>(hi, v);
        }
        // A hidden trace keeps its range: making it visible must not show a
        // range the user never saw being chosen.
        if (props.TraceVisible[k][c][t] == 1 && props.RangeAuto[k][c] == 1) {
            props.RangeMin[k][c][t] = lo;
            props.RangeMax[k][c][t] = hi;
            result.rangeMoved[t] = true;
        }
    }
    // The point times are kept per Channel, so the last block of any kind overwrites them.
    m_relTime[c] = ytRelativeTimes(*block.timeStamps);
    // Any nonzero value reads as valid in shownValid.
    m_shownValid[k][c] = -1;
    return result;
}

std::vector<QPoint> ytSweepPixels(const YtSweepPoints& values, const YtSweepPoints& minima, YtMode mode,
                                  double rangeMin, double rangeMax, QSize strip)
{
    PixelPen pen(strip);
    const float step = ytPointStep(strip.width());
    const YtRowMapping m = ytRowMapping(rangeMin, rangeMax, strip.height());
    if (mode == YtMode::Mean) {
        // The polyline starts at column 0 with point 0. Every later point joins the previous one
        // at its own column.
        pen.moveTo(0, m.row(values[0]));
        for (int i = 1; i < kYtSweepPoints; ++i)
            pen.lineTo(ytPointColumn(i, step), m.row(values[i]));
    } else {
        for (int i = 0; i < kYtSweepPoints; ++i) {
            const float x = static_cast<float>(i) * step;
            const qint32 column = forms::roundToInt32(x);
            // The tick spans from x−1 to x+2 before rounding. For example, step 2.5 and i = 2 give
            // x = 5, a bar at column 5 and ticks from 4 to 7.
            const qint32 tickFrom = forms::roundToInt32(x - 1.0F);
            const qint32 tickTo = forms::roundToInt32(x + 2.0F);
            const qint32 yLow = m.row(minima[i]);
            const qint32 yHigh = m.row(values[i]);
            pen.moveTo(column, yLow);
            pen.lineTo(column, yHigh);
            pen.moveTo(tickFrom, yLow);
            pen.lineTo(tickTo, yLow);
            pen.moveTo(tickFrom, yHigh);
            pen.lineTo(tickTo, yHigh);
        }
    }
    return pen.pixels();
}

std::vector<QPoint> ytTracePixels(const YtSweep& sweep, const YtProperties& props, int kind, int channel, int trace,
                                  YtMode mode, QSize strip)
{
    // A trace the kind lacks, or whose visible flag is not 1, yields no pixels, so callers can
    // draw every trace index unconditionally.
    if (trace >= visibleTraces(kind) || props.TraceVisible[kind][channel][trace] != 1)
        return {};
    return ytSweepPixels(sweep.shownValue(kind, channel, trace), sweep.shownMin(kind, channel, trace), mode,
                         props.RangeMin[kind][channel][trace], props.RangeMax[kind][channel][trace], strip);
}

} // namespace zl604

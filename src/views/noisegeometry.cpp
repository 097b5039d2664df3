/*
 * Converts between the range in the properties, in the unit of the kind, and whole sample units by
 * the factor noiseScale, then places histogram bins on pixel columns. setNoiseAxisLimits fixes the
 * limits that histogramLines and noiseAxisLabel work from, and writes the range back.
 * noiseHoverText then reads that range back out at the pointer.
 */
#include "views/noisegeometry.h"

#include "core/numberforms.h"
#include "properties/displayproperties.h"

#include <algorithm>

namespace zl604 {

namespace {
// Indexed by the clamped kind, like every per-kind table here.
constexpr std::array<QStringView, kDataKinds> kAxisMask{u"##0.000", u"###,###,##0", u"0.0000"};
constexpr std::array<QStringView, kDataKinds> kValueMask{u"0.0000", u"###,###,##0", u"0.00000"};
constexpr QStringView kCountMask = u"###,###,##0";

// An out-of-range kind is treated as the nearest valid one, and the indices below are clamped the
// same way.
int kindIndex(int kind) { return std::clamp(kind, 0, kDataKinds - 1); }
} // namespace

std::optional<NoiseLimits> setNoiseAxisLimits(HistogramProperties& properties, int kind, int channel, int trace,
                                              const NoiseHistogram& histogram)
{
    const int k = kindIndex(kind);
    const int c = std::clamp(channel, 0, kChannels - 1);
    const int t = std::clamp(trace, 0, kTraces - 1);
    const double s = noiseScale(k);
    double& rangeMin = properties.RangeMin[k][c][t];
    double& rangeMax = properties.RangeMax[k][c][t];

    NoiseLimits limits;
    // RangeAuto 0 means manual range. If the factor were 1000, a minimum of 0.12345 would give
    // xMin 123.
    if (properties.RangeAuto[k][c][t] == 0) {
        limits.xMin = forms::roundToInt32(rangeMin * s);
        limits.xMax = forms::roundToInt32(rangeMax * s);
    } else {
        // Auto range takes the first bin value and the value at BinCount − 1 as the limits.
        if (histogram.BinCount <= 0 || histogram.BinValue.empty())
            return std::nullopt;
        limits.xMin = histogram.BinValue.front();
        limits.xMax = histogram.BinValue[histogram.BinCount - 1];
    }
    // With the same factor, xMin 123 writes back 0.123, so the stored range now matches what is
    // drawn.
    rangeMin = limits.xMin / s;
    rangeMax = limits.xMax / s;
    return limits;
}

QString noiseAxisLabel(qint32 limit, int kind, const QLocale& locale)
{
    const int k = kindIndex(kind);
    return forms::formatMask(limit / noiseScale(k), kAxisMask[k], locale);
}

std::vector<HistogramLine> histogramLines(const NoiseHistogram& h, NoiseLimits limits, int width, int height)
{
    std::vector<HistogramLine> lines;
    // An empty picture or histogram gives no lines, and MaxHits is never divided by zero.
    if (width <= 0 || height <= 0 || h.BinCount <= 0 || h.MaxHits <= 0)
        return lines;
    // A bin with MaxHits hits gets yTop 0, the top row.
    const double sy = static_cast<double>(height) / h.MaxHits;
    double sx = 1.0;
    double offset = 0.0;
    // With a single value, sx stays 1 and only bins equal to xMin pass the limit test. All of them
    // land at the centre: width 9 gives column 4.
    if (limits.xMax == limits.xMin) {
        offset = (width - 1) / 2.0;
    } else {
        // Limits 0 to 100 in a picture 201 wide give sx 2, so value 50 lands in column 100.
        sx = (width - 1) / (static_cast<double>(limits.xMax) - static_cast<double>(limits.xMin));
    }

    // The count is capped by the shorter array, so a BinCount larger than the data reads no
    // further.
    const int count = std::min({h.BinCount, static_cast<int>(h.BinValue.size()), static_cast<int>(h.BinHits.size())});
    std::optional<int> lastX;
    for (int bin = 0; bin < count; ++bin) {
        const qint32 value = h.BinValue[bin];
        if (value < limits.xMin || value > limits.xMax)
            continue;
        const int x = static_cast<int>(
            forms::roundHalfEven(offset + (static_cast<double>(value) - static_cast<double>(limits.xMin)) * sx));
        // A bin is skipped unless it lies right of the last drawn column. The mode bin is drawn
        // anyway, so it can share a column with the line before it, and the following bins are
        // then measured against its column.
        if (bin != h.ModeBin && lastX && x <= *lastX)
            continue;
        // Height 100 with MaxHits 50 gives sy 2, so 10 hits give yTop 80, covering rows 80 to 99.
        const qint64 top = forms::roundHalfEven(height - h.BinHits[bin] * sy);
        lines.push_back({x, static_cast<int>(std::clamp<qint64>(top, 0, height)), bin});
        lastX = x;
    }
    return lines;
}

QString noiseHoverText(double rangeMin, double rangeMax, qint32 maxHits, int kind, int x, int y, int width,
                       int height, const QLocale& locale)
{
    const int k = kindIndex(kind);
    // A picture one pixel wide has no span to spread the range over.
    const double value = width > 1 ? rangeMin + x * (rangeMax - rangeMin) / (width - 1) : rangeMin;
    // Row 0 reads maxHits and row height reads 0, linearly in between.
    const double count = height > 0 ? static_cast<double>(height - y) / height * maxHits : 0.0;
    return QStringLiteral("Val: ") + forms::formatMask(value, kValueMask[k], locale) + QStringLiteral("\r\nCnt: ") +
           forms::formatMask(count, kCountMask, locale);
}

} // namespace zl604

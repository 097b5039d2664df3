/*
 * Turns the sorted samples of one trace into an exact histogram, then into figures in the unit of
 * its kind, then into the texts of the information grid. buildNoiseHistogram needs ascending
 * samples, such as samplesOf gives without the leading sentinel. noiseFigures divides the integer
 * bin values by noiseScale and passes them, with the bin counts, to the weighted mean and
 * variance. noiseInfoTexts formats those figures with the number form of the kind. Every per-kind
 * table is indexed through kindIndex, so any kind number picks one of the three entries.
 */
#include "processing/noisestatistics.h"

#include "core/numberforms.h"
#include "properties/displayproperties.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zl604 {

namespace {
constexpr std::array<double, kDataKinds> kNoiseScale{5800.0, 1.0, 2600.0};

// Number forms of the figures (rows 1 to 6) and of the RMS value per kind.
constexpr std::array<QStringView, kDataKinds> kFigureMask{u"0.000°", u"0", u"0.0000"};
constexpr std::array<QStringView, kDataKinds> kRmsMaskLarge{u"0.000°", u"0.000", u"0.000"};
constexpr std::array<QStringView, kDataKinds> kRmsMaskSmall{u"0.000000°", u"0.000000", u"0.000000"};

// Clamps rather than rejects: kind 5 uses the Vector Angle entries and kind −1 the Angular Data
// ones.
int kindIndex(int kind) { return std::clamp(kind, 0, kDataKinds - 1); }

// Bin values in the unit of the kind, as the weighted statistics take them.
std::vector<double> scaledValues(const NoiseHistogram& h, double scale)
{
    std::vector<double> values(static_cast<std::size_t>(h.BinCount));
    for (int b = 0; b < h.BinCount; ++b)
        values[b] = h.BinValue[b] / scale;
    return values;
}
} // namespace

double noiseScale(int kind) { return kNoiseScale[kindIndex(kind)]; }

qint64 NoiseHistogram::totalCount() const
{
    // The qint64 start value makes the sum run in 64 bits, so many counts do not overflow qint32.
    return std::accumulate(BinHits.begin(), BinHits.end(), qint64{0});
}

std::span<const qint32> samplesOf(const SampleArray& sampleSet)
{
    // Without this check, subspan(1) on an empty set would be out of range.
    if (sampleSet.empty())
        return {};
    return std::span<const qint32>(sampleSet).subspan(1);
}

NoiseHistogram buildNoiseHistogram(std::span<const qint32> sortedSamples)
{
    NoiseHistogram h;
    if (sortedSamples.empty())
        return h;
    // Each new bin starts at one hit, so when all values are distinct the mode stays at bin 0, the
    // lowest. Example: 3, 3, 5, 5 gives bins 3 and 5 with two hits each. The second 5 only equals
    // MaxHits 2 and does not exceed it, so ModeBin stays 0.
    h.MaxHits = 1;
    h.ModeBin = 0;
    for (std::size_t i = 0; i < sortedSamples.size(); ++i) {
        // The first sample always opens a bin, whatever value it has.
        if (i == 0 || sortedSamples[i] > sortedSamples[i - 1]) {
            h.BinValue.push_back(sortedSamples[i]);
            h.BinHits.push_back(1);
            ++h.BinCount;
            continue;
        }
        qint32& hits = h.BinHits.back();
        ++hits;
        // Strictly greater: an equal count later on (a higher value) does not
        // take the mode from the lower one.
        if (hits > h.MaxHits) {
            h.MaxHits = hits;
            h.ModeBin = h.BinCount - 1;
        }
    }
    return h;
}

std::optional<double> WeightedMean(std::span<const double> values, std::span<const qint32> counts)
{
    const std::size_t n = std::min(values.size(), counts.size());
    double sum = 0.0;
    qint64 total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += values[i] * counts[i];
        total += counts[i];
    }
    if (total == 0)
        return std::nullopt;
    return sum / static_cast<double>(total);
}

std::optional<double> WeightedVariance(std::span<const double> values, std::span<const qint32> counts)
{
    const std::size_t n = std::min(values.size(), counts.size());
    const std::optional<double> mean = WeightedMean(values, counts);
    if (!mean)
        return std::nullopt;
    double sum = 0.0;
    qint64 total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = values[i] - *mean;
        sum += counts[i] * d * d;
        total += counts[i];
    }
    // Divides by total − 1. Example: values 1 and 3 with one count each give mean 2, a sum of 2
    // and a variance of 2.
    if (total <= 1)
        return std::nullopt;
    return sum / static_cast<double>(total - 1);
}

std::optional<NoiseFigures> noiseFigures(const NoiseHistogram& h, int kind)
{
    // Checks the vectors as well as BinCount, so a histogram whose vectors are shorter than
    // BinCount gives no figures instead of reading past them.
    if (h.BinCount <= 0 || h.BinValue.size() < static_cast<std::size_t>(h.BinCount) ||
        h.BinHits.size() < static_cast<std::size_t>(h.BinCount))
        return std::nullopt;
    const double s = noiseScale(kind);
    // 64-bit differences: two 32-bit samples can lie further apart than 32 bits hold.
    const qint64 first = h.BinValue.front();
    const qint64 last = h.BinValue[h.BinCount - 1];
    // ModeBin is clamped into the range of bins, because it is a plain field that any caller can
    // set.
    const qint64 mode = h.BinValue[std::clamp(h.ModeBin, 0, h.BinCount - 1)];

    const std::vector<double> values = scaledValues(h, s);
    const std::span<const qint32> counts(h.BinHits.data(), static_cast<std::size_t>(h.BinCount));

    NoiseFigures f;
    f.readings = h.totalCount();
    // The mean is missing only when all counts are zero; it then shows as 0.
    f.mean = WeightedMean(values, counts).value_or(0.0);
    f.minimum = static_cast<double>(first) / s;
    f.maximum = static_cast<double>(last) / s;
    f.negPeak = static_cast<double>(first - mode) / s;
    f.posPeak = static_cast<double>(last - mode) / s;
    f.peakToPeak = static_cast<double>(last - first) / s;
    f.variance = WeightedVariance(values, counts);
    if (f.variance)
        f.rms = std::sqrt(std::abs(*f.variance));
    return f;
}

const NoiseInfoTexts& noiseInfoCaptions()
{
    // Built once on first use and shared by every call.
    static const NoiseInfoTexts captions{
        QStringLiteral("Histogram Info"),  QStringLiteral("Mean Value"),     QStringLiteral("Minimum Value"),
        QStringLiteral("Maximum Value"),   QStringLiteral("Neg Peak Noise"), QStringLiteral("Pos Peak Noise"),
        QStringLiteral("Peak to Peak Noise"), QStringLiteral("RMS Noise"),
    };
    return captions;
}

std::optional<NoiseInfoTexts> noiseInfoTexts(const NoiseHistogram& histogram, int kind, int trace,
                                             const QLocale& locale)
{
    const std::optional<NoiseFigures> f = noiseFigures(histogram, kind);
    if (!f)
        return std::nullopt;
    const int k = kindIndex(kind);
    const QStringView mask = kFigureMask[k];
    NoiseInfoTexts texts;
    texts[0] = QStringLiteral("Trace ") + traceLetter(k, trace);
    texts[1] = forms::formatMask(f->mean, mask, locale);
    texts[2] = forms::formatMask(f->minimum, mask, locale);
    texts[3] = forms::formatMask(f->maximum, mask, locale);
    texts[4] = forms::formatMask(f->negPeak, mask, locale);
    texts[5] = forms::formatMask(f->posPeak, mask, locale);
    texts[6] = forms::formatMask(f->peakToPeak, mask, locale);
    if (f->rms)
        texts[7] = forms::formatMask(*f->rms, *f->rms > 1.0 ? kRmsMaskLarge[k] : kRmsMaskSmall[k], locale);
    else
        texts[7] = QStringLiteral("#Div/0!");
    return texts;
}

QStringList noiseInfoWidestTexts(int kind, const QLocale& locale)
{
    // The list holds five texts: the trace caption, the division text, the widest figure, the
    // widest large RMS and the widest small RMS.
    constexpr std::array<double, kDataKinds> kWidestFigure{-359.999, -9999999.0, -3.1416};
    constexpr std::array<double, kDataKinds> kWidestRms{359.999, 9999999.999, 3.1416};
    const int k = kindIndex(kind);
    return {QStringLiteral("Trace ") + traceLetter(k, 0), QStringLiteral("#Div/0!"),
            forms::formatMask(kWidestFigure[k], kFigureMask[k], locale),
            forms::formatMask(kWidestRms[k], kRmsMaskLarge[k], locale),
            forms::formatMask(0.999999, kRmsMaskSmall[k], locale)};
}

} // namespace zl604

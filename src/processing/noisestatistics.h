#pragma once
// The noise analysis' statistics: the exact histogram of a sorted sample set
// (one bin per distinct scaled value, no bin width) and the noise figures the
// information grid and the histogram charts show.

#include "processing/sortedsamples.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace zl604 {

// Samples are scaled readings: Angular Data in 1/5800 degree, Vector Length
// unscaled, Vector Angle in 1/2600 radian.
[[nodiscard]] double noiseScale(int kind);

// The histogram of one trace. Bins are numbered from 0 here: bin b holds the
// distinct value BinValue[b] (ascending with b) and its count BinHits[b].
struct NoiseHistogram {
    int BinCount = 0;
    std::vector<qint32> BinValue;
    std::vector<qint32> BinHits;
    qint32 MaxHits = 0;       // the largest BinHits
    int ModeBin = 0;          // the lowest bin holding MaxHits
    bool HistogramValid = false;  // built and drawn; the view sets it

    [[nodiscard]] qint64 totalCount() const;

    friend bool operator==(const NoiseHistogram&, const NoiseHistogram&) = default;
};

// The samples of a set as the intake keeps it, without the sentinel in front.
[[nodiscard]] std::span<const qint32> samplesOf(const SampleArray& sampleSet);

// Builds the histogram of ascending samples. Ties for the most frequent value
// go to the lowest value. No samples give no bins and MaxHits 0.
[[nodiscard]] NoiseHistogram buildNoiseHistogram(std::span<const qint32> sortedSamples);

// Σ values(i) × counts(i) ÷ Σ counts(i); no value when the counts add up to 0.
// Both spans have the same length (the shorter one decides).
[[nodiscard]] std::optional<double> WeightedMean(std::span<const double> values, std::span<const qint32> counts);

// Σ counts(i) × (values(i) − mean)² ÷ (Σ counts(i) − 1); no value when the
// counts add up to 1 or less (one reading has no spread to estimate).
[[nodiscard]] std::optional<double> WeightedVariance(std::span<const double> values, std::span<const qint32> counts);

// The figures of one trace in the unit of its kind. The peak figures are taken
// on the integer sample values before dividing by the scale, relative to the
// most frequent value.
struct NoiseFigures {
    qint64 readings = 0;
    double mean = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
    double negPeak = 0.0;      // (first − mode) ÷ s, zero or negative
    double posPeak = 0.0;      // (last − mode) ÷ s
    double peakToPeak = 0.0;   // (last − first) ÷ s
    std::optional<double> variance;
    std::optional<double> rms; // √|variance|
};

// No value for a histogram without bins.
[[nodiscard]] std::optional<NoiseFigures> noiseFigures(const NoiseHistogram& histogram, int kind);

inline constexpr int kNoiseInfoRows = 8;
using NoiseInfoTexts = std::array<QString, kNoiseInfoRows>;

// Captions of the information grid (column 0, rows 0..7).
[[nodiscard]] const NoiseInfoTexts& noiseInfoCaptions();

// Column 1 of the information grid of trace t: "Trace " + letter, then the
// figures in the number form of the kind; "#Div/0!" for an RMS that cannot be
// computed. No value for a histogram without bins.
[[nodiscard]] std::optional<NoiseInfoTexts> noiseInfoTexts(const NoiseHistogram& histogram, int kind, int trace,
                                                           const QLocale& locale = QLocale());

// Value texts as wide as the figures of a kind get in practice (angles over
// their whole range, Vector Lengths of seven digits): the room the grid keeps
// for column 1. A wider figure needs a wider column.
[[nodiscard]] QStringList noiseInfoWidestTexts(int kind, const QLocale& locale = QLocale());

} // namespace zl604

#pragma once
// Where the noise-analysis view draws: the horizontal axis limits of a
// histogram, the texts of its axis labels, the vertical lines for a picture of
// a given size and the read-out under the pointer. The widget only paints what
// these functions return.

#include "processing/noisestatistics.h"

#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace zl604 {

struct HistogramProperties;

// Horizontal axis limits in sample units (NoiseXMin, NoiseXMax).
struct NoiseLimits {
    qint32 xMin = 0;
    qint32 xMax = 0;

    friend bool operator==(const NoiseLimits&, const NoiseLimits&) = default;
};

// The axis limits of trace t of Channel c: the rounded range of the properties
// in manual range, the smallest and largest sample in auto range. The range of
// the properties is then written back from the limits, so auto range hands the
// drawn range on (properties editor, read-out) and manual range snaps to whole
// sample units. No value (and nothing written) in auto range without samples.
[[nodiscard]] std::optional<NoiseLimits> setNoiseAxisLimits(HistogramProperties& properties, int kind, int channel,
                                                            int trace, const NoiseHistogram& histogram);

// Text of an axis label: the limit in the unit of the kind.
[[nodiscard]] QString noiseAxisLabel(qint32 limit, int kind, const QLocale& locale = QLocale());

// One vertical line of a histogram picture of height H: it covers the pixel
// rows yTop to H − 1 in column x (nothing when yTop is H).
struct HistogramLine {
    int x = 0;
    int yTop = 0;
    int bin = 0;

    friend bool operator==(const HistogramLine&, const HistogramLine&) = default;
};

// The lines of a histogram in a picture of width × height pixels, left to right.
// Bins outside the limits are left out; of the bins falling into one pixel
// column only the first is drawn, except that the most frequent value always
// is. The mode reaches the top row, the other lines are proportional to their
// counts. A single-value range is drawn in the middle of the picture.
[[nodiscard]] std::vector<HistogramLine> histogramLines(const NoiseHistogram& histogram, NoiseLimits limits, int width,
                                                        int height);

// Read-out at pixel (x, y) of a picture of width × height: "Val: " value,
// CR LF, "Cnt: " the count level at that height. The value runs linearly from
// rangeMin at the left column to rangeMax at the right one.
[[nodiscard]] QString noiseHoverText(double rangeMin, double rangeMax, qint32 maxHits, int kind, int x, int y,
                                     int width, int height, const QLocale& locale = QLocale());

} // namespace zl604

#pragma once
// The histogram charts: the noise distributions of a noise analysis kept for
// later, one tab per trace with a bar chart (number of readings per distinct
// sample value) and a grid of ten statistics. This is the set as the
// histogram-chart window holds it and as the histogram chart file (.his)
// stores it; building it from the noise analysis, writing and reading the file
// live here, the window only draws it.
//
// Choices of this program where nothing else decides:
// - The rows of a chart are the integer sample values from the smallest to the
//   largest of the trace. Every row carries its label (the sample value, in
//   the scaled integer units the analysis counts in) and its count, "0" for a
//   value no sample had, so the value axis runs without gaps.
// - The X-axis title says what the labels are: the tab caption followed by
//   ", normalized to " and the scale of the kind (5800, 1 or 2600).
// - "Normalized Value" is the most frequent value (the one the peak noise
//   figures are relative to) in the unit and number form of the other figures.
// - "Variance" is the weighted variance in the squared unit, "0.000" when it is
//   greater than 1 and "0.000000" otherwise, like the RMS figure.
// - The read-out of a bar gives its value in the unit of the kind with
//   "#0.0#####" when the magnitude is below 1 and "###,###,##0.0##" otherwise.

#include "processing/measurementrecord.h"
#include "processing/noisestatistics.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class QIODevice;

namespace zl604 {

inline constexpr int kHistogramStatRows = 10;
using HistogramStatTexts = std::array<QString, kHistogramStatRows>;

// Column 0 of the statistics grid, rows 0..9.
[[nodiscard]] const HistogramStatTexts& histogramStatCaptions();

struct HistogramPoint {
    QString label;  // the sample value of the row
    QString value;  // the number of readings with that value

    friend bool operator==(const HistogramPoint&, const HistogramPoint&) = default;
};

struct HistogramTab {
    QString caption;
    QString title;
    QString xTitle;
    QString yTitle;
    double yMax = 0.0;
    std::vector<HistogramPoint> points;
    HistogramStatTexts stats;  // column 1 of the statistics grid

    friend bool operator==(const HistogramTab&, const HistogramTab&) = default;
};

struct HistogramChartSet {
    int dataMode = -1;  // 0..2 as built or read; -1 unknown
    std::vector<HistogramTab> tabs;

    friend bool operator==(const HistogramChartSet&, const HistogramChartSet&) = default;
};

// The data mode a file records: the first tab caption containing "Angular
// Data" gives 0, else "Vector Length" 1, else "Vector Angle" 2, else -1.
[[nodiscard]] int histogramDataMode(const HistogramChartSet& set);

// "Angular Data (Horizontal)", "Angular Data (Vertical)", "Vector Length X", ...
[[nodiscard]] QString histogramTabCaption(int kind, int trace);

// The Y-axis maximum for a largest count: the count itself when it is a
// multiple of 5, else the next multiple of 5.
[[nodiscard]] double histogramYMax(qint64 maxHits);
// What auto range gives a tab: histogramYMax of its largest count (5 at least).
[[nodiscard]] double autoHistogramYMax(const HistogramTab& tab);

// Spans of more sample values than this are not drawn.
inline constexpr qint64 kMaxHistogramPoints = 30000;

struct HistogramBuild {
    HistogramChartSet set;
    // One "Unable to draw chart:" text per trace whose span was too wide; the
    // caller shows them.
    QStringList messages;
};

// A new set from the noise analysis of data kind k: one tab per trace of the
// kind whose histogram is valid; `readings` is the sample count of a set
// (RefreshRateNoise) as named in the chart title.
[[nodiscard]] HistogramBuild buildHistogramCharts(const std::array<NoiseHistogram, kTraceCount>& histograms, int kind,
                                                  int readings, const QLocale& locale = QLocale());

[[nodiscard]] QString unableToDrawChartText(const QString& tabCaption);

// The status line for a selected bar: "Number of Readings: " + count, a line
// break, "Value: " + the row's value in the unit of the data mode.
[[nodiscard]] QString histogramReadOut(const HistogramTab& tab, int row, int dataMode,
                                       const QLocale& locale = QLocale());

// ---- the histogram chart file (.his) ----------------------------------------------

inline constexpr const char* kHistogramChartHeaderTag = " Histogram Chart File, created at:";
inline constexpr const char* kHistogramChartSuffix = ".his";
inline constexpr const char* kHistogramChartUntitled = "Untitled.his";

enum class HistogramChartFileError {
    None,
    Missing,            // the file does not exist
    BadHeader,          // the first line lacks the header tag
    UnexpectedCaption,  // a line without the caption expected at its place
    InvalidData,        // a malformed number
    Truncated,          // the file ends inside a tab
    ReadFailed,         // the file could not be opened or read
    WriteFailed,        // the file could not be written
};

struct HistogramChartFileResult {
    HistogramChartFileError error = HistogramChartFileError::None;
    int line = 0;          // line of the file (from 1) where reading stopped
    int errorNumber = 0;   // ReadFailed, WriteFailed: the file error code
    QString detail;        // ReadFailed, WriteFailed: the system's reason

    [[nodiscard]] bool ok() const { return error == HistogramChartFileError::None; }
};

// The data mode line is derived from the tab captions (histogramDataMode).
[[nodiscard]] HistogramChartFileResult writeHistogramChartFile(QIODevice& device, const HistogramChartSet& set,
                                                               const QString& productName, const QDateTime& created,
                                                               const QLocale& locale = QLocale());
[[nodiscard]] HistogramChartFileResult saveHistogramChartFile(const QString& fileName, const HistogramChartSet& set,
                                                              const QString& productName, const QDateTime& created,
                                                              const QLocale& locale = QLocale());

// Reads a whole file; `set` is replaced only when every tab was read.
[[nodiscard]] HistogramChartFileResult readHistogramChartFile(QIODevice& device, HistogramChartSet& set);
[[nodiscard]] HistogramChartFileResult loadHistogramChartFile(const QString& fileName, HistogramChartSet& set);

struct HistogramChartFileMessage {
    QString text;
    bool warning = true;  // exclamation icon; otherwise information
};
[[nodiscard]] HistogramChartFileMessage histogramChartFileMessage(const HistogramChartFileResult& result,
                                                                  const QString& fileName);

[[nodiscard]] bool isValidHistogramChartFileName(const QString& fileName);
[[nodiscard]] QString invalidHistogramChartFileNameText(const QString& fileName);
[[nodiscard]] QString histogramChartOverwriteQuestion(const QString& fileName);

} // namespace zl604

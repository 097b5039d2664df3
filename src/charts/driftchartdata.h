#pragma once
// The drift charts: the result of a drift measurement as eight line charts,
// one per Channel, each with three series of slot drifts against the slot
// times. This is the chart set as the drift-chart window holds it and as the
// drift chart file (.dri) stores it; building it from a measurement, writing
// and reading the file live here, the window only draws it.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

class QIODevice;

namespace zl604 {

class DriftMeasurement;
struct DriftProperties;

inline constexpr int kDriftChartCount = 8;   // one per Channel
inline constexpr int kDriftSeriesCount = 3;  // one per trace; Angular Data leaves the third empty

struct DriftChartPoint {
    double value = 0.0;  // drift in the unit of the data kind
    QString rowLabel;    // the slot's time as shown on the time axis

    friend bool operator==(const DriftChartPoint&, const DriftChartPoint&) = default;
};

struct DriftChartSeries {
    QString label;  // the trace name
    int red = 0;
    int green = 0;
    int blue = 0;
    bool visible = true;
    std::vector<DriftChartPoint> points;

    friend bool operator==(const DriftChartSeries&, const DriftChartSeries&) = default;
};

struct DriftChart {
    QString title;
    QString xTitle;
    QString yTitle;
    double top = 0.0;     // upper bound of the value scale
    double bottom = 0.0;  // lower bound
    // The plot's 3-D view angles (elevation and rotation, degrees). A flat line
    // chart does not use them; they are kept so that a file read and saved
    // again keeps what it held.
    float viewElevation = kDefaultElevation;
    float viewRotation = kDefaultRotation;
    std::array<DriftChartSeries, kDriftSeriesCount> series;

    static constexpr float kDefaultElevation = 30.0F;
    static constexpr float kDefaultRotation = 60.0F;

    // Angular Data charts (a series named "... (Horizontal)" or "... (Vertical)")
    // carry their drift in degrees.
    [[nodiscard]] bool isAngularData() const;
    // "°" for Angular Data charts, otherwise nothing.
    [[nodiscard]] QString unit() const;

    friend bool operator==(const DriftChart&, const DriftChart&) = default;
};

struct DriftChartSet {
    std::array<DriftChart, kDriftChartCount> charts;

    friend bool operator==(const DriftChartSet&, const DriftChartSet&) = default;
};

// Series labels of a data kind: "Angular Data (Horizontal)", "Angular Data
// (Vertical)" and an empty third; "Vector Length X" ..; "Vector Angle X" ...
[[nodiscard]] QString driftSeriesLabel(int kind, int trace);

// The time axis of n closed slots of `intervalMs` each.
struct DriftTimeAxis {
    QString title;      // "Time (Seconds)" up to 60 s in total, else "Time (Minutes)"
    double divisor = 1; // slot times in seconds are divided by it (1 or 60)
    QString labelMask;  // "0" from 1000 s in total, "0.0" from 100, "0.0#" from 10, else "0.0##"
};
[[nodiscard]] DriftTimeAxis driftTimeAxis(int slotCount, qint32 intervalMs);

// The chart set of a measurement of data kind k: per Channel c the drift of
// each closed slot against slot 0 of every trace of the kind, its slot times,
// the trace colours of the drift plot and a value scale that holds the data.
[[nodiscard]] DriftChartSet buildDriftCharts(const DriftMeasurement& measurement, const DriftProperties& properties,
                                             int kind, const QLocale& locale = QLocale());

// A value scale for drifts from lo to hi: round steps of 1, 2 or 5 times a
// power of ten that hold both; the drift plot's default range of the kind
// when the drift is flat (or there is none).
struct DriftScale {
    double bottom = 0.0;
    double top = 0.0;
};
[[nodiscard]] DriftScale driftChartScale(double lo, double hi, int kind);

// The Y-Axis Top and Y-Axis Bot edits of a chart: a number (in the locale's
// form or the "." form) that keeps the top above the bottom. No value when it
// is refused; the message then says why.
enum class DriftBound { Top, Bottom };
struct DriftBoundEdit {
    std::optional<double> value;
    QString message;
};
[[nodiscard]] DriftBoundEdit checkDriftBound(const DriftChart& chart, DriftBound bound, const QString& typed,
                                             const QLocale& locale = QLocale());

// What a click on a data point shows: "Trace: ", "Time: ", "Drift: " lines.
// The time is the point's row label read as a number, shown in the labels'
// unit with up to three decimals ("###,##0.###").
[[nodiscard]] QString driftPointText(const DriftChart& chart, int series, int row,
                                     const QLocale& locale = QLocale());

// ---- the drift chart file (.dri) ----------------------------------------------

// The part of the first line that identifies a drift chart file; the product
// name in front of it is not checked.
inline constexpr const char* kDriftChartHeaderTag = " Drift Chart File, created at:";
inline constexpr const char* kDriftChartSuffix = ".dri";
// The name a new set is shown under until it is saved.
inline constexpr const char* kDriftChartUntitled = "Untitled.dri";

enum class DriftChartFileError {
    None,
    Missing,            // the file does not exist
    BadHeader,          // the first line lacks the header tag
    UnexpectedCaption,  // a series block without its "Visual Series" line
    InvalidData,        // a data line or point count that cannot be read
    Truncated,          // the file ends inside the charts
    ReadFailed,         // the file could not be opened or read
    WriteFailed,        // the file could not be written
};

struct DriftChartFileResult {
    DriftChartFileError error = DriftChartFileError::None;
    int line = 0;     // line of the file (from 1) where reading stopped
    QString detail;   // ReadFailed, WriteFailed: the system's reason

    [[nodiscard]] bool ok() const { return error == DriftChartFileError::None; }
};

[[nodiscard]] DriftChartFileResult writeDriftChartFile(QIODevice& device, const DriftChartSet& set,
                                                       const QString& productName, const QDateTime& created,
                                                       const QLocale& locale = QLocale());
// Writes the file under a name. An existing file is replaced only once the new
// one is complete, so a failing write leaves it as it was.
[[nodiscard]] DriftChartFileResult saveDriftChartFile(const QString& fileName, const DriftChartSet& set,
                                                      const QString& productName, const QDateTime& created,
                                                      const QLocale& locale = QLocale());

// Reads a whole file; `set` is replaced only when every chart was read.
[[nodiscard]] DriftChartFileResult readDriftChartFile(QIODevice& device, DriftChartSet& set);
[[nodiscard]] DriftChartFileResult loadDriftChartFile(const QString& fileName, DriftChartSet& set);

struct DriftChartFileMessage {
    QString text;
    bool warning = true;  // exclamation icon; otherwise information
};
[[nodiscard]] DriftChartFileMessage driftChartFileMessage(const DriftChartFileResult& result, const QString& fileName);

// Save As checks and question.
[[nodiscard]] bool isValidDriftChartFileName(const QString& fileName);
[[nodiscard]] QString invalidDriftChartFileNameText(const QString& fileName);
[[nodiscard]] QString driftChartOverwriteQuestion(const QString& fileName);

} // namespace zl604

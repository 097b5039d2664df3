#pragma once
// The arithmetic of the Y/t strips: where a point of a sweep lies in strip
// pixels, which point a time cursor stands on, what an amplitude cursor reads,
// and the texts of the cursor window. Pure functions, so the widget only draws.

#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <array>

namespace zl604 {

inline constexpr int kYtSweepPoints = 64;
inline constexpr int kYtLastPoint = kYtSweepPoints - 1;

// Number format of a scale label value: fewer decimals the larger the value.
[[nodiscard]] QString ScaleLabelFormat(double v);
// "A:" + the value in its ScaleLabelFormat, as the scale labels show it.
[[nodiscard]] QString ytScaleLabelText(int kind, int trace, double value, const QLocale& locale = QLocale());

// Horizontal distance of two sweep points on a strip of the given inner width,
// kept in single precision: point 0 on column 0, point 63 on the last column.
[[nodiscard]] float ytPointStep(int width);
// Column of point i (the product i × step in single precision, rounded half to even).
[[nodiscard]] qint32 ytPointColumn(int point, float step);

// The vertical mapping of one trace: value -> pixel row of a strip.
struct YtRowMapping {
    double rangeMin = 0.0;
    float scale = 1.0F;   // units per pixel
    int height = 1;

    // Row of a value; values outside the range give rows outside the strip.
    [[nodiscard]] qint32 row(double value) const;
};

// Units per pixel of a range on a strip of the given inner height, in single
// precision (0 for a range of no width).
[[nodiscard]] float ytUnitsPerPixel(double rangeMin, double rangeMax, int height);

// The drawing's mapping of a range on a strip of the given inner height. A range of
// zero width (a flat sweep under auto range) falls back to 0.0001 units per
// pixel, which puts the flat trace on the bottom row.
[[nodiscard]] YtRowMapping ytRowMapping(double rangeMin, double rangeMax, int height);

// The value an amplitude cursor at a (possibly fractional) row reads on a strip
// of the given inner height. Worked out in double precision: the range is, and a
// single-precision scale would be off by several hundredths at the ends of a
// Vector Length range, which its one-decimal read-out shows. A range of no width
// reads its one value at every row.
[[nodiscard]] double ytCursorValue(double rangeMin, double rangeMax, int height, float row);

// Times of the 64 points relative to point 0, in the time stamp's unit. The
// System's time stamp wraps at kTimeStampWrap; a point stamped after the wrap
// gets the wrap added back so that times keep growing along the sweep.
[[nodiscard]] std::array<qint32, kYtSweepPoints> ytRelativeTimes(const std::array<qint32, kYtSweepPoints>& timeStamps);

// Index of the point nearest to column x (halves to the even index), kept
// inside 0..63 so a line left beyond a shrunken strip still names a point.
[[nodiscard]] qint32 ytSnapIndex(float x, float step);

// Which cursor line a press grabs.
enum class YtCursorDrag : qint16 { None = 0, AmplitudeY1 = 1, AmplitudeY2 = 2, TimeT1 = 3, TimeT2 = 4 };

// Pixel positions of the four cursor lines of one strip: x of the vertical
// time cursors, y of the horizontal amplitude cursors.
struct YtCursorLines {
    float t1x = 0.0F;
    float t2x = 0.0F;
    float y1y = 0.0F;
    float y2y = 0.0F;
};

// Reach of a line for the mouse, in pixels on either side (bounds included).
inline constexpr float kYtGrabReach = 4.0F;

// The first line within reach of (x, y), tested in the order Y1, Y2, T1, T2 so
// that overlapping lines always give the same answer.
[[nodiscard]] YtCursorDrag ytGrabTest(const YtCursorLines& lines, float x, float y);

// ---- cursor window ---------------------------------------------------------

inline constexpr int kCursorGridColumns = 4;
inline constexpr int kCursorTimeRows = 2;   // header + "Time (us)"
inline constexpr int kCursorAmplRows = 4;   // header + one row per trace

// What the cursor window shows for the selected Channel.
struct YtCursorReadout {
    QString productName;
    QString kindName;           // as the data-kind selector shows it
    int kind = 0;
    int channel = 0;
    int stripHeight = 1;
    std::array<double, 3> rangeMin{};
    std::array<double, 3> rangeMax{};
    float cursorY1 = 0.0F;      // rows of the amplitude cursors
    float cursorY2 = 0.0F;
    bool timeValid = false;     // a sweep of this kind was drawn for the Channel
    qint32 time1 = 0;           // relative times at the two time cursors
    qint32 time2 = 0;
};

struct YtCursorWindowTexts {
    QString caption;
    std::array<std::array<QString, kCursorGridColumns>, kCursorTimeRows> time;
    std::array<std::array<QString, kCursorGridColumns>, kCursorAmplRows> ampl;
};

[[nodiscard]] YtCursorWindowTexts ytCursorWindowTexts(const YtCursorReadout& readout, const QLocale& locale = QLocale());

} // namespace zl604

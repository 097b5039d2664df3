// The drift chart set: built from a drift measurement (series, drift values,
// time axis, row labels, colours, value scale), the point read-out, the check
// of an edited value-scale bound, and the drift chart file (exact lines, round
// trip, what the reader refuses and the messages, the Save As name check).
#include "charts/chartfiletext.h"
#include "charts/driftchartdata.h"
#include "core/numberforms.h"
#include "processing/driftmeasurement.h"
#include "properties/displayproperties.h"
#include "qtprinters.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace zl604;

namespace {

// Tests the drift chart set from measurement to file. Each fixture test starts a DriftMeasurement,
// feeds it records through fill and turns it into a DriftChartSet with buildDriftCharts, then
// checks series, row labels, colours and value scale. The free functions for the time axis, scale,
// point read-out and bound edit are checked against case tables. The file tests write a set into
// an in-memory buffer with written, split it into CRLF lines with linesOf, change single lines and
// read them back with readBytes. They expect either an equal set, or an error with its 1-based
// line number and the target set left as it was.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
// A fixed creation time keeps the second header line the same on every run, so it can be compared
// to the long date and time forms of the same locale.
const QDateTime kCreated(QDate(2024, 3, 5), QTime(14, 7, 9));
// Heads the first header line of every written file, followed by " Drift Chart File, created at:".
const QString kProduct = QStringLiteral("ZL604Tools");

// Fields are fixed multiples of v: length X is v, Y is 2v and Z is 3v, and angular B is 2v. So a
// slot value of 100 + p drifts by (t + 1) * p on series t. The qint32 casts drop any fraction of
// v.
MeasurementRecord record(int channel, double v)
{
    MeasurementRecord r;
    r.Channel = static_cast<qint16>(channel);
    r.AngularDataA = static_cast<float>(v);
    r.AngularDataB = static_cast<float>(v * 2.0);
    r.VectorLengthX = static_cast<qint32>(v);
    r.VectorLengthY = static_cast<qint32>(2 * v);
    r.VectorLengthZ = static_cast<qint32>(3 * v);
    r.VectorAngleX = static_cast<float>(v);
    r.VectorAngleY = static_cast<float>(v);
    r.VectorAngleZ = static_cast<float>(v);
    return r;
}

// props is declared before drift, so it is built first; drift's constructor reads props.Drift and
// needs that order.
class DriftChartDataTest : public ::testing::Test {
protected:
    DriftChartDataTest() : props(defaultDisplayProperties(QStringLiteral("/tmp"))), drift(props.Drift, nullptr, kUs) {}

    // Channel c closes `slotCount` slots of `intervalMs`, slot p holding the one
    // record value(p) (each record arrives on the slot boundary and so closes it).
    void fill(int kind, int channel, int slotCount, const std::function<double(int)>& value)
    {
        // The kind is set again on each call, so two fills in one test must pass the same kind to
        // give one consistent set.
        drift.setDataKind(kind);
        // With a 1 s interval and 61 slots the records arrive at 1000, 2000 … 61000 ms, one per
        // slot.
        for (int p = 0; p < slotCount; ++p)
            drift.accumulateDriftRecord(record(channel, value(p)),
                                        static_cast<qint64>(p + 1) * drift.intervalMs());
    }

    DisplayProperties props;
    DriftMeasurement drift;
};

// The writer ends every line with CRLF, so splitting leaves one empty string after the last line,
// which is dropped. The blank third header line stays.
QStringList linesOf(const QByteArray& bytes)
{
    QStringList lines = QString::fromLocal8Bit(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A failed write is recorded as a test failure, but whatever bytes reached the buffer are still
// returned.
QByteArray written(const DriftChartSet& set)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writeDriftChartFile(buffer, set, kProduct, kCreated, kUs).ok());
    return buffer.data();
}

// The set is taken by reference so the failure tests can compare it afterwards and see that
// nothing was changed.
DriftChartFileResult readBytes(const QByteArray& bytes, DriftChartSet& set)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readDriftChartFile(buffer, set);
}

} // namespace

TEST_F(DriftChartDataTest, SixtyOneOneSecondSlotsGiveDriftsAgainstSlotZeroOnAMinutesAxis)
{
    // Colours come from the ColTrace row of the data kind passed to buildDriftCharts, here kind 1.
    props.Drift.ColTrace[1] = {0x00123456U, 0x0000FF00U, 0x00FF0000U};
    drift.setIntervalIndex(0);  // 1 s
    // Starting at time 0 puts slot boundaries at whole multiples of the interval.
    drift.start(0);
    // Only channel 2 gets data, so only set.charts[2] has points; kDriftSlots slots of 1 s give
    // the 61 points checked below.
    fill(1, 2, kDriftSlots, [](int p) { return 100.0 + p; });

    const DriftChartSet set = buildDriftCharts(drift, props.Drift, 1, kUs);
    const DriftChart& chart = set.charts[2];
    EXPECT_EQ(chart.xTitle, "Time (Minutes)");
    EXPECT_EQ(chart.yTitle, "Drift");
    EXPECT_FALSE(chart.isAngularData());
    const QStringList labels{"Vector Length X", "Vector Length Y", "Vector Length Z"};
    for (int t = 0; t < kDriftSeriesCount; ++t) {
        SCOPED_TRACE(t);
        const DriftChartSeries& s = chart.series[t];
        EXPECT_EQ(s.label, labels[t]);
        EXPECT_TRUE(s.visible);
        ASSERT_EQ(s.points.size(), 61U);
        for (int p : {0, 1, 30, 60})
            EXPECT_DOUBLE_EQ(s.points[p].value, (t + 1) * p);
    }
    // Slot times in minutes, two decimals at most because the whole run is 61 s.
    const std::vector<std::pair<int, QString>> rowLabels{{0, "0.0"}, {1, "0.02"}, {2, "0.03"},
                                                         {30, "0.5"}, {45, "0.75"}, {60, "1.0"}};
    // Row p sits at p/60 minutes: 1/60 ≈ 0.0167 is shown as "0.02" and 45/60 as "0.75", with
    // trailing zeros dropped but at least one decimal kept.
    for (const auto& [p, label] : rowLabels)
        EXPECT_EQ(chart.series[0].points[p].rowLabel, label) << p;
    // 0x00BBGGRR split into its components.
    EXPECT_EQ(chart.series[0].red, 0x56);
    EXPECT_EQ(chart.series[0].green, 0x34);
    EXPECT_EQ(chart.series[0].blue, 0x12);
    EXPECT_EQ(chart.series[1].green, 255);
    EXPECT_EQ(chart.series[2].blue, 255);
    // Drifts 0 .. 180 on round steps of 50.
    EXPECT_DOUBLE_EQ(chart.bottom, 0.0);
    EXPECT_DOUBLE_EQ(chart.top, 200.0);

    // Channels without slots: series without points on the default drift range.
    const DriftChart& empty = set.charts[0];
    EXPECT_TRUE(empty.series[0].points.empty());
    EXPECT_EQ(empty.xTitle, "Time (Seconds)");
    EXPECT_DOUBLE_EQ(empty.bottom, -200.0);
    EXPECT_DOUBLE_EQ(empty.top, 200.0);
}

TEST_F(DriftChartDataTest, AngularDataHasTwoSeriesInDegreesAndKeepsTheSevenDigitsOfTheDrift)
{
    // 10 slots of 5 s make a 50 s run, under the 60 s at which the axis switches to minutes.
    drift.setIntervalIndex(1);  // 5 s: 10 slots are 50 s, still seconds
    drift.start(0);
    // Angular B is twice the value, so the vertical series drifts by 0.002 per slot.
    fill(0, 0, 10, [](int p) { return 12.5 + 0.001 * p; });

    const DriftChartSet set = buildDriftCharts(drift, props.Drift, 0, kUs);
    const DriftChart& chart = set.charts[0];
    EXPECT_EQ(chart.series[0].label, "Angular Data (Horizontal)");
    EXPECT_EQ(chart.series[1].label, "Angular Data (Vertical)");
    // Angular data fills only two series; the third has an empty label, is hidden and has no
    // points.
    EXPECT_EQ(chart.series[2].label, "");
    EXPECT_FALSE(chart.series[2].visible);
    EXPECT_TRUE(chart.series[2].points.empty());
    EXPECT_TRUE(chart.isAngularData());
    EXPECT_EQ(chart.unit(), "°");
    EXPECT_EQ(chart.yTitle, "Drift (°)");
    EXPECT_EQ(chart.xTitle, "Time (Seconds)");
    ASSERT_EQ(chart.series[0].points.size(), 10U);
    // Row 3 is at 3 × 5 s = 15 s.
    EXPECT_EQ(chart.series[0].points[3].rowLabel, "15.0");
    // The float difference as a single shows it, not its binary double digits.
    const float diff = drift.means(0, 0, 0)[3] - drift.means(0, 0, 0)[0];
    EXPECT_EQ(charts::valueText(chart.series[0].points[3].value), forms::singleText(diff, QLocale::c()));
    // Only containment is checked here; the exact round steps are covered by the scale table.
    EXPECT_LE(chart.bottom, 0.0);
    EXPECT_GE(chart.top, chart.series[1].points[9].value);
}

// The title is chosen by total seconds: 60 × 1 s stays in seconds and 61 × 1 s goes to minutes.
// The label decimals shrink as the run grows: 33 × 30 s (990 s, 16.5 min) still gets "0.0", while
// 34 × 30 s (1020 s) gets "0".
TEST(DriftTimeAxis, TitleByTotalSecondsAndLabelDecimalsByItsSize)
{
    struct Case {
        int slotCount;
        qint32 interval;
        const char* title;
        const char* mask;
    };
    const Case cases[] = {
        {0, 1000, "Time (Seconds)", "0.0##"},  {9, 1000, "Time (Seconds)", "0.0##"},
        {10, 1000, "Time (Seconds)", "0.0#"},  {60, 1000, "Time (Seconds)", "0.0#"},
        {61, 1000, "Time (Minutes)", "0.0#"},  {20, 5000, "Time (Minutes)", "0.0"},
        {61, 5000, "Time (Minutes)", "0.0"},   {61, 30000, "Time (Minutes)", "0"},
        {33, 30000, "Time (Minutes)", "0.0"},  {34, 30000, "Time (Minutes)", "0"},  {61, 120000, "Time (Minutes)", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slotCount << " x " << c.interval);
        const DriftTimeAxis axis = driftTimeAxis(c.slotCount, c.interval);
        EXPECT_EQ(axis.title, c.title);
        EXPECT_EQ(axis.labelMask, c.mask);
        // Times are divided by 60 exactly when the title says minutes.
        EXPECT_DOUBLE_EQ(axis.divisor, QString::fromLatin1(c.title).contains(QLatin1String("Minutes")) ? 60.0 : 1.0);
    }
}

// A flat range of 0 .. 0 falls back to a default that depends on the kind: ±0.2 for kind 0, ±200
// for kind 1 and ±0.1 for kind 2. A tiny span such as -3e-5 .. 1e-5 is kept as it is.
TEST(DriftChartScale, RoundStepsThatHoldTheDataOrTheDefaultRangeWhenFlat)
{
    struct Case {
        double lo, hi;
        int kind;
        double bottom, top;
    };
    const Case cases[] = {
        {0.0, 180.0, 1, 0.0, 200.0},      {-0.0013, 0.0042, 0, -0.002, 0.006},
        {-7.0, 0.0, 2, -8.0, 0.0},        {0.0, 0.0, 0, -0.2, 0.2},
        {0.0, 0.0, 1, -200.0, 200.0},     {0.0, 0.0, 2, -0.1, 0.1},
        {-3e-5, 1e-5, 0, -3e-5, 1e-5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << " .. " << c.hi);
        const DriftScale s = driftChartScale(c.lo, c.hi, c.kind);
        EXPECT_DOUBLE_EQ(s.bottom, c.bottom);
        EXPECT_DOUBLE_EQ(s.top, c.top);
    }
}

// The time is the row label read back and printed again in the locale's form, so "1234.5" becomes
// "1,234.5". The drift is printed in a form that depends on its size and always ends with a space
// and the unit. A point or series index past the end gives an empty text.
TEST(DriftPointText, TraceTimeAndDriftWithTheFormOfItsSizeAndTheUnitOfAngles)
{
    DriftChart chart;
    chart.series[0].label = QStringLiteral("Vector Length X");
    chart.series[0].points = {{3.25, "0.52"}, {12345.678, "1234.5"}, {10.0, "7"}, {-250.5, "3"}, {1.0, "0.125"}};
    EXPECT_EQ(driftPointText(chart, 0, 0, kUs), "Trace: Vector Length X\nTime: 0.52\nDrift: 3.25 ");
    EXPECT_EQ(driftPointText(chart, 0, 1, kUs), "Trace: Vector Length X\nTime: 1,234.5\nDrift: 12,345.7 ");
    EXPECT_EQ(driftPointText(chart, 0, 2, kUs), "Trace: Vector Length X\nTime: 7\nDrift: 10.0 ");
    EXPECT_EQ(driftPointText(chart, 0, 3, kUs), "Trace: Vector Length X\nTime: 3\nDrift: -250.5 ");
    EXPECT_EQ(driftPointText(chart, 0, 4, kUs), "Trace: Vector Length X\nTime: 0.125\nDrift: 1.0 ");
    EXPECT_EQ(driftPointText(chart, 0, 5, kUs), "");
    EXPECT_EQ(driftPointText(chart, 3, 0, kUs), "");

    // Naming series 1 as angular data is the only change, and the drift gains the degree sign;
    // 0.0001234 is cut to three significant digits.
    chart.series[1].label = QStringLiteral("Angular Data (Vertical)");
    chart.series[1].points = {{0.0001234, "0.0"}};
    EXPECT_EQ(driftPointText(chart, 1, 0, kUs), "Trace: Angular Data (Vertical)\nTime: 0\nDrift: 0.000123 °");

    // A German locale reads the label "0,52" and also prints the drift with a decimal comma.
    DriftChart written;  // with the labels of a German locale
    written.series[2].label = QStringLiteral("Vector Length Z");
    written.series[2].points = {{2.5, "0,52"}};
    EXPECT_EQ(driftPointText(written, 2, 0, QLocale(QLocale::German, QLocale::Germany)),
              "Trace: Vector Length Z\nTime: 0,52\nDrift: 2,5 ");
}

// With minute labels the read-out gives the minutes the label shows, not a
// whole number of them.
TEST_F(DriftChartDataTest, PointTimeIsThatOfItsLabelInMinutes)
{
    // The 1 s interval over kDriftSlots slots makes a run over 60 s, so the labels are in minutes.
    drift.setIntervalIndex(0);
    drift.start(0);
    fill(1, 0, kDriftSlots, [](int p) { return 100.0 + p; });
    const DriftChartSet set = buildDriftCharts(drift, props.Drift, 1, kUs);
    const DriftChart& chart = set.charts[0];
    ASSERT_EQ(chart.xTitle, "Time (Minutes)");
    const std::vector<std::pair<int, QString>> rows{{1, "0.02"}, {30, "0.5"}, {45, "0.75"}, {59, "0.98"}};
    for (const auto& [row, minutes] : rows) {
        SCOPED_TRACE(row);
        ASSERT_EQ(chart.series[0].points[row].rowLabel, minutes);
        EXPECT_TRUE(driftPointText(chart, 0, row, kUs).contains("\nTime: " + minutes + "\n"));
    }
}

// Each bound is checked against the chart's other bound, and an equal value counts as a failure. A
// number is accepted in the locale's form or in the "." form, but not with group separators.
// Out-of-range input such as 1e999 is treated as not a number.
TEST(DriftBoundEdit, ANumberThatKeepsTheTopAboveTheBottomOrWhyNot)
{
    const QString notANumber =
        QStringLiteral("Invalid setting for Vertical Axis.\r\nPlease enter a numeric value.");
    const QString topAboveBottom = QStringLiteral(
        "Invalid setting for Vertical Axis.\r\n\r\nPlease meet the following condition:\r\nY-Axis Top > Y-Axis Bot");
    const QString bottomBelowTop = QStringLiteral(
        "Invalid setting for Vertical Axis.\r\n\r\nPlease meet the following condition:\r\nY-Axis Bot < Y-Axis Top");
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case {
        DriftBound bound;
        const char* typed;
        QLocale locale;
        std::optional<double> value;
        QString message;
    };
    // A top must stay above -10 and a bottom below 20.
    DriftChart chart;
    chart.bottom = -10.0;
    chart.top = 20.0;
    const Case cases[] = {
        {DriftBound::Top, "250.5", kUs, 250.5, {}},
        {DriftBound::Top, " 1,250.5 ", kUs, std::nullopt, notANumber},  // no group separators
        {DriftBound::Top, "12,5", german, 12.5, {}},
        {DriftBound::Top, "12.5", german, 12.5, {}},                    // the "." form as well
        {DriftBound::Bottom, "-20", kUs, -20.0, {}},
        {DriftBound::Bottom, "abc", kUs, std::nullopt, notANumber},
        {DriftBound::Bottom, "", kUs, std::nullopt, notANumber},
        {DriftBound::Top, "1e999", kUs, std::nullopt, notANumber},
        {DriftBound::Top, "-10", kUs, std::nullopt, topAboveBottom},     // equal is not above
        {DriftBound::Top, "-11", kUs, std::nullopt, topAboveBottom},
        {DriftBound::Bottom, "20", kUs, std::nullopt, bottomBelowTop},
        {DriftBound::Bottom, "19.999", kUs, 19.999, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The typed text is taken as Latin-1, which is enough for the ASCII cases here.
        const DriftBoundEdit edit = checkDriftBound(chart, c.bound, QString::fromLatin1(c.typed), c.locale);
        EXPECT_EQ(edit.value, c.value);
        EXPECT_EQ(edit.message, c.message);
    }
}

TEST_F(DriftChartDataTest, FileHasTheHeaderAndPerChartTheTitlesBoundsAndSeriesBlocksLineByLine)
{
    drift.setIntervalIndex(0);
    drift.start(0);
    // Two slots of 100 and 105 give drifts 0 and 5 on X, 0 and 10 on Y and 0 and 15 on Z.
    fill(1, 0, 2, [](int p) { return 100.0 + 5 * p; });
    DriftChartSet set = buildDriftCharts(drift, props.Drift, 1, kUs);
    // A bottom of -0.25 is written as "-.25 ", because printed numbers drop the leading zero.
    set.charts[0].bottom = -0.25;

    const QByteArray bytes = written(set);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    const QStringList lines = linesOf(bytes);
    // 3 header lines, per chart 7 lines and per series 6 lines, plus the points.
    EXPECT_EQ(lines.size(), 3 + kDriftChartCount * (7 + kDriftSeriesCount * 6) + kDriftSeriesCount * 2);

    EXPECT_EQ(lines[0], kProduct + " Drift Chart File, created at:");
    EXPECT_EQ(lines[1], forms::longDate(kCreated.date(), kUs) + ", " + forms::longTime(kCreated.time(), kUs));
    EXPECT_EQ(lines[2], "");
    // After the three titles come the upper bound (15, the Z drift), the bottom and two
    // single-precision numbers. Each series then gives its label, the three colour components with
    // captions, the visible flag, the point count and one "value","label" line per point.
    const QStringList chart0{
        "Channel 1: Drift of Vector Length", "Time (Seconds)", "Drift", " 15 ", "-.25 ", " 30 ", " 60 ",
        "Vector Length X",
        QString(" %1 Col R").arg(props.Drift.ColTrace[1][0] & 0xFF),
        QString(" %1 Col G").arg((props.Drift.ColTrace[1][0] >> 8) & 0xFF),
        QString(" %1 Col B").arg((props.Drift.ColTrace[1][0] >> 16) & 0xFF),
        " 1 Visual Series 1 ", " 2 Datapoints", "\"0\",\"0.0\"", "\"5\",\"1.0\"",
        "Vector Length Y",
    };
    for (int i = 0; i < chart0.size(); ++i)
        EXPECT_EQ(lines[3 + i], chart0[i]) << "line " << 4 + i;
    // 3 header lines + 7 chart lines + two series blocks of 6 + 2 lines + 4 reaches the flag line
    // of the third series.
    EXPECT_EQ(lines[3 + 7 + 2 * (6 + 2) + 4], " 1 Visual Series 3 ");
}

TEST_F(DriftChartDataTest, WhatIsWrittenIsReadBackUnchanged)
{
    drift.setIntervalIndex(0);
    drift.start(0);
    // Both channels use kind 0; channel 5 has only 7 of the 61 slots, so the series of one set
    // differ in length.
    fill(0, 1, kDriftSlots, [](int p) { return 1.0 + 0.0137 * p * p; });
    fill(0, 5, 7, [](int p) { return -3.0 - 0.5 * p; });
    DriftChartSet set = buildDriftCharts(drift, props.Drift, 0, kUs);
    // A title with quotes and a comma must survive the round trip unchanged.
    set.charts[1].title = QStringLiteral("Edited, with \"quotes\" and a comma");
    // The bound is given 15 significant digits, the most a written value keeps.
    set.charts[1].top = 123.456789012345;
    set.charts[7].series[1].visible = false;
    set.charts[7].viewElevation = 12.5F;
    set.charts[7].viewRotation = -0.1F;

    DriftChartSet read;
    // The target starts as a default set, so equality shows that every field was read from the
    // file.
    ASSERT_TRUE(readBytes(written(set), read).ok());
    EXPECT_EQ(read, set);
    EXPECT_TRUE(read.charts[1].isAngularData());
}

TEST_F(DriftChartDataTest, ReaderRefusesBrokenFilesAndLeavesTheSetAsItWas)
{
    drift.setIntervalIndex(0);
    drift.start(0);
    fill(2, 0, 3, [](int p) { return 0.5 * p; });
    const DriftChartSet good = buildDriftCharts(drift, props.Drift, 2, kUs);
    const QStringList lines = linesOf(written(good));
    // Line indices (from 0) in the first series block of chart 0.
    const int visual = 3 + 7 + 4;
    const int count = visual + 1;
    const int firstPoint = count + 1;

    struct Case {
        const char* name;
        std::function<void(QStringList&)> edit;
        DriftChartFileError error;
        int line;
    };
    const std::vector<Case> cases{
        {"header of another file", [](QStringList& l) { l[0] = "ZL604Tools Histogram Chart File, created at:"; },
         DriftChartFileError::BadHeader, 1},
        {"empty file", [](QStringList& l) { l.clear(); }, DriftChartFileError::BadHeader, 1},
        {"no Visual Series", [&](QStringList& l) { l[visual] = " 1 Visible Series 1 "; },
         DriftChartFileError::UnexpectedCaption, visual + 1},
        {"value not a number", [&](QStringList& l) { l[firstPoint] = "\"abc\",\"0.0\""; },
         DriftChartFileError::InvalidData, firstPoint + 1},
        {"three fields", [&](QStringList& l) { l[firstPoint] = "\"0\",\"0.0\",\"1\""; },
         DriftChartFileError::InvalidData, firstPoint + 1},
        {"one field", [&](QStringList& l) { l[firstPoint] = "\"0\""; }, DriftChartFileError::InvalidData,
         firstPoint + 1},
        {"negative point count", [&](QStringList& l) { l[count] = "-3 Datapoints"; },
         DriftChartFileError::InvalidData, count + 1},
        {"fractional point count", [&](QStringList& l) { l[count] = " 2.5 Datapoints"; },
         DriftChartFileError::InvalidData, count + 1},
        {"colour beyond a component", [&](QStringList& l) { l[visual - 3] = " 300 Col R"; },
         DriftChartFileError::InvalidData, visual - 2},
        {"negative colour", [&](QStringList& l) { l[visual - 1] = "-1 Col B"; }, DriftChartFileError::InvalidData,
         visual},
        {"upper bound beyond the double range", [](QStringList& l) { l[3 + 3] = " 1E+999 "; },
         DriftChartFileError::InvalidData, 3 + 3 + 1},
        {"plot value beyond a single", [](QStringList& l) { l[3 + 6] = "-1E+300 "; }, DriftChartFileError::InvalidData,
         3 + 6 + 1},
        {"quote inside a bare field", [&](QStringList& l) { l[firstPoint] = "\"0\",x\"0.0\""; },
         DriftChartFileError::InvalidData, firstPoint + 1},
        {"ends inside the charts", [](QStringList& l) { l = l.mid(0, l.size() - 5); },
         DriftChartFileError::Truncated, 0},
        {"ends after the header", [](QStringList& l) { l = l.mid(0, 1); }, DriftChartFileError::Truncated, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList edited = lines;
        c.edit(edited);
        // An empty list becomes a file of zero bytes rather than a single CRLF.
        const QByteArray bytes = edited.isEmpty() ? QByteArray() : (edited.join("\r\n") + "\r\n").toLocal8Bit();
        DriftChartSet set = good;
        // The title differs from the file's, so a read that changed the set before failing would
        // show up in the comparison below.
        set.charts[0].title = QStringLiteral("kept");
        const DriftChartSet before = set;
        const DriftChartFileResult result = readBytes(bytes, set);
        EXPECT_EQ(result.error, c.error);
        // A line of 0 in the table means the reported line is not checked.
        if (c.line > 0) {
            EXPECT_EQ(result.line, c.line);
        }
        EXPECT_EQ(set, before);
    }
}

TEST_F(DriftChartDataTest, ReaderTakesNumbersByTheirLeadingValueAndAnyNonZeroFlagAsShown)
{
    drift.setIntervalIndex(0);
    drift.start(0);
    fill(1, 0, 2, [](int p) { return 10.0 * p; });
    QStringList lines = linesOf(written(buildDriftCharts(drift, props.Drift, 1, kUs)));
    // Text after a number is ignored, 254.6 rounds to the component 255, a flag of -1 counts as
    // shown, and spaces around quoted fields are dropped.
    lines[3 + 3] = " 17.5 upper bound";
    lines[3 + 7 + 1] = " 254.6 Col R";
    lines[3 + 7 + 4] = "-1 Visual Series 1";
    lines[3 + 7 + 6] = " \"0\" , \"0.0\" ";
    DriftChartSet set;
    ASSERT_TRUE(readBytes((lines.join("\r\n") + "\r\n").toLocal8Bit(), set).ok());
    EXPECT_DOUBLE_EQ(set.charts[0].top, 17.5);
    EXPECT_EQ(set.charts[0].series[0].red, 255);
    EXPECT_TRUE(set.charts[0].series[0].visible);
    EXPECT_EQ(set.charts[0].series[0].points[0].rowLabel, "0.0");
}

TEST(DriftChartFile, SaveLoadMissingAndTheMessagesOfEveryFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath("set.dri");
    DriftChartSet set;
    set.charts[4].title = QStringLiteral("Saved");
    set.charts[4].series[0].points = {{1.5, "0.0"}};
    ASSERT_TRUE(saveDriftChartFile(name, set, kProduct, kCreated, kUs).ok());
    DriftChartSet loaded;
    ASSERT_TRUE(loadDriftChartFile(name, loaded).ok());
    EXPECT_EQ(loaded, set);

    DriftChartSet untouched = set;
    const QString missing = dir.filePath("none.dri");
    // A missing file reports Missing and leaves the target set as it was.
    const DriftChartFileResult gone = loadDriftChartFile(missing, untouched);
    EXPECT_EQ(gone.error, DriftChartFileError::Missing);
    EXPECT_EQ(untouched, set);
    EXPECT_EQ(driftChartFileMessage(gone, missing).text,
              "The selected Drift Chart File does not exist:\r\n" + missing + "\r\n\r\nPlease select an existing file.");

    // The folders in the path do not exist, so the file cannot be opened for writing.
    const DriftChartFileResult unwritable =
        saveDriftChartFile(dir.filePath("no/such/folder/x.dri"), set, kProduct, kCreated, kUs);
    EXPECT_EQ(unwritable.error, DriftChartFileError::WriteFailed);

    const QString f = QStringLiteral("/data/x.dri");
    const std::vector<std::pair<DriftChartFileError, QString>> messages{
        {DriftChartFileError::BadHeader, "The selected Drift Chart File is not valid:\r\n/data/x.dri\r\n\r\nInvalid header."},
        {DriftChartFileError::UnexpectedCaption,
         "An error occured. The Drift Chart File is not valid:\r\n/data/x.dri\r\n\r\nUnexpected item caption."},
        {DriftChartFileError::InvalidData,
         "An error occured. The Drift Chart File is not valid:\r\n/data/x.dri\r\n\r\nInvalid data."},
    };
    for (const auto& [error, text] : messages)
        EXPECT_EQ(driftChartFileMessage(DriftChartFileResult{error, 5, {}}, f).text, text);
    EXPECT_EQ(invalidDriftChartFileNameText(QStringLiteral("/d/a.txt")),
              "No or invalid Drift Chart File selected:\r\n/d/a.txt\r\n\r\nPlease select a valid filename with the suffix "
              "'.dri'.");
    EXPECT_EQ(driftChartOverwriteQuestion(f),
              "The selected Drift Chart File already exists:\r\n/data/x.dri\r\n\r\nDo you want to overwrite the file?");
}

TEST(DriftChartFile, SaveAsTakesTheSuffixInAnyCaseAndNothingElse)
{
    // Only the final suffix counts, in any letter case; a bare ".dri" with no base name and an
    // empty name are refused.
    const std::vector<std::pair<QString, bool>> cases{
        {"/d/run.dri", true},   {"/d/run.DRI", true},  {"/d/run.Dri", true}, {"a.dRi", true},
        {"/d/run.txt", false},  {"/d/run.dri.txt", false}, {"/d/run", false}, {"/d/.dri", false},
        {"", false},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(isValidDriftChartFileName(name), valid) << name.toStdString();
}

/*
 * Drives PacketIntake with hand-made batches through processBatch and checks, per view mode, what
 * it accumulates and which view calls it makes in what order. RecordingViews takes every hand-off,
 * capture and drift included, logs it as a short line and snapshots the intake's state at that
 * moment, since the intake resets an accumulator right after handing it on. A hidden main window
 * drops whole batches. Otherwise status flags and the packet count are updated, out-of-range
 * Channels are counted and skipped, capture runs before the view, and only the shown view's
 * accumulator moves. The fixture's ManualClock supplies the tick the drift sink receives.
 */
#include "core/tickclock.h"
#include "processing/packetintake.h"
#include "processing/refreshrates.h"
#include "properties/displayproperties.h"

#include <gtest/gtest.h>

#include <functional>

#include <QString>
#include <QStringList>

using namespace zl604;

namespace {

// Logs every hand-off in order, and keeps what the views would read at that moment.
class RecordingViews final : public IntakeViews, public CaptureSink, public DriftSink {
public:
    // Starts detached because the fixture builds the views before the intake they read; attach
    // links the two once both exist.
    explicit RecordingViews(const PacketIntake* intake = nullptr) : m_intake(intake) {}
    void attach(const PacketIntake* intake) { m_intake = intake; }

    void textRowUpdate(int c) override
    {
        log << QStringLiteral("text %1").arg(c);
        // With no intake attached, only the log is kept.
        if (m_intake) {
            // At this point textSum already holds means, not sums: the test below reads 24.5 for 0
            // to 49, and the sums are zeroed only after this call returns.
            textMeanAtUpdate = m_intake->textSum()[m_intake->dataKind()][0][c];
            textMeansAtUpdate = m_intake->textSum();
        }
        // Lets a test act from inside the hand-off, in the middle of a batch.
        if (onTextRow)
            onTextRow();
    }
    void clearYtStrip(int c) override { log << QStringLiteral("clear %1").arg(c); }
    void drawYtBlock(int k, int c) override
    {
        log << QStringLiteral("draw %1 %2").arg(k).arg(c);
        if (m_intake)
            lastBlockMean = m_intake->ytMean(k, 0, c);
    }
    void refreshYtStrip(int c) override { log << QStringLiteral("refresh %1").arg(c); }
    void drawHistogram(int t) override
    {
        log << QStringLiteral("histogram %1").arg(t);
        if (m_intake)
            samplesAtDraw = m_intake->noiseSamples(t);
    }
    void refreshNoiseInfo() override { log << QStringLiteral("info"); }
    void show3DAngles(int c, float a, float b) override
    {
        log << QStringLiteral("labels %1").arg(c);
        shownA = a;
        shownB = b;
    }
    void setCubeAngles(int c, float ra, float rb, float rc) override
    {
        log << QStringLiteral("angles %1").arg(c);
        radA = ra;
        radB = rb;
        radC = rc;
    }
    void renderCube(int c, bool overlay) override { log << QStringLiteral("render %1 %2").arg(c).arg(overlay); }
    void captureRecord(const MeasurementRecord& r) override { log << QStringLiteral("capture %1").arg(r.Channel); }
    void accumulateDriftRecord(const MeasurementRecord& r, qint64 now) override
    {
        log << QStringLiteral("drift %1 @%2").arg(r.Channel).arg(now);
    }

    QStringList log;
    std::function<void()> onTextRow;  // what a view does when its row is due
    double textMeanAtUpdate = 0.0;
    PerKindTraceChannel<double> textMeansAtUpdate{};
    YtPoints lastBlockMean{};
    SampleArray samplesAtDraw;
    // radC starts at -1, so the expected 0 shows that setCubeAngles was called.
    float shownA = 0, shownB = 0, radA = 0, radB = 0, radC = -1;

private:
    const PacketIntake* m_intake;
};

// The defaults differ per trace and kind, so each accumulator's figure can be told apart.
MeasurementRecord rec(int channel, float a = 10.0f, float b = 180.0f)
{
    MeasurementRecord r;
    r.Channel = static_cast<qint16>(channel);
    r.AngularDataA = a;
    r.AngularDataB = b;
    r.VectorLengthX = 200000;
    r.VectorLengthY = -150000;
    r.VectorLengthZ = 5;
    r.VectorAngleX = 0.5f;
    r.VectorAngleY = -0.25f;
    r.VectorAngleZ = 3.0f;
    return r;
}

class IntakeTest : public ::testing::Test {
protected:
    // views comes before intake in the member list because the intake takes it at construction;
    // the clock starts at tick 1000.
    IntakeTest() : props(defaultDisplayProperties(QStringLiteral("/opt/zl604"))), intake(props, clock, views)
    {
        views.attach(&intake);
        intake.setCaptureSink(&views);
        intake.setDriftSink(&views);
    }
    void feed(const std::vector<MeasurementRecord>& records) { intake.processBatch(records); }
    void feedRepeated(const MeasurementRecord& r, int n) { feed(std::vector<MeasurementRecord>(n, r)); }
    // Counts the log lines that match exactly.
    int countOf(const QString& entry) const { return static_cast<int>(views.log.count(entry)); }

    DisplayProperties props;
    ManualClock clock{1000};
    RecordingViews views;
    PacketIntake intake;
};

} // namespace

TEST_F(IntakeTest, EmptyBatchAddsNothing)
{
    feed({});
    EXPECT_EQ(intake.measuringPacketCount(), 0.0);
    EXPECT_TRUE(views.log.isEmpty());
}

TEST_F(IntakeTest, HiddenMainWindowDropsRecordsWithoutAnyChange)
{
    // With the main window hidden, nothing counts, not even a system error, a running capture or a
    // running drift.
    intake.switches().mainWindowVisible = false;
    intake.switches().captureRunning = true;
    intake.switches().driftRunning = true;
    MeasurementRecord r = rec(3);
    r.SystemError = 1;
    feedRepeated(r, 60);
    EXPECT_EQ(intake.measuringPacketCount(), 0.0);
    EXPECT_FALSE(intake.takeChannelSeen(3));
    EXPECT_FALSE(intake.takeSystemErrorSeen());
    EXPECT_EQ(intake.textCount(3), 0);
    EXPECT_TRUE(views.log.isEmpty());
}

TEST_F(IntakeTest, StatusFlagsAndPacketCount)
{
    MeasurementRecord bad = rec(2);
    bad.SystemError = 2; // only the value 1 raises the indicator
    feed({rec(0), rec(5), bad});
    // Three records count as 1.5, so the packet count grows by one half per record.
    EXPECT_DOUBLE_EQ(intake.measuringPacketCount(), 1.5);
    EXPECT_TRUE(intake.takeChannelSeen(0));
    EXPECT_FALSE(intake.takeChannelSeen(0)) << "reading clears the flag";
    EXPECT_TRUE(intake.takeChannelSeen(5));
    EXPECT_FALSE(intake.takeChannelSeen(1));
    EXPECT_FALSE(intake.takeSystemErrorSeen());

    MeasurementRecord err = rec(1);
    err.SystemError = 1;
    feed({err});
    EXPECT_TRUE(intake.takeSystemErrorSeen());
    EXPECT_FALSE(intake.takeSystemErrorSeen());
}

TEST_F(IntakeTest, OutOfRangeChannelIsIgnoredAndCounted)
{
    intake.switches().captureRunning = true;
    MeasurementRecord high = rec(8);
    high.SystemError = 1;
    MeasurementRecord negative = rec(-1);
    feed({high, negative, rec(0)});
    // Channels 8 and -1 are counted and skipped before anything else, so the Channel 8 record's
    // error is never raised and only Channel 0 is captured.
    EXPECT_EQ(intake.ignoredRecords(), 2);
    EXPECT_FALSE(intake.takeSystemErrorSeen());
    EXPECT_EQ(views.log, QStringList{"capture 0"});
    EXPECT_EQ(intake.textCount(0), 1);
}

TEST_F(IntakeTest, CaptureComesBeforeTheViewAccumulator)
{
    intake.switches().captureRunning = true;
    intake.setRefreshRateText(1);
    feed({rec(4)});
    // Capture sees each record before the text accumulator hands its row on.
    EXPECT_EQ(views.log, (QStringList{"capture 4", "text 4"}));

    intake.switches().captureRunning = false;
    views.log.clear();
    feed({rec(4)});
    EXPECT_EQ(views.log, QStringList{"text 4"});
}

TEST_F(IntakeTest, TextRowUpdateAfterRefreshCountPerChannel)
{
    intake.setRefreshRateText(refreshRateFor(RefreshList::Text, 0)); // 50
    intake.setDataKind(0);
    // 49 rounds give Channels 2 and 6 one reading each per batch, one short of the refresh count.
    for (int i = 0; i < 49; ++i)
        feed({rec(2, static_cast<float>(i)), rec(6)});
    EXPECT_EQ(countOf("text 2"), 0);
    EXPECT_EQ(countOf("text 6"), 0);

    feed({rec(2, 49.0f)});
    EXPECT_EQ(countOf("text 2"), 1);
    EXPECT_EQ(countOf("text 6"), 0) << "Channel 6 has 49 readings only";
    EXPECT_DOUBLE_EQ(views.textMeanAtUpdate, 24.5) << "mean of 0..49 handed to the view";
    EXPECT_EQ(intake.textCount(2), 0);
    EXPECT_EQ(intake.textSum()[0][0][2], 0.0) << "sums restart after the update";
    // The minimum 0 and maximum 49 from this round are kept after the row update.
    EXPECT_EQ(intake.textMin()[0][0][2], 0.0f);
    EXPECT_EQ(intake.textMax()[0][0][2], 49.0f);

    feed({rec(2, 100.0f)});
    EXPECT_EQ(intake.textMax()[0][0][2], 100.0f) << "min/max run on until reset";
    EXPECT_EQ(intake.textMin()[0][0][2], 0.0f);
}

TEST_F(IntakeTest, TextAccumulatesEveryKindAndResetsMinMax)
{
    intake.setRefreshRateText(1000);
    feed({rec(0)});
    EXPECT_EQ(intake.textMin()[1][0][0], 200000.0f);
    EXPECT_EQ(intake.textMax()[1][1][0], -150000.0f);
    EXPECT_EQ(intake.textMin()[2][2][0], 3.0f);
    EXPECT_EQ(intake.textMax()[0][1][0], 180.0f);

    feed({rec(1)});
    // Resetting one Channel restores its start values and leaves the other Channels alone.
    intake.resetTextMinMax(1);
    EXPECT_EQ(intake.textMin()[1][0][1], 1e9f) << "one Channel's reset";
    EXPECT_EQ(intake.textMin()[1][0][0], 200000.0f) << "the other Channels keep theirs";

    intake.resetTextMinMax();
    // These are the start values per kind after a reset, so any first reading replaces them.
    const float minimum[3] = {400.0f, 1e9f, 4.0f};
    const float maximum[3] = {-1.0f, -1e9f, -4.0f};
    for (int k = 0; k < 3; ++k)
        for (int t = 0; t < 3; ++t)
            for (int c = 0; c < 8; ++c) {
                EXPECT_EQ(intake.textMin()[k][t][c], minimum[k]);
                EXPECT_EQ(intake.textMax()[k][t][c], maximum[k]);
            }
}

TEST_F(IntakeTest, TextMeansOfEveryTraceReachTheView)
{
    intake.setRefreshRateText(2);
    MeasurementRecord first = rec(5, 10.0f, 170.0f);
    MeasurementRecord second = rec(5, 20.0f, 190.0f);
    second.VectorLengthX = 200002;
    second.VectorLengthY = -150004;
    second.VectorLengthZ = 7;
    second.VectorAngleX = 1.5f;
    second.VectorAngleY = 0.25f;
    second.VectorAngleZ = -1.0f;
    feed({first, second});
    ASSERT_EQ(views.log, QStringList{"text 5"});

    const auto& means = views.textMeansAtUpdate;
    // Worked: kind 0 A is (10 + 20) / 2 = 15, kind 1 X is (200000 + 200002) / 2, and kind 2 Y is
    // (-0.25 + 0.25) / 2 = 0 and Z is (3 - 1) / 2 = 1. Angular Data has no third trace, so that
    // mean stays 0.
    const double expected[3][3] = {{15.0, 180.0, 0.0}, {200001.0, -150002.0, 6.0}, {1.0, 0.0, 1.0}};
    for (int k = 0; k < 3; ++k)
        for (int t = 0; t < 3; ++t)
            EXPECT_DOUBLE_EQ(means[k][t][5], expected[k][t]) << "kind " << k << " trace " << t;
    EXPECT_EQ(intake.textMin()[1][2][5], 5.0f);
    EXPECT_EQ(intake.textMax()[2][0][5], 1.5f);
    EXPECT_EQ(intake.textMin()[2][2][5], -1.0f);
    EXPECT_EQ(intake.textMin()[0][2][5], 400.0f) << "Angular Data has no third trace";
    EXPECT_EQ(intake.textMax()[0][2][5], -1.0f);
    EXPECT_EQ(means[0][0][4], 0.0) << "other Channels untouched";
}

TEST_F(IntakeTest, ViewSwitchedDuringABatchTakesTheRestOfIt)
{
    intake.setRefreshRateText(1);
    intake.setRefreshRateYt(1);
    // Switching to Y/t inside the first text hand-off sends Channels 1 and 2 of the same batch to
    // Y/t, while Channel 0 gets no Y/t point.
    views.onTextRow = [this] { intake.setViewMode(ViewMode::PlotYt); };
    feed({rec(0), rec(1), rec(2)});
    EXPECT_EQ(views.log, QStringList{"text 0"});
    EXPECT_EQ(intake.ytIndex(0, 1), 1) << "the next record went to the Y/t view";
    EXPECT_EQ(intake.ytIndex(0, 2), 1);
    EXPECT_EQ(intake.ytIndex(0, 0), 0);
}

TEST_F(IntakeTest, YtBlockAt64ReadingsAndFreshBlockAt65th)
{
    intake.setViewMode(ViewMode::PlotYt);
    intake.setDataKind(0);
    intake.setRefreshRateYt(1);
    // A block holds 64 points, and at refresh 1 each reading is one point, so 63 readings draw
    // nothing.
    for (int i = 0; i < 63; ++i)
        feed({rec(1, static_cast<float>(i))});
    EXPECT_EQ(countOf("draw 0 1"), 0);
    feed({rec(1, 63.0f)});
    // Without overlay the strip is cleared before the block is drawn and refreshed after it.
    EXPECT_EQ(views.log, (QStringList{"clear 1", "draw 0 1", "refresh 1"}));
    EXPECT_EQ(views.lastBlockMean[0], 0.0f);
    EXPECT_EQ(views.lastBlockMean[63], 63.0f);
    EXPECT_EQ(intake.ytIndex(0, 1), 0);
    EXPECT_EQ(intake.ytMean(0, 0, 1)[63], 0.0f) << "block reset after drawing";
    // After drawing, each point's minimum goes back to 400, the start value for kind 0.
    EXPECT_EQ(intake.ytMin(0, 0, 1)[5], 400.0f);

    feed({rec(1, 500.0f)}); // 65th reading opens the fresh block at point 0
    EXPECT_EQ(intake.ytIndex(0, 1), 1);
    EXPECT_EQ(intake.ytMean(0, 0, 1)[0], 500.0f);

    for (int i = 0; i < 63; ++i)
        feed({rec(1)});
    // Readings 65 to 128 fill the second block.
    EXPECT_EQ(countOf("draw 0 1"), 2) << "redrawn again after the 128th reading";
}

TEST_F(IntakeTest, YtPointIsMeanMinMaxOverRefreshCount)
{
    intake.setViewMode(ViewMode::PlotYt);
    intake.setDataKind(1);
    // At refresh 2 each point is the mean, minimum and maximum of two readings: (100 + 300) / 2 =
    // 200.
    intake.setRefreshRateYt(2);
    MeasurementRecord a = rec(0), b = rec(0);
    a.VectorLengthX = 100;
    b.VectorLengthX = 300;
    a.TimeStamp = 11;
    b.TimeStamp = 22;
    feed({a, b});
    EXPECT_EQ(intake.ytMean(1, 0, 0)[0], 200.0f);
    EXPECT_EQ(intake.ytMin(1, 0, 0)[0], 100.0f);
    EXPECT_EQ(intake.ytMax(1, 0, 0)[0], 300.0f);
    EXPECT_EQ(intake.ytTimeStamps(1, 0)[0], 22) << "time stamp of the reading that closed the point";
    EXPECT_EQ(intake.ytIndex(1, 0), 1);

    // The first point took 2 readings, so 125 more leave the block one short of 64 x 2 = 128.
    for (int i = 0; i < 125; ++i)
        feed({a});
    EXPECT_EQ(countOf("draw 1 0"), 0);
    feed({a});
    EXPECT_EQ(countOf("draw 1 0"), 1) << "64 x 2 readings per block";
}

TEST_F(IntakeTest, YtOverlayAndUpdateFlagGateTheDrawing)
{
    intake.setViewMode(ViewMode::PlotYt);
    intake.setRefreshRateYt(1);
    // With overlay on, the strip is not cleared before the draw.
    intake.switches().ytOverlay = true;
    feedRepeated(rec(3), 64);
    EXPECT_EQ(views.log, (QStringList{"draw 0 3", "refresh 3"}));

    views.log.clear();
    // With Update cleared for kind 0 and Channel 3, nothing is drawn, yet the block still starts
    // over.
    props.PlotYt.Update[0][3] = 0;
    feedRepeated(rec(3, 77.0f), 64);
    EXPECT_TRUE(views.log.isEmpty());
    EXPECT_EQ(intake.ytIndex(0, 3), 0);
    EXPECT_EQ(intake.ytMean(0, 0, 3)[10], 0.0f) << "the block is reset even when not drawn";
}

TEST_F(IntakeTest, NoiseSampleScaling)
{
    struct Case {
        int kind;
        float value;
        qint32 sample;
    };
    // Each sample is the value times the kind's scale, rounded to the nearest integer: 0.0003 x
    // 5800 = 1.74 becomes 2.
    const Case cases[] = {
        {2, 0.5f, 1300},     // 0.5 rad x 2600
        {0, 1.25f, 7250},    // 1.25 deg x 5800
        {0, 0.0003f, 2},     // 1.74 rounds to 2
        {2, -0.25f, -650},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh sets, so after one record a set holds the sentinel at [0]
        // and the sample at [1].
        intake.resetNoise();
        intake.setViewMode(ViewMode::Histogram);
        intake.setDataKind(c.kind);
        MeasurementRecord r = rec(0);
        r.AngularDataA = c.value;
        r.VectorAngleX = c.value;
        feed({r});
        ASSERT_EQ(intake.noiseSamples(0).size(), 2u);
        EXPECT_EQ(intake.noiseSamples(0)[1], c.sample) << "kind " << c.kind << " value " << c.value;
    }
    intake.resetNoise();
    intake.setDataKind(1);
    feed({rec(0)});
    EXPECT_EQ(intake.noiseSamples(1)[1], -150000) << "Vector Length is taken unscaled";
}

TEST_F(IntakeTest, NoiseSetsOfRefreshCountSamples)
{
    intake.setViewMode(ViewMode::Histogram);
    intake.setDataKind(1);
    intake.setNoiseChannel(2);
    intake.setRefreshRateNoise(200);
    intake.switches().noiseInfoShown = true;
    props.Histogram.Update[1][2][1] = 0; // trace Y not updated

    // Channel 5 is not the noise Channel and adds nothing. Channel 2's lengths fall from 1000, so
    // each insertion has to keep the set sorted.
    for (int i = 0; i < 199; ++i) {
        MeasurementRecord r = rec(2);
        r.VectorLengthX = 1000 - i;
        feed({r, rec(5)});
    }
    EXPECT_TRUE(views.log.isEmpty()) << "other Channels change nothing";
    // That is 199 samples behind the sentinel.
    EXPECT_EQ(intake.noiseSamples(0).size(), 200u);

    MeasurementRecord last = rec(2);
    last.VectorLengthX = 5000;
    feed({last});
    // The 200th sample closes the sets: traces 0 and 2 are drawn, trace 1 is skipped by its Update
    // flag, and the info grid follows because it is shown.
    EXPECT_EQ(views.log, (QStringList{"histogram 0", "histogram 2", "info"}));
    ASSERT_EQ(views.samplesAtDraw.size(), 201u);
    EXPECT_TRUE(std::is_sorted(views.samplesAtDraw.begin(), views.samplesAtDraw.end()));
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(intake.noiseSamples(t), freshSampleSet()) << "a new set starts with the sentinel";
}

TEST_F(IntakeTest, AngularNoiseUsesTwoTracesOnly)
{
    intake.setViewMode(ViewMode::Histogram);
    intake.setDataKind(0);
    intake.setRefreshRateNoise(200);
    feedRepeated(rec(0), 200);
    // Angular Data draws traces 0 and 1 only, and Channel 0 serves as the noise Channel without
    // being set.
    EXPECT_EQ(views.log, (QStringList{"histogram 0", "histogram 1"}));
}

TEST_F(IntakeTest, DriftGetsRecordsOnlyWhileRunningWithOneTickPerBatch)
{
    intake.setViewMode(ViewMode::PlotDrift);
    // Drift gets nothing until driftRunning is set, even while its view is shown.
    feed({rec(0)});
    EXPECT_TRUE(views.log.isEmpty());

    intake.switches().driftRunning = true;
    clock.set(4242);
    // Both records of one batch carry the same tick, 4242, and the next batch reads the clock
    // again.
    feed({rec(0), rec(1)});
    clock.advance(10);
    feed({rec(2)});
    EXPECT_EQ(views.log, (QStringList{"drift 0 @4242", "drift 1 @4242", "drift 2 @4252"}));
}

TEST_F(IntakeTest, View3DSingleVersusAverage)
{
    intake.setViewMode(ViewMode::View3D);
    intake.setRefreshRate3D(50);
    auto feedRamp = [&] {
        for (int i = 1; i <= 50; ++i)
            feed({rec(4, static_cast<float>(i), 180.0f + static_cast<float>(i))});
    };

    feedRamp();
    // Single mode hands on the 50th reading, with A 50 and B 230. The cube angles are in radians,
    // with B less 180: 230 - 180 = 50 degrees, and the third angle is 0.
    EXPECT_EQ(views.log, (QStringList{"labels 4", "angles 4", "render 4 0"}));
    EXPECT_EQ(views.shownA, 50.0f) << "Single shows the 50th reading";
    EXPECT_EQ(views.shownB, 230.0f);
    EXPECT_FLOAT_EQ(views.radA, 50.0f / 57.29578f);
    EXPECT_FLOAT_EQ(views.radB, 50.0f / 57.29578f);
    EXPECT_EQ(views.radC, 0.0f);
    EXPECT_TRUE(intake.view3DUpdated(4));

    intake.switches().view3DAverage = true;
    // Average mode hands on the means of 1 to 50 (25.5) and 181 to 230 (205.5).
    feedRamp();
    EXPECT_FLOAT_EQ(views.shownA, 25.5f) << "Average shows the mean";
    EXPECT_FLOAT_EQ(views.shownB, 205.5f);
}

TEST_F(IntakeTest, View3DFrameOffSkipsDrawingButRestartsCount)
{
    intake.setViewMode(ViewMode::View3D);
    intake.setRefreshRate3D(50);
    // With Channel 6's frame off, the count still restarts after 50 readings, but nothing is drawn
    // or flagged.
    intake.switches().frame3DOn[6] = false;
    feedRepeated(rec(6), 50);
    EXPECT_TRUE(views.log.isEmpty());
    EXPECT_FALSE(intake.view3DUpdated(6));
    EXPECT_EQ(intake.view3DCount(6), 0);
}

TEST_F(IntakeTest, OnlyTheShownViewAccumulates)
{
    intake.setViewMode(ViewMode::PlotYt);
    feed({rec(0)});
    // In Y/t mode the text accumulator takes nothing.
    EXPECT_EQ(intake.textCount(0), 0);
    EXPECT_EQ(intake.ytIndex(0, 0), 1);
    intake.setViewMode(ViewMode::Text);
    feed({rec(0)});
    EXPECT_EQ(intake.textCount(0), 1);
    EXPECT_EQ(intake.ytIndex(0, 0), 1) << "inactive view keeps its partial state";
    // resetView clears the state an inactive view has kept.
    intake.resetView(ViewMode::PlotYt);
    EXPECT_EQ(intake.ytIndex(0, 0), 0);
}

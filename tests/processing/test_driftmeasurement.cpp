// The drift measurement: running means per slot, the record that reaches a
// boundary, boundaries anchored to the start tick, which Channels the
// completion waits for, the Update flag, reset and stop, and the progress the
// status tick shows (bar values, texts, icon frame).
#include "processing/driftmeasurement.h"
#include "properties/displayproperties.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

using namespace zl604;

namespace {

// Formatting follows this locale, so the progress texts compared below use a dot as the decimal
// separator.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);

// Logs each slot closing that asks for a draw as a (kind, Channel) pair in call order, and counts
// completion notices, so tests can check which closings were drawn and that completion fires once.
class RecordingDriftViews final : public DriftViews {
public:
    void driftSlotCompleted(int kind, int channel) override { closed.emplace_back(kind, channel); }
    void driftMeasurementComplete() override { ++completions; }

    std::vector<std::pair<int, int>> closed;
    int completions = 0;
};

// A record of Channel c whose traces all derive from v: A = v, B = v + 1;
// lengths v, 2v, 3v (integers); angles v / 100, v / 50, v / 25.
MeasurementRecord record(int channel, double v)
{
    MeasurementRecord r;
    r.Channel = static_cast<qint16>(channel);
    r.AngularDataA = static_cast<float>(v);
    r.AngularDataB = static_cast<float>(v + 1.0);
    // The lengths pass through an integer cast, so only whole v give the exact v, 2v and 3v that
    // the cases expect.
    r.VectorLengthX = static_cast<qint32>(v);
    r.VectorLengthY = static_cast<qint32>(2 * v);
    r.VectorLengthZ = static_cast<qint32>(3 * v);
    r.VectorAngleX = static_cast<float>(v / 100.0);
    r.VectorAngleY = static_cast<float>(v / 50.0);
    r.VectorAngleZ = static_cast<float>(v / 25.0);
    return r;
}

class DriftMeasurementTest : public ::testing::Test {
protected:
    // props is declared before drift, so it is built first, since members initialize in
    // declaration order and drift is given props.Drift; the Update test edits props.Drift after
    // this point and expects the change to take effect.
    DriftMeasurementTest() : props(defaultDisplayProperties(QStringLiteral("/tmp"))), drift(props.Drift, &views, kUs) {}

    void feed(int channel, double value, qint64 now) { drift.accumulateDriftRecord(record(channel, value), now); }

    // Channels in `channels` send one record every 100 ms from `from` up to
    // and including `to` (all Channels of one tick share it, as in a batch).
    void stream(std::initializer_list<int> channels, qint64 from, qint64 to, double value = 1.0)
    {
        // The upper bound is inclusive: stream({0, 1}, 0, 60900) runs 610 ticks, so each Channel
        // gets 610 records.
        for (qint64 now = from; now <= to; now += 100)
            for (int c : channels)
                feed(c, value, now);
    }

    DisplayProperties props;
    RecordingDriftViews views;
    DriftMeasurement drift;
};

TEST_F(DriftMeasurementTest, EverySlotHoldsTheMeanOfItsRecordsForEveryTraceOfTheKind)
{
    struct Case {
        int kind;
        std::vector<double> expectedSlot0;  // per trace
        std::vector<double> expectedSlot1;
    };
    // Slot 0 gets 1, 2, 3, 4 and the boundary record 10 (mean 4); slot 1 gets 7.
    const Case cases[] = {
        {0, {4.0, 5.0}, {7.0, 8.0}},
        {1, {4.0, 8.0, 12.0}, {7.0, 14.0, 21.0}},
        {2, {0.04, 0.08, 0.16}, {0.07, 0.14, 0.28}},
    };
    // One measurement serves every case and start(0) begins each one anew; the check of the other
    // kinds below relies on start having cleared the slots that the previous case filled.
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.kind);
        drift.setDataKind(tc.kind);
        drift.start(0);
        for (int i = 1; i <= 4; ++i)
            feed(3, i, 100 * i);
        feed(3, 10, 1000);
        feed(3, 7, 1100);
        // The record at 1000 reached the first boundary and closed slot 0, and the one at 1100 is
        // the first of slot 1, so the index reads 1.
        EXPECT_EQ(drift.slotIndex(tc.kind, 3), 1);
        for (std::size_t t = 0; t < tc.expectedSlot0.size(); ++t) {
            // means(kind, trace, Channel) is indexed by slot; [1] already shows the running mean
            // of the slot still filling, here 7 from its one record, and kind 2 gives 4 / 100 =
            // 0.04 for slot 0.
            EXPECT_NEAR(drift.means(tc.kind, static_cast<int>(t), 3)[0], tc.expectedSlot0[t], 1e-6);
            EXPECT_NEAR(drift.means(tc.kind, static_cast<int>(t), 3)[1], tc.expectedSlot1[t], 1e-6);
        }
        // The other kinds' slots are not touched.
        for (int k = 0; k < kKindCount; ++k)
            if (k != tc.kind) {
                EXPECT_EQ(drift.slotIndex(k, 3), 0);
                EXPECT_EQ(drift.means(k, 0, 3)[0], 0.0F);
            }
    }
}

TEST_F(DriftMeasurementTest, TheRecordReachingTheBoundaryStillBelongsToTheOldSlot)
{
    drift.start(0);
    feed(0, 2, 0);
    feed(0, 4, 999);
    EXPECT_EQ(drift.slotIndex(0, 0), 0);
    EXPECT_TRUE(views.closed.empty());

    // Tick 1000 is start plus the interval, so this record joins slot 0, making (2 + 4 + 6) / 3 =
    // 4, and then closes it; nothing goes to slot 1.
    feed(0, 6, 1000);
    EXPECT_EQ(drift.slotIndex(0, 0), 1);
    EXPECT_FLOAT_EQ(drift.means(0, 0, 0)[0], 4.0F);
    EXPECT_EQ(drift.means(0, 0, 0)[1], 0.0F);
    // slotDue now reads 1000, where the filling slot begins, and slotCount is 0 because no record
    // has joined that slot yet.
    EXPECT_EQ(drift.slotDue(0), 1000);
    EXPECT_EQ(drift.slotCount(0), 0);
    EXPECT_EQ(views.closed, (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST_F(DriftMeasurementTest, BoundariesStayAnchoredToTheStartWhenRecordsComeLate)
{
    drift.start(5000);
    feed(0, 1, 5000);
    // One late batch at 8.5 s: each record closes one overdue slot, and the
    // slot that is then filling still ends at 9 s, not one interval after 8.5 s.
    for (double v : {2.0, 3.0, 4.0, 5.0})
        feed(0, v, 8500);
    // Worked: slot 0 holds 1 and 2 (mean 1.5), slot 1 holds 3 and slot 2 holds 4, closed against
    // the 6, 7 and 8 s boundaries; the fourth record, 5, is below 9 s and stays in slot 3.
    EXPECT_EQ(drift.slotIndex(0, 0), 3);
    EXPECT_EQ(drift.slotDue(0), 8000);
    EXPECT_FLOAT_EQ(drift.means(0, 0, 0)[0], 1.5F);
    EXPECT_FLOAT_EQ(drift.means(0, 0, 0)[1], 3.0F);
    EXPECT_FLOAT_EQ(drift.means(0, 0, 0)[2], 4.0F);
    EXPECT_FLOAT_EQ(drift.means(0, 0, 0)[3], 5.0F);

    feed(0, 6, 8999);
    EXPECT_EQ(drift.slotIndex(0, 0), 3);
    // 9000 closes slot 3 with (5 + 6 + 7) / 3 = 6 and moves slotDue onto 9000, still on the 1 s
    // grid counted from 5000.
    feed(0, 7, 9000);
    EXPECT_EQ(drift.slotIndex(0, 0), 4);
    EXPECT_EQ(drift.slotDue(0), 9000);
    EXPECT_FLOAT_EQ(drift.means(0, 0, 0)[3], 6.0F);
}

TEST_F(DriftMeasurementTest, EachChannelKeepsItsOwnSlotsAndSlotsNotReachedStayZero)
{
    drift.start(0);
    feed(0, 5, 0);
    feed(1, 9, 0);
    // Only Channel 0 reaches the boundary; Channel 1 keeps index 0 and one record in its filling
    // slot.
    feed(0, 5, 1000);
    EXPECT_EQ(drift.slotIndex(0, 0), 1);
    EXPECT_EQ(drift.slotIndex(0, 1), 0);
    EXPECT_EQ(drift.slotCount(1), 1);
    EXPECT_FLOAT_EQ(drift.means(0, 0, 1)[0], 9.0F);
    // The record at 1000 went into slot 0, so every later slot of Channel 0 stays zero.
    for (int p = 1; p < kDriftSlots; ++p)
        EXPECT_EQ(drift.means(0, 0, 0)[p], 0.0F) << p;
    for (int c = 2; c < kChannelCount; ++c)
        EXPECT_EQ(drift.means(0, 0, c)[0], 0.0F) << c;
}

TEST_F(DriftMeasurementTest, SlotsOfAChannelWithoutUpdateCloseWithoutAskingForADraw)
{
    // Update is indexed [kind][Channel]. Clearing it for Channel 2 still lets that Channel's slot
    // advance but asks for no draw, while Channel 4 keeps its flag and is drawn.
    props.Drift.Update[0][2] = 0;
    drift.start(0);
    feed(2, 1, 0);
    feed(2, 1, 1000);
    feed(4, 1, 0);
    feed(4, 1, 1000);
    EXPECT_EQ(drift.slotIndex(0, 2), 1);
    EXPECT_EQ(views.closed, (std::vector<std::pair<int, int>>{{0, 4}}));
}

TEST_F(DriftMeasurementTest, CompletionWaitsForTheChannelsThatAreThere)
{
    struct Case {
        const char* name;
        std::set<int> full;     // Channels sending for the whole measurement
        std::set<int> oneSlot;  // Channels that close one slot, then stop
        bool complete;
    };
    // oneSlot Channels send up to the record at 1000 that closes their first slot, then fall
    // silent. Per the table, such a Channel 2 or 4 holds completion back while a one-slot Channel
    // 3 does not, and a silent Channel 2 among 0 to 7 does not either.
    const Case cases[] = {
        {"Channels 0 and 1", {0, 1}, {}, true},
        {"Channel 0 alone", {0}, {}, false},
        {"Channel 2 closed a slot", {0, 1}, {2}, false},
        {"Channel 3 closed a slot, Channel 2 silent", {0, 1}, {3}, true},
        {"Channels 0 to 3", {0, 1, 2, 3}, {}, true},
        {"Channel 3 missing", {0, 1, 2}, {}, false},
        {"Channel 4 closed a slot", {0, 1, 2, 3}, {4}, false},
        {"Channels 0 to 4", {0, 1, 2, 3, 4}, {}, false},
        {"Channels 0 to 7", {0, 1, 2, 3, 4, 5, 6, 7}, {}, true},
        {"Channels 0 to 7 but 2", {0, 1, 3, 4, 5, 6, 7}, {}, true},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // A fresh views object and measurement per case keep completion counts from adding up
        // across cases.
        RecordingDriftViews v;
        DriftMeasurement m(props.Drift, &v, kUs);
        m.start(0);
        // The 500 ms steps reach 61000, the last boundary at the 1 s interval these tests use.
        for (qint64 now = 0; now <= 61000; now += 500) {
            for (int c = 0; c < kChannelCount; ++c)
                if (tc.full.count(c) || (tc.oneSlot.count(c) && now <= 1000))
                    m.accumulateDriftRecord(record(c, 1), now);
        }
        EXPECT_EQ(m.isComplete(), tc.complete);
        EXPECT_EQ(v.completions, tc.complete ? 1 : 0);
        // A measurement that completes stops running, and one that never completes is still
        // running at the end.
        EXPECT_EQ(m.isRunning(), !tc.complete);
    }
}

TEST_F(DriftMeasurementTest, CompletesAtTheLastBoundaryOnceAndThenTakesNoMoreRecords)
{
    drift.start(0);
    // By 60900 Channel 0 has closed 60 slots, one per second.
    stream({0, 1}, 0, 60900);
    EXPECT_EQ(drift.slotIndex(0, 0), 60);
    EXPECT_EQ(views.completions, 0);

    // 61000 closes Channel 0's last slot, but completion still waits for Channel 1 at the same
    // tick.
    feed(0, 1, 61000);
    EXPECT_EQ(drift.slotIndex(0, 0), kDriftSlotsFull);
    EXPECT_EQ(views.completions, 0);
    feed(1, 1, 61000);
    // Completion is announced once, at the record of the last Channel it needs, and the
    // measurement stops running.
    EXPECT_EQ(views.completions, 1);
    EXPECT_FALSE(drift.isRunning());

    // The rest of the batch and later batches change nothing.
    const DriftSlotMeans before = drift.means(0, 0, 2);
    // Channel 2's record in the same batch arrives after completion and is dropped, and so are the
    // later batches.
    feed(2, 50, 61000);
    stream({0, 1, 2}, 61100, 62000, 50.0);
    EXPECT_EQ(views.completions, 1);
    EXPECT_EQ(drift.means(0, 0, 2), before);
    EXPECT_EQ(drift.slotCount(2), 0);
}

TEST_F(DriftMeasurementTest, FullChannelsKeepTheirSlots)
{
    drift.start(0);
    // Channel 1 never sends, so this measurement does not complete, yet Channel 0's full slots
    // take no further records and ask for no more draws.
    stream({0}, 0, 61000, 3.0);
    EXPECT_EQ(drift.slotIndex(0, 0), kDriftSlotsFull);
    const DriftSlotMeans full = drift.means(0, 0, 0);
    const std::size_t draws = views.closed.size();
    stream({0}, 61100, 70000, 99.0);
    EXPECT_EQ(drift.means(0, 0, 0), full);
    EXPECT_EQ(drift.slotIndex(0, 0), kDriftSlotsFull);
    EXPECT_EQ(views.closed.size(), draws);
}

TEST_F(DriftMeasurementTest, ResetWhileRunningRestartsAtTheNewTickAndKeepsRunning)
{
    drift.setDataKind(2);
    drift.start(0);
    stream({0, 5}, 0, 3000, 4.0);
    // reset zeroes every slot index, count and mean for each Channel, kind and trace, and moves
    // the start and each slotDue to the new tick without stopping the measurement.
    drift.reset(7000);
    EXPECT_TRUE(drift.isRunning());
    EXPECT_EQ(drift.startTick(), 7000);
    for (int c = 0; c < kChannelCount; ++c) {
        EXPECT_EQ(drift.slotDue(c), 7000);
        EXPECT_EQ(drift.slotCount(c), 0);
        for (int k = 0; k < kKindCount; ++k) {
            EXPECT_EQ(drift.slotIndex(k, c), 0);
            for (int t = 0; t < kTraceCount; ++t)
                EXPECT_EQ(drift.means(k, t, c), DriftSlotMeans{});
        }
    }
    // The first boundary after the reset is 7000 + 1000, so 7999 stays in slot 0 and 8000 closes
    // it for kind 2, the kind set above.
    feed(5, 8, 7999);
    EXPECT_EQ(drift.slotIndex(2, 5), 0);
    feed(5, 8, 8000);
    EXPECT_EQ(drift.slotIndex(2, 5), 1);
}

TEST_F(DriftMeasurementTest, AStoppedMeasurementKeepsItsMeansAndIgnoresRecords)
{
    // Records that arrive before any start are ignored.
    feed(0, 1, 0); // never started
    EXPECT_EQ(drift.slotCount(0), 0);

    drift.start(0);
    stream({0}, 0, 2000, 2.0);
    drift.stop();
    EXPECT_FALSE(drift.isRunning());
    const DriftSlotMeans kept = drift.means(0, 0, 0);
    stream({0}, 2100, 5000, 9.0);
    EXPECT_EQ(drift.means(0, 0, 0), kept);
    // The stream up to 2000 closed the slots at 1000 and 2000, so the index stays 2 after stop,
    // and the records from 2100 to 5000 change nothing.
    EXPECT_EQ(drift.slotIndex(0, 0), 2);
    drift.stop(); // a second stop is harmless
    EXPECT_FALSE(drift.isRunning());
}

TEST_F(DriftMeasurementTest, IntervalFollowsTheDurationList)
{
    const std::pair<int, qint32> cases[] = {{0, 1000}, {1, 5000}, {2, 10000}, {3, 30000}, {4, 60000}, {5, 120000}};
    for (const auto& [index, ms] : cases) {
        drift.setIntervalIndex(index);
        EXPECT_EQ(drift.intervalMs(), ms);
        EXPECT_EQ(drift.intervalIndex(), index);
    }
    // An index outside the list gives the 1000 ms interval.
    drift.setIntervalIndex(9);
    EXPECT_EQ(drift.intervalMs(), 1000);

    drift.setIntervalIndex(5);
    drift.start(0);
    // At 120 s the first boundary is 120000, and 119999 is one tick short of it.
    feed(0, 1, 119999);
    EXPECT_EQ(drift.slotIndex(0, 0), 0);
    feed(0, 1, 120000);
    EXPECT_EQ(drift.slotIndex(0, 0), 1);
    EXPECT_EQ(drift.slotDue(0), 120000);
}

TEST_F(DriftMeasurementTest, ProgressBarsAndTexts)
{
    struct Case {
        int intervalIndex;
        qint64 channel0LastRecord;  // -1: Channel 0 sends nothing
        qint64 now;                 // after the start at 5000
        qint16 total;
        const char* totalText;
        qint16 next;
        const char* nextText;
    };
    // The total time is 61 intervals from the start at 5000: 61 s at interval 1000, 305 s at 5000.
    // Worked: at 5250, 0.25 s shows as 0.3 and 60.75 as 60.8, and the total bar of 0.25 / 61 is
    // below one percent, so 0.
    const Case cases[] = {
        {0, -1, 5000, 0, "Drift Measurement Elapsed Time: 0.0 s (Remaining Time: 61.0 s)", 0,
         "Drift Measurement Next Refresh: 1.0 s"},
        {0, -1, 5250, 0, "Drift Measurement Elapsed Time: 0.3 s (Remaining Time: 60.8 s)", 25,
         "Drift Measurement Next Refresh: 0.8 s"},
        {0, 35000, 35500, 50, "Drift Measurement Elapsed Time: 30.5 s (Remaining Time: 30.5 s)", 50,
         "Drift Measurement Next Refresh: 0.5 s"},
        {0, 66000, 66000, 100, "Drift Measurement Elapsed Time: 61.0 s (Remaining Time: 0.0 s)", 0,
         "Drift Measurement Next Refresh: 1.0 s"},
        {1, 10000, 11250, 2, "Drift Measurement Elapsed Time: 6.3 s (Remaining Time: 298.8 s)", 25,
         "Drift Measurement Next Refresh: 3.8 s"},
        // Channel 0 silent: its slot stays the first one, the bar stays full.
        {0, -1, 7500, 4, "Drift Measurement Elapsed Time: 2.5 s (Remaining Time: 58.5 s)", 100,
         "Drift Measurement Next Refresh: -1.5 s"},
        // Left running far beyond its time: the bars stay at their maximum.
        {0, -1, 5000 + 61000 * 400, 100,
         "Drift Measurement Elapsed Time: 24400.0 s (Remaining Time: -24339.0 s)", 100,
         "Drift Measurement Next Refresh: -24399.0 s"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.now);
        // No views object is given; only the returned progress is checked.
        DriftMeasurement m(props.Drift, nullptr, kUs);
        m.setIntervalIndex(tc.intervalIndex);
        m.start(5000);
        // Only Channel 0 moves the slot that the next bar is measured from. Records up to 10000 at
        // 5000 ms move slotDue to 10000, so at 11250 the bar is 1250 / 5000 = 25, with 3.75 s
        // left. A value of -1 makes this loop send nothing.
        for (qint64 t = 5000; t <= tc.channel0LastRecord; t += 100)
            m.accumulateDriftRecord(record(0, 1), t);
        // The bars stop at 100 while the texts go negative: a silent Channel 0 at 7500 is 2500 ms
        // into a 1000 ms slot, which gives 100 and -1.5 s.
        const DriftProgress p = m.statusTick(tc.now, false);
        EXPECT_EQ(p.totalValue, tc.total);
        EXPECT_EQ(p.totalText, QString::fromUtf8(tc.totalText));
        EXPECT_EQ(p.nextValue, tc.next);
        EXPECT_EQ(p.nextText, QString::fromUtf8(tc.nextText));
    }
}

TEST_F(DriftMeasurementTest, IconTurnsOnEachTickUnlessCaptureRunsAndStopsAtFrameZero)
{
    drift.start(0);
    std::vector<int> frames;
    for (int i = 0; i < 9; ++i)
        frames.push_back(drift.statusTick(100 * i, false).iconFrame);
    // Each tick without capture advances the frame by one through eight frames, wrapping from 7 to
    // 0; the first tick after start shows 1.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
    // With capture running (true), the frame holds where it is.
    EXPECT_EQ(drift.statusTick(1000, true).iconFrame, 1);
    EXPECT_EQ(drift.statusTick(1100, true).iconFrame, 1);
    EXPECT_EQ(drift.statusTick(1200, false).iconFrame, 2);
    drift.stop();
    // stop puts the frame back to 0, so the next start again shows frame 1 on its first tick.
    EXPECT_EQ(drift.iconFrame(), 0);
    drift.start(2000);
    EXPECT_EQ(drift.statusTick(2100, false).iconFrame, 1);
}

TEST(DriftIdleProgress, EmptyBarsWithTheirCaptions)
{
    // idleProgress needs no instance and gives the captions with no figures appended.
    const DriftProgress p = DriftMeasurement::idleProgress();
    EXPECT_EQ(p.totalValue, 0);
    EXPECT_EQ(p.nextValue, 0);
    EXPECT_EQ(p.iconFrame, 0);
    EXPECT_EQ(p.totalText, QStringLiteral("Drift Measurement Elapsed Time"));
    EXPECT_EQ(p.nextText, QStringLiteral("Drift Measurement Next Refresh"));
}

} // namespace

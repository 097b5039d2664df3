// The simulated System as the program sees it through the communication
// component: device list, connection events, the record stream with its
// packet numbers, time stamps and signals, the fault injections and the
// threaded stream with its coalesced notifications.
#include "link/simulatedsystem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

using zl604::InconsistencyCounter;
using zl604::KvxZL604Comm;
using zl604::MeasurementRecord;
using zl604::RecordGenerator;
using zl604::SimulatedSystem;
using zl604::kTimeStampWrap;

namespace {

// The default device name as a QString. Most tests connect with it, and OffersConfiguredDevices
// expects GetDevices to return exactly this name while no other names are set.
const QString kName = QString::fromLatin1(SimulatedSystem::kDefaultDeviceName);
// Pi as a float, so the vector angle fields are compared against float bounds of the same type.
constexpr float kPiF = static_cast<float>(std::numbers::pi);

// Fixture in which each test gets a fresh SimulatedSystem with automatic streaming off, so records
// appear only when the test calls pump. The threaded tests further down build their own instance
// outside this fixture, so that automatic streaming stays on.
class SimulatedSystemTest : public ::testing::Test {
protected:
    // Must happen before Connect. While a worker owns the stream, pump returns false, as
    // SwitchingAutoStreamOffStopsTheWorker shows, so pumping tests need the worker off.
    void SetUp() override { sim.setAutoStream(false); }

    // ASSERT inside a void helper only leaves the helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE. The processEvents call delivers the queued ConnectionChanged now,
    // so it cannot reach a spy that the caller creates afterwards.
    void connectSim()
    {
        ASSERT_EQ(sim.Connect(kName), 0);
        QCoreApplication::processEvents();
    }

    // Generates `instants` instants synchronously, then drains the whole queue. The check is
    // EXPECT rather than ASSERT so that whatever was queued is still returned if pump refuses.
    std::vector<MeasurementRecord> pumpAndFetch(int instants)
    {
        EXPECT_TRUE(sim.pump(instants));
        return sim.GetPackets();
    }

    SimulatedSystem sim;
};

// Sample standard deviation with the n-1 divisor. It needs at least two values, because one value
// makes the divisor zero. Example: {1, 3} has mean 2 and squared sum 2, giving sqrt(2/1) ≈ 1.414.
double sampleStdDev(const std::vector<double>& v)
{
    double mean = 0.0;
    for (double x : v)
        mean += x;
    mean /= static_cast<double>(v.size());
    double sq = 0.0;
    for (double x : v)
        sq += (x - mean) * (x - mean);
    return std::sqrt(sq / static_cast<double>(v.size() - 1));
}

// Successive differences of one field of one Channel, unwrapped on a circle of
// `circle` (0 = no circle): they remove the slow movement and leave the noise.
std::vector<double> successiveDiffs(const std::vector<MeasurementRecord>& records, int channel,
                                    double (*field)(const MeasurementRecord&), double circle)
{
    // Collects one difference per record of the Channel after its first. A Channel with n records
    // yields n-1 differences.
    std::vector<double> out;
    const MeasurementRecord* prev = nullptr;
    for (const auto& r : records) {
        if (r.Channel != channel)
            continue;
        if (prev) {
            const double d = field(r) - field(*prev);
            // std::remainder folds each difference into [-circle/2, circle/2]. A step from 359.99
            // to 0.01 degrees on a 360 circle therefore counts as +0.02, not -359.98.
            out.push_back(circle > 0.0 ? std::remainder(d, circle) : d);
        }
        // Points into `records`, which stays unchanged during the loop, so the pointer stays
        // valid.
        prev = &r;
    }
    return out;
}

// Every step between consecutive instants advances the packet number by one and
// the time stamp by `periodUs` on the wrapping circle.
void expectContinuous(const std::vector<MeasurementRecord>& records, int channels, qint64 periodUs)
{
    // The record list must consist of whole instants. Stepping back by `channels` then compares
    // the same Channel in two consecutive instants.
    ASSERT_EQ(records.size() % static_cast<std::size_t>(channels), 0u);
    for (std::size_t i = static_cast<std::size_t>(channels); i < records.size(); ++i) {
        const auto& prev = records[i - static_cast<std::size_t>(channels)];
        const auto& cur = records[i];
        // Both sides are cast to quint32, so the signed wrap from INT_MAX to INT_MIN still counts
        // as +1 under unsigned modulo 2^32 arithmetic.
        EXPECT_EQ(static_cast<quint32>(cur.PacketNumber), static_cast<quint32>(prev.PacketNumber) + 1u) << i;
        // C++ % keeps the sign of a negative difference, so the wrap is added and the result
        // reduced again. Example from the wrap test: 780 - 85898000 = -85897220; adding the wrap
        // and taking % again gives 2000.
        const qint64 delta = ((static_cast<qint64>(cur.TimeStamp) - prev.TimeStamp) % kTimeStampWrap
                              + kTimeStampWrap) % kTimeStampWrap;
        EXPECT_EQ(delta, periodUs) << i;
        // Every stamp must also lie on the circle itself, in [0, kTimeStampWrap).
        EXPECT_GE(cur.TimeStamp, 0) << i;
        EXPECT_LT(cur.TimeStamp, kTimeStampWrap) << i;
    }
}

} // namespace

// --- device list and connection ----------------------------------------------

TEST_F(SimulatedSystemTest, OffersConfiguredDevices)
{
    // With no names configured, the list holds only the default name.
    EXPECT_EQ(sim.GetDevices(), kName);
    sim.setDeviceNames({QStringLiteral("ZL604 #1"), QStringLiteral("ZL604 #2")});
    // Several configured names come back joined by ';' in the order they were given.
    EXPECT_EQ(sim.GetDevices(), QStringLiteral("ZL604 #1;ZL604 #2"));
    EXPECT_EQ(sim.Connect(QStringLiteral("ZL604 #2")), 0);
    EXPECT_EQ(sim.Disconnect(), 0);
    sim.setNoDevices();
    // After setNoDevices the list is an empty string, not the default name.
    EXPECT_EQ(sim.GetDevices(), QString());
}

// One failing Connect scenario. `devices` is the bus contents, `connectedBefore` says whether to
// connect with kName first, and `injectedFailure` is the code for setConnectFailure (0 for none).
// `expected` is the return value of connecting to `connectName`.
struct ConnectFailureCase {
    const char* name;
    QStringList devices;
    bool connectedBefore;
    long injectedFailure;
    QString connectName;
    long expected;
};

class SimulatedSystemConnectFailure : public ::testing::TestWithParam<ConnectFailureCase> {};

// Each failing Connect must return its code, leave the connection state as it was and emit no
// ConnectionChanged, not even a queued one.
TEST_P(SimulatedSystemConnectFailure, ReturnsItsNumberAndChangesNothing)
{
    const ConnectFailureCase& tc = GetParam();
    SimulatedSystem sim;
    sim.setAutoStream(false);
    sim.setDeviceNames(tc.devices);
    if (tc.connectedBefore) {
        ASSERT_EQ(sim.Connect(kName), 0);
    }
    // Delivers the ConnectionChanged of the successful pre-connect before the spy exists. The
    // spy's count then reflects only the failing call.
    QCoreApplication::processEvents();
    // Set only after the pre-connect so that the pre-connect itself succeeds.
    sim.setConnectFailure(tc.injectedFailure);

    QSignalSpy changed(&sim, &KvxZL604Comm::ConnectionChanged);
    EXPECT_EQ(sim.Connect(tc.connectName), tc.expected);
    EXPECT_EQ(sim.Connected(), tc.connectedBefore);
    // Flushes posted events, so a queued signal from the failing call would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 0);
}

// Each instance is named after its `name` field. An unknown name, an empty name and an empty bus
// all give kErrUnknownDevice. The last case shows that an injected code is returned as given, even
// one that is not a predefined constant.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimulatedSystemConnectFailure,
    ::testing::Values(
        ConnectFailureCase{"unknownName", {kName}, false, 0, QStringLiteral("ZL604 Other"),
                           SimulatedSystem::kErrUnknownDevice},
        ConnectFailureCase{"emptyName", {kName}, false, 0, QString(), SimulatedSystem::kErrUnknownDevice},
        ConnectFailureCase{"noDeviceOnBus", {}, false, 0, kName, SimulatedSystem::kErrUnknownDevice},
        ConnectFailureCase{"alreadyConnected", {kName}, true, 0, kName, SimulatedSystem::kErrAlreadyConnected},
        ConnectFailureCase{"injectedUsual", {kName}, false, SimulatedSystem::kErrConnectFailed, kName,
                           SimulatedSystem::kErrConnectFailed},
        ConnectFailureCase{"injectedOwnNumber", {kName}, false, 77, kName, 77}),
    [](const auto& info) { return std::string(info.param.name); });

// The injected failure is not used up by one call; it holds until it is set back to 0.
TEST_F(SimulatedSystemTest, InjectedConnectFailureLastsUntilCleared)
{
    sim.setConnectFailure(SimulatedSystem::kErrConnectFailed);
    EXPECT_EQ(sim.Connect(kName), SimulatedSystem::kErrConnectFailed);
    EXPECT_EQ(sim.Connect(kName), SimulatedSystem::kErrConnectFailed);
    sim.setConnectFailure(0);
    EXPECT_EQ(sim.Connect(kName), 0);
}

// Connected() changes as soon as Connect or Disconnect returns, but ConnectionChanged arrives only
// through the event loop. Its arguments are the new state (1 or 0) and the device name.
TEST_F(SimulatedSystemTest, ConnectAndDisconnectReportTheStateAfterReturning)
{
    QSignalSpy changed(&sim, &KvxZL604Comm::ConnectionChanged);
    ASSERT_EQ(sim.Connect(kName), 0);
    EXPECT_TRUE(sim.Connected());
    EXPECT_EQ(changed.count(), 0);   // never from inside the call
    ASSERT_TRUE(changed.wait(1000));
    EXPECT_EQ(changed.at(0).at(0).value<long>(), 1);
    EXPECT_EQ(changed.at(0).at(1).toString(), kName);

    ASSERT_EQ(sim.Disconnect(), 0);
    EXPECT_FALSE(sim.Connected());
    ASSERT_TRUE(changed.wait(1000));
    EXPECT_EQ(changed.at(1).at(0).value<long>(), 0);
    EXPECT_EQ(changed.at(1).at(1).toString(), kName);

    // A second Disconnect fails with kErrNotConnected and emits nothing, so the count stays at the
    // two signals already seen.
    EXPECT_EQ(sim.Disconnect(), SimulatedSystem::kErrNotConnected);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 2);
}

// --- packet numbers, time stamps, Channels -----------------------------------

struct RateCase {
    // `rate` is instants per second and `firstInstant` is the index of the first generated
    // instant.
    const char* name;
    double rate;
    quint64 firstInstant;
};

class SimulatedSystemRate : public SimulatedSystemTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(SimulatedSystemRate, OneRecordPerChannelPerInstantStampedWithTheInstant)
{
    const RateCase& tc = GetParam();
    sim.setRate(tc.rate);
    sim.setFirstInstant(tc.firstInstant);
    ASSERT_NO_FATAL_FAILURE(connectSim());
    constexpr int kInstants = 50;
    const auto records = pumpAndFetch(kInstants);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(kInstants * 8));
    for (std::size_t i = 0; i < records.size(); ++i) {
        // With the default Channel setting there are eight records per instant, so i / 8 is the
        // instant offset.
        const quint64 instant = tc.firstInstant + i / 8;
        // The expected stamp is floor(instant × 1e6 / rate) microseconds, reduced onto the wrap.
        // For rate 3000, instants 7, 8 and 9 give 2333, 2666 and 3000, so steps alternate between
        // 333 and 334 us instead of letting rounding accumulate.
        const auto expectedTime = static_cast<qint64>(std::floor(static_cast<double>(instant) * 1e6 / tc.rate));
        EXPECT_EQ(records[i].Channel, static_cast<qint16>(i % 8)) << i;
        // The packet number is the instant index truncated to 32 bits.
        EXPECT_EQ(records[i].PacketNumber, static_cast<qint32>(instant)) << i;
        EXPECT_EQ(records[i].TimeStamp, static_cast<qint32>(expectedTime % kTimeStampWrap)) << i;
        EXPECT_EQ(records[i].SystemError, 0) << i;
    }
    EXPECT_EQ(sim.PacketNumberInconsistencies(), 0);
    EXPECT_EQ(sim.TimeStampInconsistencies(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SimulatedSystemRate,
                         ::testing::Values(RateCase{"default500", 500.0, 0},
                                           RateCase{"rate1000Later", 1000.0, 1000},
                                           RateCase{"fractionalPeriod", 3000.0, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// After three instants at 500 per second the last stamp is 4000. At 1000 per second the stream
// goes on from there to 5000 and 6000. Recomputing instant × 1e6 / rate would give 3000 for
// instant 3, which is a step back.
TEST_F(SimulatedSystemTest, RateChangeContinuesTheTimeAxis)
{
    ASSERT_NO_FATAL_FAILURE(connectSim());
    auto records = pumpAndFetch(3);   // 0, 2000, 4000 us
    sim.setRate(1000.0);
    const auto faster = pumpAndFetch(2);
    records.insert(records.end(), faster.begin(), faster.end());
    ASSERT_EQ(records.size(), 40u);
    EXPECT_EQ(records[2 * 8].TimeStamp, 4000);
    EXPECT_EQ(records[3 * 8].TimeStamp, 5000);
    EXPECT_EQ(records[4 * 8].TimeStamp, 6000);
    EXPECT_EQ(sim.TimeStampInconsistencies(), 0);
}

TEST_F(SimulatedSystemTest, TimeStampWrapsWithoutInconsistency)
{
    // 500 instants per second: 2000 us per instant, the wrap falls between
    // instants 42949 (85 898 000 us) and 42950 (85 900 000 - 85 899 220 = 780).
    sim.setFirstInstant(42945);
    ASSERT_NO_FATAL_FAILURE(connectSim());
    const auto records = pumpAndFetch(10);
    ASSERT_EQ(records.size(), 80u);
    EXPECT_EQ(records[4 * 8].TimeStamp, 85898000);
    EXPECT_EQ(records[5 * 8].TimeStamp, 780);
    // The step across the wrap passes the continuity check as an ordinary 2000 us period.
    expectContinuous(records, 8, 2000);
    EXPECT_EQ(sim.TimeStampInconsistencies(), 0);
}

TEST_F(SimulatedSystemTest, PacketNumberWrapsWithoutInconsistency)
{
    // 0xFFFFFFFD is 2^32 - 3, which reads as -3 in a qint32. The fourth instant therefore carries
    // packet number 0.
    sim.setFirstInstant(0xFFFFFFFDull);
    ASSERT_NO_FATAL_FAILURE(connectSim());
    const auto records = pumpAndFetch(6);
    ASSERT_EQ(records.size(), 48u);
    EXPECT_EQ(records[0].PacketNumber, -3);
    EXPECT_EQ(records[3 * 8].PacketNumber, 0);
    expectContinuous(records, 8, 2000);
    EXPECT_EQ(sim.PacketNumberInconsistencies(), 0);
}

struct ChannelsCase {
    // `code` is the value passed to setChannelsProcessing and `channels` is the number of Channels
    // expected per instant.
    int code;
    int channels;
};

class SimulatedSystemChannels : public SimulatedSystemTest, public ::testing::WithParamInterface<ChannelsCase> {};

TEST_P(SimulatedSystemChannels, ChannelsProcessingLimitsTheChannels)
{
    // One instant is first pumped at full width so the change takes effect mid-stream. The later
    // packet numbers therefore start at 1.
    ASSERT_NO_FATAL_FAILURE(connectSim());
    (void)pumpAndFetch(1);
    sim.setChannelsProcessing(GetParam().code);
    const auto records = pumpAndFetch(3);
    const int n = GetParam().channels;
    ASSERT_EQ(records.size(), static_cast<std::size_t>(3 * n));
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].Channel, static_cast<qint16>(i % static_cast<std::size_t>(n))) << i;
        EXPECT_EQ(records[i].PacketNumber, static_cast<qint32>(1 + i / static_cast<std::size_t>(n))) << i;
    }
}

// Codes 0, 1 and 2 give 2, 4 and 8 Channels; code 5, outside those three, is expected to give 8 as
// well.
INSTANTIATE_TEST_SUITE_P(Cases, SimulatedSystemChannels,
                         ::testing::Values(ChannelsCase{0, 2}, ChannelsCase{1, 4}, ChannelsCase{2, 8},
                                           ChannelsCase{5, 8}));

// --- signals -----------------------------------------------------------------

TEST_F(SimulatedSystemTest, MeasurementValuesLieInTheirRanges)
{
    ASSERT_NO_FATAL_FAILURE(connectSim());
    // 500 instants at the default 500 per second cover one second of stream time. AngularDataA
    // drifts by only a few degrees per minute, as a later test checks, so the drift stays well
    // inside the 0.5 degree tolerance of the means below.
    const auto records = pumpAndFetch(500);
    std::map<int, double> sumA;
    for (const auto& r : records) {
        EXPECT_GE(r.AngularDataA, 0.0f);
        EXPECT_LT(r.AngularDataA, 360.0f);
        EXPECT_NEAR(r.AngularDataB, 180.0f, 1.0f);
        for (qint32 vl : {r.VectorLengthX, r.VectorLengthY, r.VectorLengthZ}) {
            EXPECT_GE(vl, 140000);
            EXPECT_LE(vl, 260000);
        }
        for (float va : {r.VectorAngleX, r.VectorAngleY, r.VectorAngleZ}) {
            EXPECT_GE(va, -kPiF);
            EXPECT_LE(va, kPiF);
        }
        EXPECT_EQ(r.SystemError, 0);
        sumA[r.Channel] += r.AngularDataA;
    }
    // Each Channel sits at its own heading, 30 degrees apart and clear of the
    // 0/360 wrap so that a mean over a block stays meaningful.
    for (int c = 0; c < 8; ++c)
        EXPECT_NEAR(sumA[c] / 500.0, 15.0 + 30.0 * c, 0.5) << c;
}

TEST_F(SimulatedSystemTest, MeasurementNoiseIsThatOfAQuietSensor)
{
    ASSERT_NO_FATAL_FAILURE(connectSim());
    // 1000 instants give 999 differences per Channel. The expected single-sample noise is 0.005
    // degrees, 30 length counts and 0.001 rad, each allowed about 20 to 30 percent deviation.
    const auto records = pumpAndFetch(1000);
    // Differences of independent samples carry sqrt(2) times the noise.
    for (int c = 0; c < 8; ++c) {
        // The circle is 360 for the heading in degrees, 0 for the vector length, which does not
        // wrap, and 2π for the vector angle in radians.
        const double a = sampleStdDev(successiveDiffs(records, c, [](const MeasurementRecord& r) {
            return static_cast<double>(r.AngularDataA); }, 360.0));
        const double vl = sampleStdDev(successiveDiffs(records, c, [](const MeasurementRecord& r) {
            return static_cast<double>(r.VectorLengthY); }, 0.0));
        const double va = sampleStdDev(successiveDiffs(records, c, [](const MeasurementRecord& r) {
            return static_cast<double>(r.VectorAngleZ); }, 2.0 * std::numbers::pi));
        EXPECT_NEAR(a, 0.005 * std::sqrt(2.0), 0.0015) << c;
        EXPECT_NEAR(vl, 30.0 * std::sqrt(2.0), 6.0) << c;
        EXPECT_NEAR(va, 0.001 * std::sqrt(2.0), 0.0003) << c;
    }
}

TEST_F(SimulatedSystemTest, AngularDataTurnsAFewDegreesPerMinute)
{
    // At 10 instants per second, 600 instants span one minute of stream time.
    sim.setRate(10.0);   // one minute in 600 instants
    ASSERT_NO_FATAL_FAILURE(connectSim());
    const auto records = pumpAndFetch(600);
    double first = 0.0;
    double last = 0.0;
    // Averages the first ten and the last ten instants of Channel 1 so the noise cancels. Offset
    // +1 selects Channel 1, whose heading near 45 degrees stays clear of the 0/360 wrap, so a
    // plain difference is valid.
    for (std::size_t i = 0; i < 10; ++i) {
        first += records[i * 8 + 1].AngularDataA;
        last += records[records.size() - 8 * (i + 1) + 1].AngularDataA;
    }
    const double turned = (last - first) / 10.0;
    EXPECT_GT(turned, 1.0);
    EXPECT_LT(turned, 5.0);
}

TEST_F(SimulatedSystemTest, SameSeedSameStreamOtherSeedOtherNoise)
{
    // Builds a separate instance per seed, so the two runs with seed 7 share no generator state.
    auto streamOf = [](quint32 seed) {
        SimulatedSystem s;
        s.setAutoStream(false);
        s.setSeed(seed);
        EXPECT_EQ(s.Connect(kName), 0);
        EXPECT_TRUE(s.pump(20));
        return s.GetPackets();
    };
    const auto a = streamOf(7);
    const auto b = streamOf(7);
    const auto c = streamOf(8);
    ASSERT_EQ(a.size(), 160u);
    ASSERT_EQ(b.size(), a.size());
    ASSERT_EQ(c.size(), a.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(MeasurementRecord)), 0);
    // Another seed must change at least one byte of the 160 records.
    EXPECT_NE(std::memcmp(a.data(), c.data(), a.size() * sizeof(MeasurementRecord)), 0);
}

// System Mode test patterns: noise-free, identical on every Channel and trace.
struct Level {
    // `angle` is in degrees and is compared with AngularDataA and AngularDataB. `length` is
    // compared with the three vector lengths and `phase` with the three vector angles.
    double angle;
    double length;
    double phase;
};

namespace {
constexpr Level kLow{RecordGenerator::kTestAngleMin, RecordGenerator::kTestLengthMin, RecordGenerator::kTestPhaseMin};
constexpr Level kHigh{RecordGenerator::kTestAngleMax, RecordGenerator::kTestLengthMax, RecordGenerator::kTestPhaseMax};

// Linear interpolation from kLow (f = 0) to kHigh (f = 1), applied to all three fields alike.
Level between(double f)
{
    return {kLow.angle + f * (kHigh.angle - kLow.angle), kLow.length + f * (kHigh.length - kLow.length),
            kLow.phase + f * (kHigh.phase - kLow.phase)};
}
std::function<Level(int)> constant(Level level)
{
    return [level](int) { return level; };
}
// The first half of each period is low and the second half high. For period 32, instants 0 to 15
// are low, 16 to 31 high, and 32 starts low again.
std::function<Level(int)> rectangle(int period)
{
    return [period](int i) { return (i % period) < period / 2 ? kLow : kHigh; };
}
// Dividing by period - 1 makes the last instant of each period reach kHigh exactly. For period 64,
// instant 63 gives f = 1.0 and instant 64 drops back to 0. Period must be greater than 1.
std::function<Level(int)> ramp(int period)
{
    return [period](int i) { return between(static_cast<double>(i % period) / (period - 1)); };
}
} // namespace

// `mode` goes to setSystemMode, `instants` is how many instants to pump, and `expected` maps an
// instant index to the Level every record of that instant must show.
struct PatternCase {
    const char* name;
    int mode;
    int instants;
    std::function<Level(int instant)> expected;
};

class SimulatedSystemPattern : public SimulatedSystemTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(SimulatedSystemPattern, FollowsThePattern)
{
    const PatternCase& tc = GetParam();
    sim.setSystemMode(tc.mode);
    ASSERT_NO_FATAL_FAILURE(connectSim());
    const auto records = pumpAndFetch(tc.instants);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(tc.instants * 8));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        const Level want = tc.expected(static_cast<int>(i / 8));
        // ASSERT stops at the first mismatch, so a wrong pattern reports once instead of for
        // thousands of records. The integer lengths get a 0.5 tolerance.
        ASSERT_NEAR(r.AngularDataA, want.angle, 1e-3) << i;
        ASSERT_NEAR(r.AngularDataB, want.angle, 1e-3) << i;
        for (qint32 vl : {r.VectorLengthX, r.VectorLengthY, r.VectorLengthZ})
            ASSERT_NEAR(vl, want.length, 0.5) << i;
        for (float va : {r.VectorAngleX, r.VectorAngleY, r.VectorAngleZ})
            ASSERT_NEAR(va, want.phase, 1e-6) << i;
    }
}

// Modes 1 to 9 in order. Each pumped length covers at least one full period and reaches the next:
// rect3 pumps 4100 instants for two 2048 periods, and ramp3 pumps 4100 instants for one 4096
// period. The mid level is 180 degrees, length 0x400000 and phase 0.
INSTANTIATE_TEST_SUITE_P(Cases, SimulatedSystemPattern,
                         ::testing::Values(PatternCase{"min", 1, 10, constant(kLow)},
                                           PatternCase{"mid", 2, 10, constant({180.0, 0x400000, 0.0})},
                                           PatternCase{"max", 3, 10, constant(kHigh)},
                                           PatternCase{"rect1", 4, 80, rectangle(32)},
                                           PatternCase{"rect2", 5, 600, rectangle(256)},
                                           PatternCase{"rect3", 6, 4100, rectangle(2048)},
                                           PatternCase{"ramp1", 7, 130, ramp(64)},
                                           PatternCase{"ramp2", 8, 1030, ramp(512)},
                                           PatternCase{"ramp3", 9, 4100, ramp(4096)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatedSystemTest, NormalModeReturnsAfterATestMode)
{
    sim.setSystemMode(3);
    ASSERT_NO_FATAL_FAILURE(connectSim());
    (void)pumpAndFetch(2);
    // Mode 0 brings back the normal stream. Comparing records 0 and 8, which are Channel 0 of two
    // consecutive instants, shows that the noise is active again.
    sim.setSystemMode(0);
    const auto records = pumpAndFetch(2);
    EXPECT_LT(records[0].VectorLengthX, 300000);
    EXPECT_NE(records[0].VectorLengthX, records[8].VectorLengthX);   // noise is back
}

// --- inconsistencies and injected faults --------------------------------------

TEST(InconsistencyCounterRules, PacketNumberFollows)
{
    // Only an advance of exactly one follows, including the signed wrap from INT_MAX to INT_MIN.
    // Equal numbers, a skip or a step back do not.
    struct Case { qint32 previous, current; bool follows; };
    const Case cases[] = {
        {5, 6, true}, {5, 5, false}, {5, 8, false}, {6, 5, false},
        {-1, 0, true}, {INT_MAX, INT_MIN, true}, {INT_MIN, INT_MAX, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InconsistencyCounter::packetNumberFollows(c.previous, c.current), c.follows)
            << c.previous << " -> " << c.current;
}

TEST(InconsistencyCounterRules, TimeStampFollows)
{
    constexpr qint32 half = kTimeStampWrap / 2;
    struct Case { qint32 previous, current; bool follows; };
    // A time stamp follows when its forward distance on the wrap circle is greater than 0 and at
    // most half the circle. 780 to 85898000 is forward by more than half, so it reads as a step
    // back; half + 1 fails for the same reason.
    const Case cases[] = {
        {0, 2000, true}, {2000, 2000, false}, {2000, 1000, false},
        {85898000, 780, true}, {kTimeStampWrap - 1, 0, true}, {780, 85898000, false},
        {0, half, true}, {0, half + 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InconsistencyCounter::timeStampFollows(c.previous, c.current), c.follows)
            << c.previous << " -> " << c.current;
}

class SimulatedSystemInconsistency : public SimulatedSystemTest,
                                     public ::testing::WithParamInterface<ChannelsCase> {};

TEST_P(SimulatedSystemInconsistency, EachInjectedFaultCountsOncePerChannel)
{
    // `n` is the Channel count, so each injected fault must be counted exactly n times, once per
    // Channel.
    const long n = GetParam().channels;
    sim.setChannelsProcessing(GetParam().code);
    ASSERT_NO_FATAL_FAILURE(connectSim());
    (void)pumpAndFetch(3);

    sim.injectPacketNumberSkip(3);
    const auto skipped = pumpAndFetch(3);
    // Instants 0 to 2 are already out, so the next regular number is 3; a skip of 3 lands on 6.
    EXPECT_EQ(skipped.front().PacketNumber, 3 + 3);
    EXPECT_EQ(sim.PacketNumberInconsistencies(), n);
    EXPECT_EQ(sim.TimeStampInconsistencies(), 0);

    sim.injectTimeStampJumpBack();
    const auto jumped = pumpAndFetch(3);
    // One period on, then the clock's step back, on the wrapping circle.
    const qint64 back = static_cast<qint64>(skipped.back().TimeStamp) + 2000 - RecordGenerator::kTimeStampJumpBackUs;
    EXPECT_EQ(jumped.front().TimeStamp, (back + kTimeStampWrap) % kTimeStampWrap);
    EXPECT_EQ(sim.TimeStampInconsistencies(), n);
    EXPECT_EQ(sim.PacketNumberInconsistencies(), n);

    // The counters can be set back. Clean instants afterwards must not count the earlier faults
    // again.
    sim.setTimeStampInconsistencies(0);
    sim.setPacketNumberInconsistencies(0);
    EXPECT_EQ(sim.TimeStampInconsistencies(), 0);
    EXPECT_EQ(sim.PacketNumberInconsistencies(), 0);
    (void)pumpAndFetch(3);
    EXPECT_EQ(sim.TimeStampInconsistencies(), 0);
    EXPECT_EQ(sim.PacketNumberInconsistencies(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SimulatedSystemInconsistency,
                         ::testing::Values(ChannelsCase{0, 2}, ChannelsCase{2, 8}));

TEST_F(SimulatedSystemTest, FirstRecordsAfterReconnectOnlyPrime)
{
    ASSERT_NO_FATAL_FAILURE(connectSim());
    (void)pumpAndFetch(3);
    ASSERT_EQ(sim.Disconnect(), 0);
    // The checker must treat the first record per Channel after reconnecting as a new start. The
    // jump from packet number 2 to 5000 is therefore not an inconsistency.
    sim.setFirstInstant(5000);   // the stream resumes far away from where it was
    ASSERT_NO_FATAL_FAILURE(connectSim());
    const auto records = pumpAndFetch(3);
    EXPECT_EQ(records.front().PacketNumber, 5000);
    EXPECT_EQ(sim.PacketNumberInconsistencies(), 0);
    EXPECT_EQ(sim.TimeStampInconsistencies(), 0);
}

TEST_F(SimulatedSystemTest, SystemErrorMarksTheNextInstants)
{
    ASSERT_NO_FATAL_FAILURE(connectSim());
    // Flags the next two instants, which at eight Channels are records 0 to 15.
    sim.injectSystemError(2);
    const auto records = pumpAndFetch(4);
    ASSERT_EQ(records.size(), 32u);
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].SystemError, i < 16 ? 1 : 0) << i;
}

TEST_F(SimulatedSystemTest, BadChannelRecordIsDeliveredButNotCounted)
{
    ASSERT_NO_FATAL_FAILURE(connectSim());
    (void)pumpAndFetch(1);
    sim.injectBadChannel();
    const auto records = pumpAndFetch(2);
    // 17 records: the eight of instant 1, one record from Channel kBadChannel carrying packet
    // number 1, then the eight of instant 2. The stray record is delivered but is not fed into the
    // counters.
    ASSERT_EQ(records.size(), 17u);
    EXPECT_EQ(records[8].Channel, RecordGenerator::kBadChannel);
    EXPECT_EQ(records[8].PacketNumber, 1);
    for (std::size_t i = 9; i < records.size(); ++i)
        EXPECT_EQ(records[i].Channel, static_cast<qint16>(i - 9)) << i;
    EXPECT_EQ(sim.PacketNumberInconsistencies(), 0);
    EXPECT_EQ(sim.TimeStampInconsistencies(), 0);
}

// --- hand-over to the owner thread ----------------------------------------------

TEST_F(SimulatedSystemTest, PacketsReceivedIsQueuedAndCoalesced)
{
    ASSERT_NO_FATAL_FAILURE(connectSim());
    QSignalSpy received(&sim, &KvxZL604Comm::PacketsReceived);
    // Three pumps before the event loop runs post a single PacketsReceived. Its argument is the
    // total queued, 3 × 8 = 24.
    ASSERT_TRUE(sim.pump(1));
    ASSERT_TRUE(sim.pump(1));
    ASSERT_TRUE(sim.pump(1));
    EXPECT_EQ(received.count(), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.at(0).at(0).toInt(), 24);
    EXPECT_EQ(sim.GetPackets().size(), 24u);

    // Once the earlier notification has been handled, a new pump posts a fresh one carrying only
    // its own 8 records.
    ASSERT_TRUE(sim.pump(1));
    QCoreApplication::processEvents();
    ASSERT_EQ(received.count(), 2);
    EXPECT_EQ(received.at(1).at(0).toInt(), 8);
}

TEST_F(SimulatedSystemTest, QueueOverflowDropsCountsAndReports)
{
    // Room for 20 records. Pumping 5 instants produces 40, so the first 20 are kept (all of
    // instants 0 and 1 and four of instant 2) and 20 are dropped.
    sim.setQueueCapacity(20);
    ASSERT_NO_FATAL_FAILURE(connectSim());
    QSignalSpy received(&sim, &KvxZL604Comm::PacketsReceived);
    QSignalSpy dropped(&sim, &KvxZL604Comm::RecordsDropped);
    ASSERT_TRUE(sim.pump(5));   // 40 records for 20 places
    QCoreApplication::processEvents();
    EXPECT_EQ(sim.DroppedRecords(), 20);
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).value<qint64>(), 20);
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.at(0).at(0).toInt(), 20);

    const auto records = sim.GetPackets();
    ASSERT_EQ(records.size(), 20u);
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].Channel, static_cast<qint16>(i % 8)) << i;
        // The kept records are the oldest, so i / 8 reproduces their instant numbers 0, 1 and 2.
        EXPECT_EQ(records[i].PacketNumber, static_cast<qint32>(i / 8)) << i;
    }
    // Losing records to a full queue is not a fault of the transmission.
    EXPECT_EQ(sim.PacketNumberInconsistencies(), 0);

    // After the drain there is room again. The drop total stays at 20 and no second RecordsDropped
    // is emitted.
    ASSERT_TRUE(sim.pump(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(sim.GetPackets().size(), 8u);
    EXPECT_EQ(sim.DroppedRecords(), 20);
    EXPECT_EQ(dropped.count(), 1);
}

// --- requests that fail -------------------------------------------------------------

struct OperationCase {
    const char* name;
    // `call` issues one request. `source` is the expected first argument of CommunicationError,
    // and `connectedError` is the expected second argument while connected.
    std::function<void(SimulatedSystem&)> call;
    long source;
    long connectedError;  // 0: answered while connected
};

class SimulatedSystemOperation : public SimulatedSystemTest,
                                 public ::testing::WithParamInterface<OperationCase> {};

TEST_P(SimulatedSystemOperation, FailsLaterWithItsSource)
{
    const OperationCase& tc = GetParam();
    QSignalSpy errors(&sim, &KvxZL604Comm::CommunicationError);
    // Each request runs twice: disconnected, where it must fail with kErrNotConnected, and then
    // connected, where it must give `connectedError`. In both cases the answer arrives only
    // through the event loop.
    for (bool connected : {false, true}) {
        if (connected) {
            ASSERT_NO_FATAL_FAILURE(connectSim());
        }
        // Clears the first round's signal so the connected round is judged on its own.
        errors.clear();
        tc.call(sim);
        EXPECT_EQ(errors.count(), 0);   // answers never come from inside the request
        QCoreApplication::processEvents();
        const long expected = connected ? tc.connectedError : SimulatedSystem::kErrNotConnected;
        if (expected == 0) {
            EXPECT_EQ(errors.count(), 0);
            continue;
        }
        ASSERT_EQ(errors.count(), 1);
        EXPECT_EQ(errors.at(0).at(0).value<long>(), tc.source);
        EXPECT_EQ(errors.at(0).at(1).value<long>(), expected);
    }
}

// Expected sources: read 100; Channel writes are Channel + 1, so 1 to 8; generic write 9; load
// 101; save 102; auto tune 200. An out-of-range Channel reports source 0 with kErrInvalidChannel.
// Slot 10 loads but 11 does not, slot 1 saves but -1 does not, and tuning mode 5 is refused with
// SimulatedTuning's code.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimulatedSystemOperation,
    ::testing::Values(
        OperationCase{"read", [](SimulatedSystem& s) { s.SettingsRead(); }, 100, 0},
        OperationCase{"channelWrite0", [](SimulatedSystem& s) { s.SettingsChannelWrite(0, {}); }, 1, 0},
        OperationCase{"channelWrite7", [](SimulatedSystem& s) { s.SettingsChannelWrite(7, {}); }, 8, 0},
        OperationCase{"channelWrite8", [](SimulatedSystem& s) { s.SettingsChannelWrite(8, {}); }, 0,
                      SimulatedSystem::kErrInvalidChannel},
        OperationCase{"channelWriteMinus1", [](SimulatedSystem& s) { s.SettingsChannelWrite(-1, {}); }, 0,
                      SimulatedSystem::kErrInvalidChannel},
        OperationCase{"genericWrite", [](SimulatedSystem& s) { s.SettingsGenericWrite({}); }, 9, 0},
        OperationCase{"load", [](SimulatedSystem& s) { long slot = 10; s.SettingsLoadFromMemory(slot); }, 101, 0},
        OperationCase{"loadSlot11", [](SimulatedSystem& s) { long slot = 11; s.SettingsLoadFromMemory(slot); }, 101,
                      SimulatedSystem::kErrInvalidMemory},
        OperationCase{"save", [](SimulatedSystem& s) { long slot = 1; s.SettingsSaveToMemory(slot); }, 102, 0},
        OperationCase{"saveSlotMinus1", [](SimulatedSystem& s) { long slot = -1; s.SettingsSaveToMemory(slot); },
                      102, SimulatedSystem::kErrInvalidMemory},
        OperationCase{"autoTune",
                      [](SimulatedSystem& s) {
                          long selection = 1;
                          long mode = 1;
                          s.AutoTuneStart(selection, mode);
                      },
                      200, 0},
        OperationCase{"autoTuneInvalidMode",
                      [](SimulatedSystem& s) {
                          long selection = 1;
                          long mode = 5;
                          s.AutoTuneStart(selection, mode);
                      },
                      200, zl604::SimulatedTuning::kErrInvalidRequest}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatedSystemTest, FirmwareOperationsReturnTheirError)
{
    // These calls answer through their return value rather than a signal: kErrNotConnected before
    // Connect and kErrNotSupported after it.
    QByteArray buffer(62, '\0');
    EXPECT_EQ(sim.UploadStart(1), SimulatedSystem::kErrNotConnected);
    EXPECT_EQ(sim.RawWrite(buffer, 1), SimulatedSystem::kErrNotConnected);
    EXPECT_EQ(sim.RawRead(buffer, 62, 1), SimulatedSystem::kErrNotConnected);
    ASSERT_NO_FATAL_FAILURE(connectSim());
    EXPECT_EQ(sim.UploadStart(1), SimulatedSystem::kErrNotSupported);
    EXPECT_EQ(sim.RawWrite(buffer, 1), SimulatedSystem::kErrNotSupported);
    EXPECT_EQ(sim.RawRead(buffer, 62, 1), SimulatedSystem::kErrNotSupported);
}

// --- the threaded stream --------------------------------------------------------

TEST(SimulatedSystemStream, StreamsAtTheRateOnTheOwnerThread)
{
    // A fresh instance outside the fixture keeps automatic streaming on. At 1000 instants per
    // second with eight Channels the expected rate is 8000 records per second.
    SimulatedSystem sim;
    sim.setRate(1000.0);
    std::vector<MeasurementRecord> records;
    int notifications = 0;
    bool allOnOwnerThread = true;
    // With &sim as context, the lambda runs in the thread that owns sim. The check on
    // QCoreApplication's thread confirms each notification is delivered there and not on the
    // worker.
    QObject::connect(&sim, &KvxZL604Comm::PacketsReceived, &sim, [&](int count) {
        ++notifications;
        allOnOwnerThread = allOnOwnerThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        EXPECT_GT(count, 0);
        const auto batch = sim.GetPackets();
        records.insert(records.end(), batch.begin(), batch.end());
    });

    QElapsedTimer wall;
    wall.start();
    ASSERT_EQ(sim.Connect(kName), 0);
    QTest::qWait(1000);
    ASSERT_EQ(sim.Disconnect(), 0);
    // The expected count is based on the measured time between Connect and Disconnect rather than
    // the nominal second, because qWait can overrun.
    const double seconds = static_cast<double>(wall.nsecsElapsed()) * 1e-9;
    // Records queued after the last notification are collected so the continuity check sees the
    // whole stream.
    const auto rest = sim.GetPackets();
    records.insert(records.end(), rest.begin(), rest.end());

    const double expected = seconds * 1000.0 * 8.0;
    EXPECT_NEAR(static_cast<double>(records.size()), expected, 0.15 * expected);
    EXPECT_TRUE(allOnOwnerThread);
    EXPECT_GT(notifications, 0);
    // On average more than ten records per notification, which shows that posts are coalesced
    // rather than made once per instant.
    EXPECT_LT(notifications * 10, static_cast<int>(records.size()));
    expectContinuous(records, 8, 1000);
    EXPECT_EQ(sim.PacketNumberInconsistencies(), 0);
    EXPECT_EQ(sim.TimeStampInconsistencies(), 0);
    EXPECT_EQ(sim.DroppedRecords(), 0);
}

TEST(SimulatedSystemStream, LinkLossStopsTheStreamAndReportsDisconnected)
{
    SimulatedSystem sim;
    QSignalSpy received(&sim, &KvxZL604Comm::PacketsReceived);
    QSignalSpy changed(&sim, &KvxZL604Comm::ConnectionChanged);
    ASSERT_EQ(sim.Connect(kName), 0);
    ASSERT_TRUE(received.wait(1000));

    // Connected() is false at once; the disconnect is then reported as the second
    // ConnectionChanged, after the one from Connect.
    sim.injectLinkLoss();
    EXPECT_FALSE(sim.Connected());
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() == 2; }, 1000));
    EXPECT_EQ(changed.at(1).at(0).value<long>(), 0);
    EXPECT_EQ(changed.at(1).at(1).toString(), kName);

    (void)sim.GetPackets();
    QTest::qWait(50);
    EXPECT_EQ(sim.queuedRecords(), 0);   // nothing produced after the loss
    EXPECT_EQ(sim.Disconnect(), SimulatedSystem::kErrNotConnected);

    // The System can be connected again and streams again.
    received.clear();
    ASSERT_EQ(sim.Connect(kName), 0);
    EXPECT_TRUE(received.wait(1000));
}

TEST_F(SimulatedSystemTest, LinkLossEndsPumping)
{
    ASSERT_NO_FATAL_FAILURE(connectSim());
    QSignalSpy changed(&sim, &KvxZL604Comm::ConnectionChanged);
    sim.injectLinkLoss();
    EXPECT_FALSE(sim.pump(1));
    EXPECT_EQ(sim.queuedRecords(), 0);
    ASSERT_TRUE(changed.wait(1000));
    EXPECT_EQ(changed.at(0).at(0).value<long>(), 0);
}

TEST(SimulatedSystemStream, SwitchingAutoStreamOffStopsTheWorker)
{
    SimulatedSystem sim;
    QSignalSpy received(&sim, &KvxZL604Comm::PacketsReceived);
    ASSERT_EQ(sim.Connect(kName), 0);
    ASSERT_TRUE(received.wait(1000));
    // While the worker owns the stream, pump must refuse.
    EXPECT_FALSE(sim.pump(1));   // the worker owns the stream

    // After this call the worker must stop producing: the drained queue stays empty for 30 ms, and
    // pump works again, adding one instant of 8 records.
    sim.setAutoStream(false);
    (void)sim.GetPackets();
    QTest::qWait(30);
    EXPECT_EQ(sim.queuedRecords(), 0);
    EXPECT_TRUE(sim.pump(1));
    EXPECT_EQ(sim.queuedRecords(), 8);
}

TEST(SimulatedSystemStream, DestructionWhileStreamingIsPrompt)
{
    auto sim = std::make_unique<SimulatedSystem>();
    QSignalSpy received(sim.get(), &KvxZL604Comm::PacketsReceived);
    ASSERT_EQ(sim->Connect(kName), 0);
    ASSERT_TRUE(received.wait(1000));
    QElapsedTimer timer;
    timer.start();
    // Destroys the instance while its worker is still producing records.
    sim.reset();
    // Not a speed figure: a worker that waits out its stream before ending
    // would take seconds; the bound leaves room for an instrumented build.
    EXPECT_LT(timer.elapsed(), 3000);
    QCoreApplication::processEvents();   // notifications posted before must be gone with the object
}

// A capture file replayed as a System: a capture of the simulated System
// replayed into the intake gives the figures of the live records; pacing by
// the time stamps (across their wrap), pause, resume, as fast as possible,
// loop and the end of the file; columns the file lacks; requests a System
// without settings answers; the device list of the router.

#include "link/devicerouter.h"
#include "link/replaysystem.h"

#include "core/numberforms.h"
#include "core/tickclock.h"
#include "link/inconsistencycounter.h"
#include "link/simulatedsystem.h"
#include "processing/capturefile.h"
#include "processing/noisestatistics.h"
#include "processing/packetintake.h"
#include "properties/displayproperties.h"

#include "nullintakeviews.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace zl604;

namespace {

// A fixed locale for the number text, so writing and reading the capture use the same form.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// Writes a complete capture file (header, then one row per record) and reports whether the final
// flush succeeded. The column layout defaults to that of default capture properties.
bool writeCapture(const QString& name, const std::vector<MeasurementRecord>& records,
                  const CaptureSettings& layout = captureSettingsFrom(CaptureProperties{}))
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    CaptureWriter writer(file, layout, kEnglish);
    writer.writeHeader(QStringLiteral("ZL604Tools"), QDateTime(QDate(2024, 3, 5), QTime(14, 3, 4)));
    for (const MeasurementRecord& r : records)
        writer.captureRecord(r);
    // The flush result is the only failure reported after the open succeeds.
    return writer.flush();
}

// What the views are handed: the text rows of every kind, and the noise figures.
class RecordingViews final : public zl604::testing::NullIntakeViews {
public:
    // Collects the sum, minimum and maximum of every visible trace of every kind for the reported
    // Channel, so a direct run and a replayed run can be compared row by row.
    void textRowUpdate(int c) override
    {
        for (int k = 0; k < kKindCount; ++k)
            for (int t = 0; t < visibleTraces(k); ++t)
                rows.push_back({c, k, t, intake->textSum()[k][t][c], intake->textMin()[k][t][c],
                                intake->textMax()[k][t][c]});
    }
    // Collects the noise figure texts only when noiseInfoTexts yields any for the histogram.
    void drawHistogram(int trace) override
    {
        NoiseHistogram h = buildNoiseHistogram(samplesOf(intake->noiseSamples(trace)));
        if (const auto texts = noiseInfoTexts(h, intake->dataKind(), trace, kEnglish))
            figures.push_back(*texts);
    }
    // Collects one time stamp array per YT block, then the mean points of each visible trace.
    void drawYtBlock(int kind, int c) override
    {
        ytStamps.push_back(intake->ytTimeStamps(kind, c));
        for (int t = 0; t < visibleTraces(kind); ++t)
            ytMeans.push_back(intake->ytMean(kind, t, c));
    }
    void show3DAngles(int, float a, float b) override { angles.push_back({a, b}); }
    struct Row {
        int channel, kind, trace;
        double mean;
        float min, max;
    };
    // Must be set before any records arrive, because every callback reads through it.
    const PacketIntake* intake = nullptr;
    std::vector<Row> rows;
    std::vector<NoiseInfoTexts> figures;
    std::vector<std::array<qint32, kYtPoints>> ytStamps;
    std::vector<YtPoints> ytMeans;
    std::vector<std::pair<float, float>> angles;
};

// The members are declared in the order the intake's constructor needs them: props, clock and
// views exist before intake is built from them.
struct Receiver {
    explicit Receiver(ViewMode mode)
        : props(defaultDisplayProperties(QStringLiteral("/opt/zl604"))), intake(props, clock, views)
    {
        views.intake = &intake;
        intake.setViewMode(mode);
        intake.setRefreshRateText(50);
        // Data kind 1 is chosen because its values are whole numbers, which the file reproduces
        // exactly.
        intake.setDataKind(1);   // Vector Length: whole numbers, exact in the file
        intake.setNoiseChannel(3);
        // Sets every histogram update value of data kind 1 to 1.
        for (auto& channel : props.Histogram.Update[1])
            channel.fill(1);
    }
    DisplayProperties props;
    ManualClock clock;
    RecordingViews views;
    PacketIntake intake;
};

// Produces records from the simulated System with automatic streaming off, so exactly the pumped
// instants are fetched in one call.
std::vector<MeasurementRecord> liveRecords(int instants)
{
    SimulatedSystem system;
    system.setAutoStream(false);
    // The first instant is set so that the time stamps wrap during the 3000 instants, which puts
    // the replay's handling of the wrap under test.
    system.setFirstInstant(42949000);   // the time stamps wrap on the way
    EXPECT_EQ(system.Connect(QString::fromLatin1(SimulatedSystem::kDefaultDeviceName)), 0);
    EXPECT_TRUE(system.pump(instants));
    std::vector<MeasurementRecord> records = system.GetPackets();
    (void)system.Disconnect();
    return records;
}

// Channels 1 and 2 every 10 ms, time stamps across the wrap.
std::vector<MeasurementRecord> pacedRecords(int instants)
{
    std::vector<MeasurementRecord> records;
    for (int i = 0; i < instants; ++i) {
        for (int c = 0; c < 2; ++c) {
            MeasurementRecord r;
            r.Channel = static_cast<qint16>(c);
            r.PacketNumber = i;
            // Example: instant 0 gets wrap - 15000, instant 1 gets wrap - 5000, and instant 2 gets
            // 5000 after the modulo. The stamps advance 10000 per instant and wrap between
            // instants 1 and 2.
            r.TimeStamp = static_cast<qint32>((kTimeStampWrap - 15000LL + 10000LL * i) % kTimeStampWrap);
            records.push_back(r);
        }
    }
    return records;
}

class ReplayTest : public ::testing::Test {
protected:
    ReplayTest() : replay(clock)
    {
        replay.setAutoStream(false);
        // Each batch is fetched as soon as the replay signals it, so received holds everything in
        // delivery order.
        QObject::connect(&replay, &KvxZL604Comm::PacketsReceived, [this](int) {
            for (const MeasurementRecord& r : replay.GetPackets())
                received.push_back(r);
        });
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void connectTo(const QString& file)
    {
        // offer returns a problem on failure, so an empty optional means the file was accepted.
        // The replay's own device name is then used to connect.
        ASSERT_FALSE(replay.offer(file).has_value());
        ASSERT_EQ(replay.Connect(replay.deviceName()), 0);
    }

    QTemporaryDir dir;
    // The manual clock starts at 5000, so the replay must measure time from the moment it connects
    // rather than from zero.
    ManualClock clock{5000};
    ReplaySystem replay;
    std::vector<MeasurementRecord> received;
};

} // namespace

TEST_F(ReplayTest, ACaptureReplayedGivesTheFiguresOfTheLiveRecords)
{
    const std::vector<MeasurementRecord> live = liveRecords(3000);
    ASSERT_TRUE(writeCapture(path("live.dat"), live));

    for (ViewMode mode : {ViewMode::Text, ViewMode::PlotYt, ViewMode::Histogram, ViewMode::View3D}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Receiver direct(mode);
        // The reference run feeds the live records straight into an intake, with no file in
        // between.
        direct.intake.processBatch(live);

        Receiver replayed(mode);
        ReplaySystem system(replayed.clock);
        system.setAutoStream(false);
        // As fast as possible, each step delivers records without waiting on the manual clock,
        // which is never advanced here.
        system.setPacing(ReplaySystem::Pacing::AsFastAsPossible);
        QObject::connect(&system, &KvxZL604Comm::PacketsReceived,
                         [&](int) { replayed.intake.receivePackets(system); });
        ASSERT_FALSE(system.offer(path("live.dat")).has_value());
        ASSERT_EQ(system.Connect(system.deviceName()), 0);
        // Also stops if the replay disconnects, so a file that ends early cannot make the loop run
        // forever.
        while (system.Connected() && system.recordsStreamed() < static_cast<qint64>(live.size()))
            system.step();
        EXPECT_EQ(system.recordsStreamed(), static_cast<qint64>(live.size()));
        EXPECT_EQ(replayed.intake.measuringPacketCount(), direct.intake.measuringPacketCount());
        EXPECT_EQ(system.TimeStampInconsistencies(), 0);
        EXPECT_EQ(system.PacketNumberInconsistencies(), 0);

        // Whole numbers exactly; angles as far as the file's seven digits carry them.
        ASSERT_EQ(replayed.views.rows.size(), direct.views.rows.size());
        for (std::size_t i = 0; i < direct.views.rows.size(); ++i) {
            const auto& a = direct.views.rows[i];
            const auto& b = replayed.views.rows[i];
            ASSERT_EQ(b.channel, a.channel);
            // Kind 1 must match exactly. Other kinds pass through the file's seven digits, so they
            // may differ by up to 1e-4.
            const double tolerance = a.kind == 1 ? 0.0 : 1e-4;
            EXPECT_NEAR(b.mean, a.mean, tolerance) << i;
            EXPECT_NEAR(b.min, a.min, tolerance) << i;
            EXPECT_NEAR(b.max, a.max, tolerance) << i;
        }
        EXPECT_EQ(replayed.views.figures, direct.views.figures);
        EXPECT_EQ(replayed.views.ytStamps, direct.views.ytStamps);
        EXPECT_EQ(replayed.views.ytMeans, direct.views.ytMeans);
        ASSERT_EQ(replayed.views.angles.size(), direct.views.angles.size());
        for (std::size_t i = 0; i < direct.views.angles.size(); ++i) {
            EXPECT_NEAR(replayed.views.angles[i].first, direct.views.angles[i].first, 1e-4);
            EXPECT_NEAR(replayed.views.angles[i].second, direct.views.angles[i].second, 1e-4);
        }
        switch (mode) {
        // A check that the views received a substantial amount of output, so the equality checks
        // above do not pass on empty vectors.
        case ViewMode::Text: EXPECT_EQ(direct.views.rows.size(), 8u * 60u * 8u); break;   // 60 rows per Channel, 8 traces
        case ViewMode::PlotYt: EXPECT_EQ(direct.views.ytStamps.size(), 8u * 46u); break;  // 3000 points: 46 sweeps
        case ViewMode::Histogram: EXPECT_EQ(direct.views.figures.size(), 15u * 3u); break; // sets of 200
        default: EXPECT_EQ(direct.views.angles.size(), 8u * 60u); break;                  // 3D: every 50 readings
        }
    }
}

TEST_F(ReplayTest, PacedByTheTimeStampsAcrossTheWrapWithPauseAndResume)
{
    ASSERT_TRUE(writeCapture(path("paced.dat"), pacedRecords(100)));
    QSignalSpy packets(&replay, &KvxZL604Comm::PacketsReceived);
    connectTo(path("paced.dat"));

    // The first instant is due at connection time, so one step without any clock advance already
    // delivers its two records.
    replay.step();
    EXPECT_EQ(received.size(), 2u);   // the first instant is due at once
    // 25 ms covers the instants at 10 and 20 ms. Pacing depends on the forward distance across the
    // wrap, so the wrap between them must not stall it.
    clock.advance(25);
    replay.step();
    EXPECT_EQ(received.size(), 6u);   // 0, 10 and 20 ms; the stamps wrapped after 15 ms
    EXPECT_EQ(received.back().PacketNumber, 2);
    replay.step();
    EXPECT_EQ(received.size(), 6u);   // nothing new is due
    // Two signals, one per step that delivered records; the empty step emitted none.
    EXPECT_EQ(packets.size(), 2);

    // While paused, the 1000 ms that pass count for nothing: nothing is delivered, and after
    // resume recorded time continues from 25 ms.
    replay.pause();
    clock.advance(1000);
    replay.step();
    EXPECT_EQ(received.size(), 6u);
    replay.resume();
    // The 10 ms added after resume brings recorded time to 35 ms, so only the instant at 30 ms
    // becomes due.
    clock.advance(10);                // 35 ms of recorded time have passed
    replay.step();
    EXPECT_EQ(received.size(), 8u);

    // Switching pacing mid-run delivers everything left (100 instants × 2 records = 200) in a
    // single step.
    replay.setPacing(ReplaySystem::Pacing::AsFastAsPossible);
    replay.step();
    EXPECT_EQ(received.size(), 200u);
    for (std::size_t i = 0; i < received.size(); ++i)
        ASSERT_EQ(received[i].PacketNumber, static_cast<qint32>(i / 2));
    EXPECT_EQ(replay.TimeStampInconsistencies(), 0);
}

TEST_F(ReplayTest, TheEndOfTheFileEndsTheConnectionUnlessItLoops)
{
    ASSERT_TRUE(writeCapture(path("short.dat"), pacedRecords(5)));
    QSignalSpy connection(&replay, &KvxZL604Comm::ConnectionChanged);
    // Looping is switched on before connecting, so the end of the file starts it over instead of
    // ending the connection.
    replay.setLoop(true);
    connectTo(path("short.dat"));
    replay.setPacing(ReplaySystem::Pacing::AsFastAsPossible);
    replay.step();
    // Looped: the file again and again, up to a batch, still connected.
    EXPECT_EQ(received.size(), static_cast<std::size_t>(ReplaySystem::kMaxBatch));
    // A pass is 5 instants × 2 records = 10 records, so index 10 is the first record of the second
    // pass.
    EXPECT_EQ(received[10].PacketNumber, 0);
    EXPECT_TRUE(replay.Connected());
    // The loop's jump back in the stamps and packet numbers is what the file shows.
    EXPECT_GT(replay.PacketNumberInconsistencies(), 0);

    // The last step stopped exactly at the end of a pass, so with looping off the next step finds
    // the file's end at once.
    replay.setLoop(false);
    received.clear();
    replay.step();
    EXPECT_TRUE(received.empty());    // the batch before ended with a whole pass
    EXPECT_FALSE(replay.Connected());
    // Both connection signals must be processed before the spy sees them. The second one carries
    // state 0 and the replay's device name.
    QCoreApplication::processEvents();
    ASSERT_EQ(connection.size(), 2);
    EXPECT_EQ(connection.at(0).at(0).toInt(), 1);
    EXPECT_EQ(connection.at(1).at(0).toInt(), 0);
    EXPECT_EQ(connection.at(1).at(1).toString(), QStringLiteral("Replay: short.dat"));
}

TEST_F(ReplayTest, RecordsWaitUntilFetchedAndAreNeverDropped)
{
    ASSERT_TRUE(writeCapture(path("many.dat"), pacedRecords(6000)));
    // Nobody fetches this replay's records, so they pile up across steps. The test expects none to
    // be dropped and their order to be kept.
    ReplaySystem quiet(clock);   // nobody fetches its records
    quiet.setAutoStream(false);
    quiet.setPacing(ReplaySystem::Pacing::AsFastAsPossible);
    ASSERT_FALSE(quiet.offer(path("many.dat")).has_value());
    ASSERT_EQ(quiet.Connect(quiet.deviceName()), 0);
    quiet.step();
    quiet.step();
    quiet.step();
    const std::vector<MeasurementRecord> waiting = quiet.GetPackets();
    // 6000 instants × 2 Channels = 12000 records, all delivered over the three steps and fetched
    // in one call.
    ASSERT_EQ(waiting.size(), 12000u);
    for (std::size_t i = 0; i < waiting.size(); ++i)
        ASSERT_EQ(waiting[i].PacketNumber, static_cast<qint32>(i / 2));
    EXPECT_EQ(quiet.DroppedRecords(), 0);
}

TEST_F(ReplayTest, MissingColumnsAreZeroAndNotCountedAsInconsistencies)
{
    CaptureProperties p;
    p.CapturePN = p.CaptureTS = p.CaptureVL = 1;
    ASSERT_TRUE(writeCapture(path("angles.dat"), pacedRecords(10), captureSettingsFrom(p)));
    connectTo(path("angles.dat"));
    // The file written has no time stamp column but does have angular data.
    EXPECT_FALSE(replay.layout().timeStamp);
    EXPECT_TRUE(replay.layout().angularData);
    replay.step();
    EXPECT_EQ(received.size(), 2u);
    // Without time stamps an instant lasts the period of the nominal sampling rate (2 ms).
    clock.advance(5);
    replay.step();
    EXPECT_EQ(received.size(), 6u);
    for (const MeasurementRecord& r : received) {
        // Columns the file lacks come back as 0, and the zeros are not counted as inconsistencies.
        EXPECT_EQ(r.TimeStamp, 0);
        EXPECT_EQ(r.PacketNumber, 0);
    }
    EXPECT_EQ(replay.TimeStampInconsistencies(), 0);
    EXPECT_EQ(replay.PacketNumberInconsistencies(), 0);
}

TEST_F(ReplayTest, SettingsRequestsAreAnsweredAsByASystemWithoutSettings)
{
    ASSERT_TRUE(writeCapture(path("a.dat"), pacedRecords(3)));
    QSignalSpy errors(&replay, &KvxZL604Comm::CommunicationError);
    long slot = 1;
    long mode = 0;
    long selection = 1;
    const auto askEverything = [&] {
        replay.SettingsRead();
        replay.SettingsChannelWrite(4, ChannelSettingsRecord{});
        replay.SettingsChannelWrite(8, ChannelSettingsRecord{});
        replay.SettingsGenericWrite(GenericSettingsRecord{});
        replay.SettingsLoadFromMemory(slot);
        replay.SettingsSaveToMemory(slot);
        replay.AutoTuneStart(selection, mode);
    };
    // The expected error sources, one for each request in askEverything, in the order the requests
    // are made.
    const std::vector<long> sources{100, 5, 0, 9, 101, 102, 200};

    connectTo(path("a.dat"));
    askEverything();
    // The answers are delivered through the event loop, so the spy stays empty until processEvents
    // runs.
    EXPECT_TRUE(errors.isEmpty());   // answered later, never inside the request
    QCoreApplication::processEvents();
    ASSERT_EQ(errors.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(errors.at(i).at(0).value<long>(), sources[static_cast<std::size_t>(i)]);
        EXPECT_EQ(errors.at(i).at(1).value<long>(), ReplaySystem::kErrNotSupported);
    }
    QByteArray buffer;
    // These calls return their error code directly instead of signalling it.
    EXPECT_EQ(replay.UploadStart(1), ReplaySystem::kErrNotSupported);
    EXPECT_EQ(replay.RawWrite(buffer, 1), ReplaySystem::kErrNotSupported);
    EXPECT_EQ(replay.RawRead(buffer, 62, 1), ReplaySystem::kErrNotSupported);

    // Answers still on their way when the connection ends are not delivered.
    errors.clear();
    replay.SettingsRead();
    // The SettingsRead answer is still queued at this point, and Disconnect discards it, so
    // nothing arrives afterwards.
    ASSERT_EQ(replay.Disconnect(), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(errors.isEmpty());
    replay.SettingsRead();
    QCoreApplication::processEvents();
    ASSERT_EQ(errors.size(), 1);
    // A request made after the disconnect is answered with kErrNotConnected, and that answer is
    // still delivered through the event loop.
    EXPECT_EQ(errors.at(0).at(1).value<long>(), ReplaySystem::kErrNotConnected);
    EXPECT_EQ(replay.UploadStart(1), ReplaySystem::kErrNotConnected);
}

TEST_F(ReplayTest, OfferingConnectingAndTheRouterDeviceList)
{
    QFile damaged(path("damaged.dat"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("ZL604Tools Capture Data File, created at:\r\nx\r\n\r\nComment: \r\n\r\n\r\nCH;SE\r\n1;x\r\n");
    damaged.close();
    const std::optional<CaptureFileProblem> problem = replay.offer(path("damaged.dat"));
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->line, 8);
    // A rejected file leaves nothing offered, so the replay has no device to list.
    EXPECT_FALSE(replay.offered());
    EXPECT_EQ(replay.GetDevices(), QString());

    // A replay of its own: the fixture's one hands its records to the test directly.
    ReplaySystem own(clock);
    own.setAutoStream(false);
    SimulatedSystem system;
    system.setAutoStream(false);
    // The router joins the simulated System's device list and the offered replay's name with ';'.
    DeviceRouter router(system, own);
    EXPECT_EQ(router.GetDevices(), QStringLiteral("ZL604 Simulated System"));
    ASSERT_TRUE(writeCapture(path("run 7.dat"), pacedRecords(3)));
    ASSERT_FALSE(own.offer(path("run 7.dat")).has_value());
    EXPECT_EQ(router.GetDevices(), QStringLiteral("ZL604 Simulated System;Replay: run 7.dat"));
    // The empty last name makes the simulated list end in ';', so the router adds no second
    // separator.
    system.setDeviceNames({QStringLiteral("A"), QString()});   // "A;" closes its last entry itself
    EXPECT_EQ(router.GetDevices(), QStringLiteral("A;Replay: run 7.dat"));
    system.setNoDevices();
    EXPECT_EQ(router.GetDevices(), QStringLiteral("Replay: run 7.dat"));
    system.setDeviceNames({QString::fromLatin1(SimulatedSystem::kDefaultDeviceName)});

    // A replay name other than that of the offered file is rejected as an unknown device.
    EXPECT_EQ(router.Connect(QStringLiteral("Replay: other.dat")), SimulatedSystem::kErrUnknownDevice);
    QSignalSpy connection(&router, &KvxZL604Comm::ConnectionChanged);
    QSignalSpy errors(&router, &KvxZL604Comm::CommunicationError);
    ASSERT_EQ(router.Connect(QStringLiteral("Replay: run 7.dat")), 0);
    EXPECT_TRUE(router.replayConnected());
    EXPECT_FALSE(system.Connected());
    // While the replay is connected, connecting to the simulated System through the router is
    // refused.
    EXPECT_EQ(router.Connect(QString::fromLatin1(SimulatedSystem::kDefaultDeviceName)),
              ReplaySystem::kErrAlreadyConnected);
    // Another file is not offered while the replay runs.
    EXPECT_TRUE(own.offer(path("run 7.dat")).has_value());
    EXPECT_FALSE(router.carriesSettings());
    // Because the replay carries no settings, the request is answered with kErrNotSupported, and
    // the answer arrives through the event loop.
    router.SettingsRead();   // reaches the replay, which has no settings
    QCoreApplication::processEvents();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).at(1).value<long>(), ReplaySystem::kErrNotSupported);
    own.step();
    EXPECT_EQ(router.GetPackets().size(), 2u);   // the replay's records, through the router
    ASSERT_EQ(router.Disconnect(), 0);

    ASSERT_EQ(router.Connect(QString::fromLatin1(SimulatedSystem::kDefaultDeviceName)), 0);
    EXPECT_TRUE(system.Connected());
    EXPECT_TRUE(router.carriesSettings());
    ASSERT_TRUE(system.pump(1));
    QCoreApplication::processEvents();
    // One pumped instant delivers 8 records, one per Channel, once the event loop has run.
    EXPECT_EQ(router.GetPackets().size(), 8u);
    ASSERT_EQ(router.Disconnect(), 0);
    QCoreApplication::processEvents();
    // One connection and one disconnection for each of the replay and the simulated System.
    ASSERT_EQ(connection.size(), 4);
    EXPECT_EQ(connection.at(2).at(1).toString(), QStringLiteral("ZL604 Simulated System"));
}

TEST_F(ReplayTest, OnItsOwnTheReplayKeepsThePaceOfTheRecordingOrRunsAhead)
{
    ASSERT_TRUE(writeCapture(path("300ms.dat"), pacedRecords(31)));   // instants at 0 .. 300 ms
    for (ReplaySystem::Pacing pacing : {ReplaySystem::Pacing::TimeStamps, ReplaySystem::Pacing::AsFastAsPossible}) {
        // A real clock, and step is never called: the replay advances through the event loop that
        // connection.wait runs.
        MonotonicClock wall;
        ReplaySystem own(wall);
        own.setPacing(pacing);
        std::vector<MeasurementRecord> got;
        QObject::connect(&own, &KvxZL604Comm::PacketsReceived, [&](int) {
            for (const MeasurementRecord& r : own.GetPackets())
                got.push_back(r);
        });
        QSignalSpy connection(&own, &KvxZL604Comm::ConnectionChanged);
        ASSERT_FALSE(own.offer(path("300ms.dat")).has_value());
        QElapsedTimer elapsed;
        elapsed.start();
        ASSERT_EQ(own.Connect(own.deviceName()), 0);
        // Waits for the end of the file, bounded at 5 s so a replay that never ends fails the test
        // instead of hanging it.
        while (connection.size() < 2 && elapsed.elapsed() < 5000)
            connection.wait(50);
        ASSERT_EQ(connection.size(), 2);   // connected, then ended with the file
        EXPECT_EQ(got.size(), 62u);
        // 31 instants at 10 ms steps span 300 ms. Paced playback must take nearly that long, while
        // unpaced playback must stay well below it.
        if (pacing == ReplaySystem::Pacing::TimeStamps)
            EXPECT_GE(elapsed.elapsed(), 290);
        else
            EXPECT_LT(elapsed.elapsed(), 250);
    }
}

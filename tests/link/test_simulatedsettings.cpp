// The simulated System's device settings as the program sees them through the
// communication component: reads, echoed writes, memories, the effect of the
// generic settings on the stream, and the injected faults.
#include "link/simulatedsystem.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zl604;

namespace {

// The simulated System's default device name, used in every Connect call below.
const QString kName = QString::fromLatin1(SimulatedSystem::kDefaultDeviceName);

// Every settings event in arrival order, as short tags ("C3", "G", "R", "L5",
// "S2", "E100/9"), with the records that came with them.
class SettingsEventLog : public QObject {
public:
    // Each handler appends a tag (and any record) as its signal arrives, so the tags vector
    // preserves the order across all signal kinds.
    explicit SettingsEventLog(KvxZL604Comm& comm)
    {
        connect(&comm, &KvxZL604Comm::ChannelSettingsReceived, this,
                [this](long c, const ChannelSettingsRecord& r) {
                    tags.push_back("C" + std::to_string(c));
                    channels.push_back(r);
                });
        connect(&comm, &KvxZL604Comm::GenericSettingsReceived, this, [this](const GenericSettingsRecord& r) {
            tags.push_back("G");
            generics.push_back(r);
        });
        connect(&comm, &KvxZL604Comm::SettingsReadComplete, this, [this] { tags.push_back("R"); });
        connect(&comm, &KvxZL604Comm::SettingsLoadedFromMemory, this,
                [this](long v) { tags.push_back("L" + std::to_string(v)); });
        connect(&comm, &KvxZL604Comm::SettingsSavedToMemory, this,
                [this](long v) { tags.push_back("S" + std::to_string(v)); });
        // Tag form is "E", then the source, a slash, and the error number. For example, "E1/42" is
        // source 1 with error 42.
        connect(&comm, &KvxZL604Comm::CommunicationError, this, [this](long s, long n) {
            tags.push_back("E" + std::to_string(s) + "/" + std::to_string(n));
        });
    }
    void clear()
    {
        tags.clear();
        channels.clear();
        generics.clear();
    }

    std::vector<std::string> tags;
    std::vector<ChannelSettingsRecord> channels;
    std::vector<GenericSettingsRecord> generics;
};

// A full read: the eight Channel records C0 to C7, then the generic record, then the completion.
const std::vector<std::string> kFullRead{"C0", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "G", "R"};

class SimulatedSettingsTest : public ::testing::Test {
protected:
    // Automatic streaming is off so that only pump produces records. The log is cleared after
    // processEvents so events caused by connecting are kept out of the checks.
    void SetUp() override
    {
        sim.setAutoStream(false);
        ASSERT_EQ(sim.Connect(kName), 0);
        QCoreApplication::processEvents();
        log.clear();
    }
    void settle() { QCoreApplication::processEvents(); }

    SimulatedSystem sim;
    // Declared after sim, so sim already exists when the log connects to its signals.
    SettingsEventLog log{sim};
};

// Starts from the factory Channel and changes several fields, so equality with the factory record
// proves the write had an effect.
ChannelSettingsRecord someChannel()
{
    ChannelSettingsRecord r = SimulatedSettings::factoryChannel();
    r.PreamplifierGain = 12;
    r.OffsetCorrectionValue = {-1000, 2000, 250000};
    r.GainCorrectionValue = {0.5F, 1.25F, 19.0F};
    r.LowPassFilter = 7;
    return r;
}

} // namespace

TEST_F(SimulatedSettingsTest, ReadSendsEveryChannelThenTheGenericRecordThenCompletes)
{
    sim.SettingsRead();
    // Answers are delivered through the event loop, so nothing is logged until settle runs.
    EXPECT_TRUE(log.tags.empty());  // answers never come from inside the request
    settle();
    EXPECT_EQ(log.tags, kFullRead);
    for (const ChannelSettingsRecord& r : log.channels)
        EXPECT_EQ(r, SimulatedSettings::factoryChannel());
    ASSERT_EQ(log.generics.size(), 1U);
    EXPECT_EQ(log.generics[0].Information, SimulatedSettings::defaultInformation());
    // A factory ChannelsProcessing of 2; the same field is set to 0 in the generic-write test
    // below, where it limits the stream.
    EXPECT_EQ(log.generics[0].ChannelsProcessing, 2);
}

TEST_F(SimulatedSettingsTest, ChannelWriteIsEchoedAndKeptForThatChannelOnly)
{
    sim.SettingsChannelWrite(2, someChannel());
    settle();
    EXPECT_EQ(log.tags, (std::vector<std::string>{"C2"}));
    EXPECT_EQ(log.channels.at(0), someChannel());

    log.clear();
    sim.SettingsRead();
    settle();
    // The following read shows the written record only at index 2; its neighbours keep the factory
    // values.
    ASSERT_EQ(log.channels.size(), 8U);
    EXPECT_EQ(log.channels[2], someChannel());
    EXPECT_EQ(log.channels[1], SimulatedSettings::factoryChannel());
    EXPECT_EQ(log.channels[3], SimulatedSettings::factoryChannel());
}

TEST_F(SimulatedSettingsTest, GenericWriteKeepsTheBoardsInformationAndSteersTheStream)
{
    GenericSettingsRecord written = SimulatedSettings::factoryGeneric();
    written.ChannelsProcessing = 0;  // Channels 1 and 2 only
    written.Contrast = 9;
    // The forged board information is ignored: the echo still carries the default information,
    // while Contrast takes the new value.
    written.Information.MainBoardDSPCodeRevision = QStringLiteral("forged");
    sim.SettingsGenericWrite(written);
    settle();
    ASSERT_EQ(log.tags, (std::vector<std::string>{"G"}));
    EXPECT_EQ(log.generics[0].Contrast, 9);
    EXPECT_EQ(log.generics[0].Information, SimulatedSettings::defaultInformation());

    // With ChannelsProcessing at 0, 3 instants give 3 × 2 = 6 records instead of one per Channel.
    ASSERT_TRUE(sim.pump(3));
    EXPECT_EQ(sim.GetPackets().size(), 6U);
}

TEST_F(SimulatedSettingsTest, MemoriesStoreAndRecallEverySetting)
{
    sim.SettingsChannelWrite(5, someChannel());
    long slot = 3;
    // The Channel 5 write is still waiting when the save is requested, and the tags show it is
    // answered first.
    sim.SettingsSaveToMemory(slot);
    settle();
    EXPECT_EQ(log.tags, (std::vector<std::string>{"C5", "S3"}));

    // Back to the factory settings: the recalled settings arrive before the completion.
    log.clear();
    long factory = SimulatedSettings::kFactoryMemory;
    sim.SettingsLoadFromMemory(factory);
    settle();
    // Loading a memory sends every Channel and the generic record before the completion tag, which
    // carries the memory number; here that is the factory memory.
    EXPECT_EQ(log.tags, (std::vector<std::string>{"C0", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "G", "L10"}));
    EXPECT_EQ(log.channels.at(5), SimulatedSettings::factoryChannel());

    log.clear();
    sim.SettingsLoadFromMemory(slot);
    settle();
    EXPECT_EQ(log.channels.at(5), someChannel());
    EXPECT_EQ(log.tags.back(), "L3");
    // Loading a memory also replaces the current settings, not just the records sent.
    EXPECT_EQ(sim.settingsStore().channel(5), someChannel());
    // The factory memory itself was never touched.
    EXPECT_EQ(sim.settingsStore().memory(SimulatedSettings::kFactoryMemory).channels[5],
              SimulatedSettings::factoryChannel());
}

TEST_F(SimulatedSettingsTest, InjectedFaultsHitOneRequestEach)
{
    // Faults queue up in order and each one is consumed by the next request: the read gets
    // NoAnswer, the write gets error 42.
    sim.injectSettingsFault(SimulatedSystem::SettingsFault::NoAnswer);
    sim.injectSettingsFault(SimulatedSystem::SettingsFault::CommunicationError, 42);
    sim.SettingsRead();  // silent
    settle();
    EXPECT_TRUE(log.tags.empty());

    sim.SettingsChannelWrite(0, someChannel());  // fails and changes nothing
    settle();
    EXPECT_EQ(log.tags, (std::vector<std::string>{"E1/42"}));
    // A write that hit the fault leaves the stored Channel unchanged.
    EXPECT_EQ(sim.settingsStore().channel(0), SimulatedSettings::factoryChannel());

    log.clear();
    // With both faults used up, requests are answered normally again.
    sim.SettingsRead();  // back to normal
    settle();
    EXPECT_EQ(log.tags, kFullRead);
}

TEST_F(SimulatedSettingsTest, DefaultTransferErrorNamesTheRequest)
{
    const struct {
        std::function<void()> call;
        std::string tag;
    } cases[] = {
        {[&] { sim.SettingsRead(); }, "E100/9"},
        {[&] { sim.SettingsGenericWrite({}); }, "E9/9"},
        {[&] { sim.SettingsChannelWrite(7, {}); }, "E8/9"},
        {[&] { long m = 0; sim.SettingsLoadFromMemory(m); }, "E101/9"},
        {[&] { long m = 0; sim.SettingsSaveToMemory(m); }, "E102/9"},
    };
    for (const auto& c : cases) {
        log.clear();
        // Without an explicit number the injected error is 9. The source differs per request; a
        // Channel write reports its Channel plus one, so Channel 7 gives 8.
        sim.injectSettingsFault(SimulatedSystem::SettingsFault::CommunicationError);
        c.call();
        settle();
        EXPECT_EQ(log.tags, (std::vector<std::string>{c.tag}));
    }
}

TEST_F(SimulatedSettingsTest, AnswersDueWhenTheConnectionEndsAreLost)
{
    sim.SettingsRead();
    // The read's answer is still queued, and the disconnect discards it.
    ASSERT_EQ(sim.Disconnect(), 0);
    settle();
    EXPECT_TRUE(log.tags.empty());

    // Nor does a new connection receive the answers of the old one.
    sim.SettingsRead();   // fails: not connected
    ASSERT_EQ(sim.Connect(kName), 0);
    settle();
    EXPECT_EQ(log.tags, (std::vector<std::string>{"E100/" + std::to_string(SimulatedSystem::kErrNotConnected)}));
}

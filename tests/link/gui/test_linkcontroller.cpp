// The link as the controller offers it, without the main window: the list a
// search fills and its messages, the refusal while connected, connecting to
// the chosen System and the message of a failure, and the status bar's lamps
// and packet counters.
#include "link/gui/linkcontroller.h"

#include "core/tickclock.h"
#include "link/simulatedsystem.h"
#include "processing/packetintake.h"
#include "properties/displayproperties.h"

#include "nullintakeviews.h"
#include "scriptedprompter.h"

#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

using namespace zl604;
using zl604::testing::ScriptedPrompter;

namespace {

// The text of a search that finds no System, used both by the search cases and by chooseFirst
// before any search.
const QString kNoneFound = QStringLiteral("Search for Systems NOT successful: No System found.\n\n"
                                          "Please check the USB connection to the System\n"
                                          "and ensure that the System is operating.");

// The controller works over the simulated System, a prompter that records what it is asked, a
// packet intake, and an owner widget whose title becomes the prompts' title. Members are
// initialised in declaration order, so intake and link must stay below what they take by
// reference.
class LinkControllerTest : public ::testing::Test {
protected:
    LinkControllerTest()
    {
        owner.setWindowTitle(QStringLiteral("ZL604Tools"));
        system.setAutoStream(false);
        system.setDeviceNames({QStringLiteral("ZL604 A"), QStringLiteral("ZL604 B")});
    }
    void connectChosen()
    {
        // The spy is set up before ConnectSystem so an emission during the call is not missed;
        // wait then gives it up to a second.
        QSignalSpy changed(&system, &KvxZL604Comm::ConnectionChanged);
        ASSERT_EQ(link.ConnectSystem(), 0);
        ASSERT_TRUE(changed.wait(1000));
        // The second argument of the first ConnectionChanged carries the name of the connected
        // System.
        connectedTo = changed.at(0).at(1).toString();
    }

    SimulatedSystem system;
    ScriptedPrompter prompter;
    DisplayProperties props = defaultDisplayProperties(QString());
    ManualClock clock;
    zl604::testing::NullIntakeViews views;
    PacketIntake intake{props, clock, views};
    QWidget owner;
    LinkController link{system, prompter, intake, owner};
    QString connectedTo;
};

} // namespace

TEST_F(LinkControllerTest, ASearchFillsTheListAndReportsWhenAsked)
{
    // Each case sets the listed devices and searches with messages on or off. A null text means no
    // prompt, and the marker "none" stands for kNoneFound.
    const struct {
        const char* name;
        QStringList systems;
        bool messages;
        const char* text;  // none: nothing is said
        PromptIcon icon;
    } cases[] = {
        {"silent", {QStringLiteral("ZL604 A"), QStringLiteral("ZL604 B")}, false, nullptr, PromptIcon::Information},
        {"two found", {QStringLiteral("ZL604 A"), QStringLiteral("ZL604 B")}, true,
         "Search for Systems successful:\n 2 Systems found.", PromptIcon::Information},
        {"none, silent", {}, false, nullptr, PromptIcon::Information},
        {"none", {}, true, "none", PromptIcon::Exclamation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.asked.clear();
        system.setDeviceNames(c.systems);
        QSignalSpy changed(&link, &LinkController::devicesChanged);
        link.SearchSystems(c.messages);
        // devicesChanged fires once per search even when nothing is found. The choice moves to the
        // first entry, or to -1 for an empty list.
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(link.devices(), c.systems);
        EXPECT_EQ(link.chosen(), c.systems.isEmpty() ? -1 : 0);
        if (c.text == nullptr) {
            EXPECT_TRUE(prompter.asked.isEmpty());
            continue;
        }
        ASSERT_EQ(prompter.asked.size(), 1);
        EXPECT_EQ(prompter.asked[0].text, QString::fromLatin1(c.text) == QLatin1String("none")
                                              ? kNoneFound
                                              : QString::fromLatin1(c.text));
        EXPECT_EQ(prompter.asked[0].icon, c.icon);
        EXPECT_EQ(prompter.asked[0].title, QStringLiteral("ZL604Tools"));
    }
}

TEST_F(LinkControllerTest, TheChosenSystemIsConnectedAndASearchWaitsForTheDisconnect)
{
    link.SearchSystems(false);
    link.choose(1);
    // With kErrConnectFailed the connect fails. The controller returns that code and shows it with
    // the chosen System's name, ZL604 B from index 1.
    system.setConnectFailure(SimulatedSystem::kErrConnectFailed);
    EXPECT_EQ(link.ConnectSystem(), SimulatedSystem::kErrConnectFailed);
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_TRUE(prompter.asked[0].text.startsWith(
        QStringLiteral("Failed to connect to System.\nSystem: ZL604 B\nError Number: 3")));

    system.setConnectFailure(0);
    ASSERT_NO_FATAL_FAILURE(connectChosen());
    EXPECT_TRUE(link.connected());
    EXPECT_EQ(connectedTo, QStringLiteral("ZL604 B"));
    // With no devices left, a search would empty the list. It is refused while connected, so the
    // earlier list stays.
    system.setNoDevices();
    link.SearchSystems(true);
    ASSERT_EQ(prompter.asked.size(), 2);
    EXPECT_EQ(prompter.asked[1].text, QStringLiteral("There is currently a connection to the System ZL604 B.\n"
                                                     "To search for Systems, you must close the existing connection."));
    EXPECT_EQ(link.devices().size(), 2) << "the list stays";
    EXPECT_EQ(link.DisconnectSystem(), 0);
}

TEST_F(LinkControllerTest, ChoosingByNameAndTheFirstEntry)
{
    // Before any search the list is empty, so chooseFirst fails and shows the none-found message.
    EXPECT_FALSE(link.chooseFirst());
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].text, kNoneFound);

    link.SearchSystems(false);
    EXPECT_TRUE(link.chooseDevice(QStringLiteral("ZL604 B")));
    EXPECT_EQ(link.chosenDevice(), QStringLiteral("ZL604 B"));
    // An unknown name returns false and keeps the earlier choice.
    EXPECT_FALSE(link.chooseDevice(QStringLiteral("ZL604 C")));
    EXPECT_EQ(link.chosen(), 1);
    EXPECT_TRUE(link.chooseFirst());
    EXPECT_EQ(link.chosenDevice(), QStringLiteral("ZL604 A"));
    // Choosing the first entry of a filled list asks nothing.
    EXPECT_EQ(prompter.asked.size(), 1);
}

TEST_F(LinkControllerTest, TheStatusTickLightsTheLampsOfWhatArrivedAndCountsIt)
{
    link.SearchSystems(false);
    ASSERT_NO_FATAL_FAILURE(connectChosen());
    (void)link.statusTick();  // the settings read of the connect, if any, is taken
    link.resetCounters();
    emit system.ChannelSettingsReceived(3, ChannelSettingsRecord{});
    emit system.ChannelSettingsReceived(3, ChannelSettingsRecord{});
    emit system.GenericSettingsReceived(GenericSettingsRecord{});
    LinkController::Status status = link.statusTick();
    // Channel settings light channel 3's lamp yellow and generic settings light lamp 8 yellow,
    // while a channel with nothing stays dark green. The two channel packets and the generic one
    // are counted as 2 and 1.
    EXPECT_EQ(status.lamps.rx[3], lamp::Yellow);
    EXPECT_EQ(status.lamps.rx[2], lamp::DarkGreen);
    EXPECT_EQ(status.lamps.rx[8], lamp::Yellow);
    EXPECT_EQ(status.packetCounts, QStringLiteral("0, 2, 1"));
    status = link.statusTick();
    EXPECT_EQ(status.lamps.rx[3], lamp::DarkGreen) << "a flag lasts one tick";

    // resetCounters zeroes all three counts shown by the next tick.
    link.resetCounters();
    EXPECT_EQ(link.statusTick().packetCounts, QStringLiteral("0, 0, 0"));
}

/*
 * LinkStatus turns each tick's inputs into lamp colours and tooltips. Channel and settings lamps
 * show only what arrived in that tick, while the system error and inconsistency lamps latch at
 * occurred until reset. Free helpers cap counters and format packet counts and error texts.
 */
#include "link/linkstatus.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace zl604;

TEST(LinkStatus, ChannelAndSettingsLamps)
{
    LinkStatus status;
    LinkStatusInputs in;
    in.connected = true;
    in.channelSeen[0] = true;
    in.channelSeen[3] = true;
    in.settingsSeen[3] = true; // settings packet wins over data
    in.settingsSeen[8] = true;
    const LinkStatusLamps lamps = status.tick(in);
    // Channels with data show green and those without show dark green.
    EXPECT_EQ(lamps.rx[0], lamp::Green);
    EXPECT_EQ(lamps.rx[1], lamp::DarkGreen);
    EXPECT_EQ(lamps.rx[3], lamp::Yellow);
    EXPECT_EQ(lamps.rx[8], lamp::Yellow);
    // With nothing seen, settings lamp 8 falls to SettingsIdle rather than staying yellow.
    EXPECT_EQ(status.tick(LinkStatusInputs{}).rx[8], lamp::SettingsIdle);
}

TEST(LinkStatus, SystemErrorLampSequenceAndLatch)
{
    LinkStatus status;
    LinkStatusInputs in;
    struct Step {
        bool connected;
        bool errorSeen;
        quint32 colour;
        const char* tip;
    };
    // The lamp goes from not connected to OK, then to an error in this tick. After that it stays
    // at occurred even once errors stop.
    const Step steps[] = {
        {false, false, lamp::ErrorNotConnected, "System Status (Not connected)"},
        {true, false, lamp::ErrorOk, "System Status (OK)"},
        {true, true, lamp::ErrorNow, "System Status (Error)"},
        {true, false, lamp::ErrorOccurred, "System Status (Error occured)"},
        {true, false, lamp::ErrorOccurred, "System Status (Error occured)"},
    };
    int i = 0;
    for (const Step& s : steps) {
        in.connected = s.connected;
        in.systemErrorSeen = s.errorSeen;
        const LinkStatusLamps lamps = status.tick(in);
        EXPECT_EQ(lamps.systemError, s.colour) << "step " << i;
        EXPECT_EQ(lamps.systemErrorTip, QString::fromLatin1(s.tip)) << "step " << i;
        ++i;
    }
    status.reset();
    in.systemErrorSeen = false;
    EXPECT_EQ(status.tick(in).systemError, lamp::ErrorOk) << "the reset clears the latch";
}

TEST(LinkStatus, InconsistencyLampsAndTooltip)
{
    // The tooltip groups digits by the default locale, so it is set to US English here and put
    // back to C at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    LinkStatus status;
    LinkStatusInputs in;
    in.connected = true;
    EXPECT_EQ(status.tick(in).inconsistency[0], lamp::ErrorOk);

    in.timeStampInconsistencies = 1234567;
    LinkStatusLamps lamps = status.tick(in);
    EXPECT_EQ(lamps.inconsistency[0], lamp::ErrorNow);
    EXPECT_EQ(lamps.inconsistency[1], lamp::ErrorOk);
    EXPECT_EQ(lamps.inconsistencyTip, QStringLiteral("Receive Inconsistency (TimeStamp: 1,234,567, Packet#: 0)"));

    lamps = status.tick(in);
    EXPECT_EQ(lamps.inconsistency[0], lamp::ErrorOccurred) << "latched until reset";

    status.reset();
    in.timeStampInconsistencies = 0;
    EXPECT_EQ(status.tick(in).inconsistency[0], lamp::ErrorOk);
    QLocale::setDefault(QLocale::c());
}

TEST(LinkStatus, CountersStopAboveTheLimit)
{
    struct Case {
        qint64 start;
        qint64 expected;
    };
    // countUp adds one while the counter is at most kCounterLimit: the limit becomes limit + 1,
    // and the counter stops there.
    for (const Case& c : {Case{0, 1}, Case{kCounterLimit - 1, kCounterLimit}, Case{kCounterLimit, kCounterLimit + 1},
                          Case{kCounterLimit + 1, kCounterLimit + 1}}) {
        qint64 counter = c.start;
        countUp(counter);
        EXPECT_EQ(counter, c.expected) << c.start;
    }
}

TEST(LinkStatus, ReceivedPacketsText)
{
    EXPECT_EQ(receivedPacketsText(0, 0, 0), QStringLiteral("0, 0, 0"));
    // The first count is passed as a double but is still printed as a whole number with comma
    // groups.
    EXPECT_EQ(receivedPacketsText(1234567.0, 2000000001, 12), QStringLiteral("1,234,567, 2,000,000,001, 12"));
}

TEST(LinkStatus, CommunicationErrorText)
{
    EXPECT_EQ(communicationErrorText(100, 5), QStringLiteral("Communication Error (ErrSr: 100, ErrNr: 5)"));
    EXPECT_EQ(communicationErrorText(-1, 1234567), QStringLiteral("Communication Error (ErrSr: -1, ErrNr: 1234567)"));
}

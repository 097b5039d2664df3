/*
 * Checks SettingsTransfer on its own, which keeps the single outstanding request and decides what
 * each event means for it. begin() sets the request. Each answer, communication error or time-out
 * tick returns a TransferStep telling the caller how to set the controls, which page to send next
 * and whether the request ended by its own answer or error. Only the answer matching the
 * outstanding request ends it; any other answer leaves it waiting. While the setup transfer is
 * active, each Channel answer names the next page to send, until the Generic page's echo ends the
 * whole transfer.
 */
#include "settings/settingstransfer.h"

#include <gtest/gtest.h>

using namespace zl604;

namespace {

// A TransferStep holds the controls step, an optional page to send and a flag. The flag is true
// when the request ended by its own answer or error, and false when another source's error ended
// it.
constexpr TransferStep kNothing{};
constexpr TransferStep kDoneEnabled{ControlsStep::EnableAll, std::nullopt, true};
constexpr TransferStep kFailedPartly{ControlsStep::EnablePartly, std::nullopt, true};
constexpr TransferStep kEndedOtherPartly{ControlsStep::EnablePartly, std::nullopt, false};

} // namespace

TEST(SettingsTransfer, OnlyTheMatchingAnswerEndsARequest)
{
    SettingsTransfer t;
    // Request 3 is answered only by channelReceived(2), so the request number is the Channel index
    // plus one.
    t.begin(3);  // write of Channel 3 (index 2)
    EXPECT_EQ(t.channelReceived(1), kNothing);
    EXPECT_EQ(t.genericReceived(), kNothing);
    EXPECT_EQ(t.readComplete(), kNothing);
    EXPECT_EQ(t.pendingRequest(), 3);
    EXPECT_EQ(t.channelReceived(2), kDoneEnabled);
    EXPECT_EQ(t.pendingRequest(), 0);

    const struct {
        qint16 request;
        TransferStep (SettingsTransfer::*answer)();
    } cases[] = {
        {request::kGenericWrite, &SettingsTransfer::genericReceived},
        {request::kReadAll, &SettingsTransfer::readComplete},
        {request::kLoadFromMemory, &SettingsTransfer::loadedFromMemory},
        {request::kSaveToMemory, &SettingsTransfer::savedToMemory},
    };
    // Every pair of request and answer is tried: the matching answer ends the request with the
    // controls enabled, and any other answer leaves it outstanding.
    for (const auto& c : cases)
        for (const auto& other : cases) {
            t.begin(c.request);
            const TransferStep step = (t.*other.answer)();
            if (other.request == c.request) {
                EXPECT_EQ(step, kDoneEnabled) << c.request;
                EXPECT_EQ(t.pendingRequest(), 0);
            } else {
                EXPECT_EQ(step, kNothing) << c.request << " answered by " << other.request;
                EXPECT_EQ(t.pendingRequest(), c.request);
            }
        }
}

TEST(SettingsTransfer, SetupTransferSendsPageAfterPageUntilTheGenericEcho)
{
    SettingsTransfer t;
    t.setSetupTransferActive(1);
    // During a setup transfer each Channel answer keeps the controls as they are and names the
    // next page. After Channel index 7 the next page is 8, the Generic page.
    for (int page = 0; page < 8; ++page) {
        t.begin(static_cast<qint16>(page + 1));
        const TransferStep step = t.channelReceived(page);
        EXPECT_EQ(step.controls, ControlsStep::Keep);
        ASSERT_TRUE(step.sendPage.has_value());
        EXPECT_EQ(*step.sendPage, page + 1);  // page 8 is the generic page
    }
    t.begin(request::kGenericWrite);
    EXPECT_EQ(t.genericReceived(), kDoneEnabled);
    EXPECT_EQ(t.setupTransferActive(), 0);
}

TEST(SettingsTransfer, CommunicationErrorsEndRequests)
{
    const struct {
        qint16 pending;
        long source;
        TransferStep expected;
    } cases[] = {
        {5, 2, kFailedPartly},               // any Channel's error ends a Channel write
        {request::kGenericWrite, 9, kFailedPartly},
        {request::kReadAll, 100, kFailedPartly},
        {request::kLoadFromMemory, 101, kFailedPartly},
        {request::kSaveToMemory, 102, kFailedPartly},
        {request::kLoadFromMemory, 200, kFailedPartly},     // tuning failed while a load waited
        {request::kLoadFromMemory, 100, kEndedOtherPartly},  // ends, but is not the load's own error
        {request::kGenericWrite, 4, kEndedOtherPartly},
        {request::kNone, 100, kNothing},
        {request::kNone, 200, kNothing},
    };
    // Each case uses a fresh transfer with the setup flag set. A pending request always ends and
    // clears the flag, even when the error is not its own. With nothing pending, an error changes
    // nothing and the flag stays 1.
    for (const auto& c : cases) {
        SettingsTransfer t;
        t.setSetupTransferActive(1);
        t.begin(c.pending);
        EXPECT_EQ(t.communicationError(c.source), c.expected) << c.pending << " / " << c.source;
        EXPECT_EQ(t.pendingRequest(), 0);
        EXPECT_EQ(t.setupTransferActive(), c.pending == request::kNone ? 1 : 0);
    }
}

TEST(SettingsTransfer, TimeOutAfterFiftyTicksOnlyWhileConnectedAndShown)
{
    SettingsTransfer t;
    t.begin(request::kReadAll);
    // A tick counts only when both arguments are true, so a hundred ticks with either one false
    // leave the counter at 0.
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(t.timeoutTick(false, true));
        EXPECT_FALSE(t.timeoutTick(true, false));
    }
    EXPECT_EQ(t.timeoutCounter(), 0);
    // The first kTimeoutTicks - 1 ticks return false and the next returns true. Expiry clears the
    // request and the setup flag, and later ticks return false because nothing is outstanding.
    for (int i = 1; i < SettingsTransfer::kTimeoutTicks; ++i)
        ASSERT_FALSE(t.timeoutTick(true, true)) << i;
    t.setSetupTransferActive(1);
    EXPECT_TRUE(t.timeoutTick(true, true));
    EXPECT_EQ(t.pendingRequest(), 0);
    EXPECT_EQ(t.setupTransferActive(), 0);
    EXPECT_FALSE(t.timeoutTick(true, true));  // nothing outstanding any more

    // Every request starts its own five seconds.
    t.begin(request::kSaveToMemory);
    EXPECT_EQ(t.timeoutCounter(), 0);
    for (int i = 1; i < SettingsTransfer::kTimeoutTicks; ++i)
        ASSERT_FALSE(t.timeoutTick(true, true));
    // begin() resets the counter, so a new request right after kTimeoutTicks - 1 ticks does not
    // expire on the next tick.
    t.begin(2);
    EXPECT_FALSE(t.timeoutTick(true, true));
}

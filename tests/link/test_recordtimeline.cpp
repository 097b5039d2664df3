// Recorded time of a record stream: the time stamps' forward distances across
// their wrap, a clock that steps back, and the instants of a file without
// time stamps.

#include "link/recordtimeline.h"

#include "link/inconsistencycounter.h"

#include <gtest/gtest.h>

using namespace zl604;

namespace {
MeasurementRecord at(qint32 stamp, int channel = 0)
{
    MeasurementRecord r;
    r.TimeStamp = stamp;
    r.Channel = static_cast<qint16>(channel);
    return r;
}
} // namespace

TEST(RecordTimeline, TimeStampsAcrossTheWrapAndASteppedBackClock)
{
    RecordTimeline timeline;
    EXPECT_EQ(timeline.advance(at(kTimeStampWrap - 300)), 0);
    EXPECT_EQ(timeline.advance(at(kTimeStampWrap - 300, 1)), 0);   // same instant, next Channel
    EXPECT_EQ(timeline.advance(at(kTimeStampWrap - 100)), 200);
    EXPECT_EQ(timeline.advance(at(100)), 400);                     // across the wrap
    EXPECT_EQ(timeline.advance(at(50)), 400);                      // stepped back: time holds
    EXPECT_EQ(timeline.advance(at(2050)), 2400);                   // and runs on from the new stamp
    EXPECT_EQ(timeline.nowUs(), 2400);

    timeline.restart();
    EXPECT_EQ(timeline.advance(at(7)), 0);
    EXPECT_EQ(timeline.advance(at(1007)), 1000);
}

TEST(RecordTimeline, WithoutTimeStampsEachRiseOfChannelsIsOneInstant)
{
    RecordTimeline timeline(false);
    const qint64 period = static_cast<qint64>(1e6 / RecordTimeline::kNominalInstantsPerSecond);
    EXPECT_EQ(timeline.advance(at(0, 0)), 0);
    EXPECT_EQ(timeline.advance(at(0, 1)), 0);
    EXPECT_EQ(timeline.advance(at(0, 7)), 0);
    EXPECT_EQ(timeline.advance(at(0, 0)), period);
    EXPECT_EQ(timeline.advance(at(0, 3)), period);
    EXPECT_EQ(timeline.advance(at(0, 3)), 2 * period);   // a Channel repeated starts the next instant
}

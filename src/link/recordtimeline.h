#pragma once
// The recorded time of a stream of records, for data that is played back
// rather than measured now: replaying a capture file at its own pace, and
// timing captures and drift measurements by the recording instead of the
// clock on the wall.
//
// With time stamps, time advances by the forward distance between a record's
// stamp and the one before, across the wrap at kTimeStampWrap. A stamp that
// lies behind the one before (the System's clock stepped back) holds the time
// and becomes the new reference, so recorded time never runs backwards.
//
// Without time stamps (a capture that left them out) the records of one
// sampling instant are told apart by their Channel numbers, which rise within
// an instant; each instant lasts one period of the System's default sampling
// rate.

#include "processing/measurementrecord.h"

#include <QtGlobal>

namespace zl604 {

class RecordTimeline {
public:
    static constexpr double kNominalInstantsPerSecond = 500.0;

    explicit RecordTimeline(bool hasTimeStamps = true) : m_hasTimeStamps(hasTimeStamps) {}

    // Recorded time of the record in microseconds since the first record.
    qint64 advance(const MeasurementRecord& record);
    // Time of the record last advanced to (0 before the first).
    [[nodiscard]] qint64 nowUs() const { return m_nowUs; }
    [[nodiscard]] bool hasTimeStamps() const { return m_hasTimeStamps; }
    // The next record starts the time again at 0.
    void restart();

private:
    bool m_hasTimeStamps;
    bool m_started = false;
    qint32 m_lastStamp = 0;
    qint16 m_lastChannel = 0;
    qint64 m_instants = 0;
    qint64 m_nowUs = 0;
};

} // namespace zl604

#pragma once
// Receive-side plausibility check of the record stream. Every Channel's records
// must carry consecutive packet numbers and strictly advancing time stamps;
// anything else means records were lost, repeated or reordered on the way.

#include "processing/measurementrecord.h"

#include <QtGlobal>

#include <array>
#include <atomic>

namespace zl604 {

// The System's time stamp counts microseconds and starts again at 0 when it
// reaches this value, so every time stamp lies in [0, kTimeStampWrap).
inline constexpr qint32 kTimeStampWrap = 85899220;

class InconsistencyCounter {
public:
    // True when `current` is the packet number that must follow `previous`
    // (32-bit, wrapping from -1 to 0 and from 2^31-1 to -2^31).
    [[nodiscard]] static bool packetNumberFollows(qint32 previous, qint32 current);
    // True when `current` lies after `previous` on the wrapping time-stamp
    // circle: the forward distance is more than 0 and at most half the circle.
    [[nodiscard]] static bool timeStampFollows(qint32 previous, qint32 current);

    // Forgets the last record of every Channel: the next record of each Channel
    // only primes the check. Call while no producer runs (at connect).
    void restart();

    // Checks one received record. Called by the one producing thread only.
    // Records of Channels outside 0..7 are not part of any Channel's sequence.
    void observe(const MeasurementRecord& record);

    // Counters may be read and reset from any thread.
    [[nodiscard]] long timeStampInconsistencies() const { return m_timeStamp.load(); }
    void setTimeStampInconsistencies(long value) { m_timeStamp.store(value); }
    [[nodiscard]] long packetNumberInconsistencies() const { return m_packetNumber.load(); }
    void setPacketNumberInconsistencies(long value) { m_packetNumber.store(value); }

private:
    struct ChannelTrack {
        bool primed = false;
        qint32 packetNumber = 0;
        qint32 timeStamp = 0;
    };

    std::array<ChannelTrack, kChannelCount> m_tracks{};
    std::atomic<long> m_timeStamp{0};
    std::atomic<long> m_packetNumber{0};
};

} // namespace zl604

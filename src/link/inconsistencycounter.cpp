/*
 * Remembers each Channel's last packet number and time stamp, and counts a break whenever a record
 * does not follow its Channel's previous one. The two checks are counted separately, so one record
 * can raise both counters.
 */
#include "link/inconsistencycounter.h"

namespace zl604 {

bool InconsistencyCounter::packetNumberFollows(qint32 previous, qint32 current)
{
    // Comparing as unsigned makes the wrap exact: previous 2147483647 plus 1 is 2147483648, which
    // is -2147483648 as a signed current.
    return static_cast<quint32>(current) == static_cast<quint32>(previous) + 1u;
}

bool InconsistencyCounter::timeStampFollows(qint32 previous, qint32 current)
{
    qint64 delta = static_cast<qint64>(current) - previous;
    // Stamps on the circle are less than one turn apart (the usual case needs
    // no division); anything else is brought onto it first.
    const bool onCircle = previous >= 0 && previous < kTimeStampWrap && current >= 0 && current < kTimeStampWrap;
    if (!onCircle)
        delta %= kTimeStampWrap;
    if (delta < 0)
        delta += kTimeStampWrap;
    // E.g. previous 85899200 and current 10: delta -85899190 plus the wrap gives 30, so it
    // follows. An equal stamp gives 0 and does not.
    return delta != 0 && delta <= kTimeStampWrap / 2;
}

void InconsistencyCounter::restart()
{
    m_tracks.fill(ChannelTrack{});
}

void InconsistencyCounter::observe(const MeasurementRecord& record)
{
    if (record.Channel < 0 || record.Channel >= kChannelCount)
        return;
    ChannelTrack& track = m_tracks[static_cast<std::size_t>(record.Channel)];
    // The first record after a restart only primes its Channel's track.
    if (track.primed) {
        if (!packetNumberFollows(track.packetNumber, record.PacketNumber))
            m_packetNumber.fetch_add(1);
        if (!timeStampFollows(track.timeStamp, record.TimeStamp))
            m_timeStamp.fetch_add(1);
    }
    track.primed = true;
    track.packetNumber = record.PacketNumber;
    track.timeStamp = record.TimeStamp;
}

} // namespace zl604

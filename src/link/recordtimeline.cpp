/*
 * Turns the records of a stream into recorded microseconds since the first record, from the time
 * stamps or, without them, from counting sampling instants by their Channel numbers; the first
 * record after construction or restart() reads 0.
 */
#include "link/recordtimeline.h"

#include "link/inconsistencycounter.h"

#include <cmath>

namespace zl604 {

qint64 RecordTimeline::advance(const MeasurementRecord& record)
{
    if (!m_started) {
        m_started = true;
        m_lastStamp = record.TimeStamp;
        m_lastChannel = record.Channel;
        m_nowUs = 0;
        return m_nowUs;
    }
    if (m_hasTimeStamps) {
        // Forward distance modulo the wrap. A result above half the wrap counts as a stamp behind
        // the last one, which only becomes the new reference.
        qint64 delta = (static_cast<qint64>(record.TimeStamp) - m_lastStamp) % kTimeStampWrap;
        if (delta < 0)
            delta += kTimeStampWrap;
        if (delta <= kTimeStampWrap / 2)
            m_nowUs += delta;
        m_lastStamp = record.TimeStamp;
    } else {
        // A Channel not above the previous one starts a new instant: Channels 0, 1, then 0 give
        // instant 1, so floor(1 * 1e6 / 500) = 2000 us.
        if (record.Channel <= m_lastChannel)
            ++m_instants;
        m_lastChannel = record.Channel;
        m_nowUs = static_cast<qint64>(std::floor(static_cast<double>(m_instants) * 1e6 / kNominalInstantsPerSecond));
    }
    return m_nowUs;
}

void RecordTimeline::restart()
{
    m_started = false;
    m_instants = 0;
    m_nowUs = 0;
}

} // namespace zl604

/*
 * Turns one tick's activity flags into lamp colours and tooltips, and formats the counter texts of
 * the status labels. LinkStatus keeps state between ticks: a latch that remembers a system error
 * until reset, and the last inconsistency counts. A lamp therefore shows its bright colour only in
 * a tick where its count grew, and the dimmer latched colour afterwards.
 */
#include "link/linkstatus.h"

#include "core/numberforms.h"

namespace zl604 {

LinkStatusLamps LinkStatus::tick(const LinkStatusInputs& in)
{
    LinkStatusLamps out;
    for (int i = 0; i < kChannelCount; ++i)
        out.rx[i] = in.settingsSeen[i] ? lamp::Yellow : in.channelSeen[i] ? lamp::Green : lamp::DarkGreen;
    out.rx[kChannelCount] = in.settingsSeen[kChannelCount] ? lamp::Yellow : lamp::SettingsIdle;

    // Not being connected outranks everything but leaves the error latch set. A reconnect without
    // a new error therefore shows ErrorOccurred again.
    if (!in.connected) {
        out.systemError = lamp::ErrorNotConnected;
        out.systemErrorTip = QStringLiteral("System Status (Not connected)");
    } else if (in.systemErrorSeen) {
        m_errorOccurred = true;
        out.systemError = lamp::ErrorNow;
        out.systemErrorTip = QStringLiteral("System Status (Error)");
    } else if (m_errorOccurred) {
        out.systemError = lamp::ErrorOccurred;
        out.systemErrorTip = QStringLiteral("System Status (Error occured)");
    } else {
        out.systemError = lamp::ErrorOk;
        out.systemErrorTip = QStringLiteral("System Status (OK)");
    }

    const std::array<long, 2> counts{in.timeStampInconsistencies, in.packetNumberInconsistencies};
    for (int i = 0; i < 2; ++i) {
        // E.g. remembered 3, now 5: the lamp shows ErrorNow and 5 is remembered; the next tick,
        // still at 5, shows ErrorOccurred. A count below the remembered one changes nothing, so
        // growth shows only once the count passes that mark.
        if (counts[i] > m_lastCount[i]) {
            m_lastCount[i] = counts[i];
            m_latch[i] = true;
            out.inconsistency[i] = lamp::ErrorNow;
        } else {
            out.inconsistency[i] = m_latch[i] ? lamp::ErrorOccurred : lamp::ErrorOk;
        }
    }
    const QString mask = QStringLiteral("###,###,###,##0");
    out.inconsistencyTip = QStringLiteral("Receive Inconsistency (TimeStamp: ") +
                           forms::formatMask(static_cast<double>(counts[0]), mask) +
                           QStringLiteral(", Packet#: ") + forms::formatMask(static_cast<double>(counts[1]), mask) +
                           QStringLiteral(")");
    return out;
}

void LinkStatus::reset()
{
    m_errorOccurred = false;
    m_lastCount = {};
    m_latch = {};
}

} // namespace zl604

namespace zl604 {

QString communicationErrorText(long source, long number)
{
    const QString mask = QStringLiteral("######0");
    return QStringLiteral("Communication Error (ErrSr: ") + forms::formatMask(static_cast<double>(source), mask) +
           QStringLiteral(", ErrNr: ") + forms::formatMask(static_cast<double>(number), mask) + QLatin1Char(')');
}

// The measuring count already arrives as a double and is formatted as it is; the two settings
// counts are converted first.
QString receivedPacketsText(double measuringPackets, qint64 channelSettingsPackets, qint64 systemSettingsPackets)
{
    const QString mask = QStringLiteral("###,###,###,##0");
    return forms::formatMask(measuringPackets, mask) + QStringLiteral(", ") +
           forms::formatMask(static_cast<double>(channelSettingsPackets), mask) + QStringLiteral(", ") +
           forms::formatMask(static_cast<double>(systemSettingsPackets), mask);
}

QString droppedRecordsText(qint64 total)
{
    // Records the program could not take in time are gone; say so where the
    // link's health is shown rather than let the gap pass unnoticed.
    return QStringLiteral("Receive overflow: ") +
           forms::formatMask(static_cast<double>(total), QStringLiteral("###,###,###,##0")) +
           QStringLiteral(" records lost");
}

} // namespace zl604

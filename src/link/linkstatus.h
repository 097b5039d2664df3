#pragma once
// The link-status bar's rules: which colour each lamp shows and what its tooltip
// says, worked out once per status tick from the activity flags. The window only
// paints what this decides.

#include "processing/measurementrecord.h"

#include <QString>
#include <QtGlobal>

#include <array>

namespace zl604 {

namespace lamp {
// 0x00BBGGRR, red in the low byte.
inline constexpr quint32 Yellow = 0x00FFFF;
inline constexpr quint32 Green = 0x00FF00;
inline constexpr quint32 DarkGreen = 0x004000;
inline constexpr quint32 SettingsIdle = 0x008080;
inline constexpr quint32 ErrorNotConnected = 0x000040;
inline constexpr quint32 ErrorNow = 0x0000FF;
inline constexpr quint32 ErrorOccurred = 0x0000C0;
inline constexpr quint32 ErrorOk = 0x000080;
} // namespace lamp

// Counters shown to the user stop once they are above this instead of overflowing.
inline constexpr qint64 kCounterLimit = 2000000000;
inline void countUp(qint64& counter)
{
    if (counter <= kCounterLimit)
        ++counter;
}

// The connection label's text after a CommunicationError event.
[[nodiscard]] QString communicationErrorText(long source, long number);
// The connection label's text when the receive queue had to drop records.
[[nodiscard]] QString droppedRecordsText(qint64 total);
// The receive status label: measuring packets, channel-settings packets and
// system-settings packets, each formatted "###,###,###,##0".
[[nodiscard]] QString receivedPacketsText(double measuringPackets, qint64 channelSettingsPackets,
                                          qint64 systemSettingsPackets);

struct LinkStatusInputs {
    bool connected = false;
    std::array<bool, kChannelCount> channelSeen{};
    std::array<bool, kChannelCount + 1> settingsSeen{}; // 0..7 Channels, 8 system settings
    bool systemErrorSeen = false;
    long timeStampInconsistencies = 0;
    long packetNumberInconsistencies = 0;
};

struct LinkStatusLamps {
    std::array<quint32, kChannelCount + 1> rx{}; // shpRx 0..8
    quint32 systemError = 0;
    QString systemErrorTip;
    std::array<quint32, 2> inconsistency{}; // 0 time stamps, 1 packet numbers
    QString inconsistencyTip;
};

class LinkStatus {
public:
    // One status tick: the lamps for the flags seen since the last tick.
    [[nodiscard]] LinkStatusLamps tick(const LinkStatusInputs& in);
    // The reset command: clears the error latch and the inconsistency memory.
    void reset();
    [[nodiscard]] bool errorOccurred() const { return m_errorOccurred; }

private:
    bool m_errorOccurred = false;
    std::array<long, 2> m_lastCount{};
    std::array<bool, 2> m_latch{};
};

} // namespace zl604

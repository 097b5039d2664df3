#pragma once
// The link to a System as the main window offers it: the list of Systems the
// last search found and the chosen one, search, connect and disconnect with
// their messages, and the status bar's part of each status tick (the lamps and
// the packet counters). The main window shows the list and the lamps and keeps
// its commands' states in step with the connection.

#include "link/linkstatus.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class QWidget;

namespace zl604 {

class KvxZL604Comm;
class PacketIntake;
class Prompter;

class LinkController final : public QObject {
    Q_OBJECT
public:
    // Everything passed in must outlive the controller; `owner` (the main
    // window) parents the messages and gives their title its caption.
    LinkController(KvxZL604Comm& comm, Prompter& prompter, PacketIntake& intake, QWidget& owner);

    [[nodiscard]] bool connected() const;

    // ---- the device list ---------------------------------------------------------------
    [[nodiscard]] const QStringList& devices() const { return m_devices; }
    // The chosen entry; -1 while the list is empty.
    [[nodiscard]] int chosen() const { return m_chosen; }
    [[nodiscard]] QString chosenDevice() const { return m_devices.value(m_chosen); }
    // The user's choice in the list.
    void choose(int index);
    // Chooses the entry of that name; false when the list has none.
    bool chooseDevice(const QString& name);
    // Chooses the first entry (connecting at start); with an empty list the
    // search's message that no System was found, and false.
    bool chooseFirst();

    // ---- commands ----------------------------------------------------------------------
    // Fills the list from the component. Refused with a message while connected;
    // the messages of the outcome only when asked for.
    void SearchSystems(bool showMessages);
    // Connects to the chosen System: 0, or the error number after its message.
    long ConnectSystem();
    // 0, or the error number after its message.
    long DisconnectSystem();

    // ---- the status bar ----------------------------------------------------------------
    struct Status {
        LinkStatusLamps lamps;
        QString packetCounts;  // measuring, Channel settings and system settings packets
    };
    // One tick of the status timer: the lamps for what arrived since the last
    // tick, and the counters.
    [[nodiscard]] Status statusTick();
    // Counters, inconsistency counts and lamps start again (the Reset command).
    void resetCounters();

signals:
    // The list or the chosen entry changed.
    void devicesChanged();

private:
    [[nodiscard]] QString title() const;

    KvxZL604Comm& m_comm;
    Prompter& m_prompter;
    PacketIntake& m_intake;
    QWidget& m_owner;
    QStringList m_devices;
    int m_chosen = -1;
    LinkStatus m_status;
    qint64 m_channelSettingsPackets = 0;
    qint64 m_systemSettingsPackets = 0;
    std::array<bool, kChannelCount + 1> m_settingsSeen{};
};

} // namespace zl604

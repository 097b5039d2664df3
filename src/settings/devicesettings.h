#pragma once
// The System's device settings as the program holds them: the texts of the nine
// pages (Channel 1 to 8 and the generic page), filled by the System's answers
// whether or not a settings window shows them; the lock of the critical
// settings; the one request that may be outstanding, with the state of the
// controls it allows; the name of the System they belong to. The settings
// window is a view of this object and sends the user's entries through it.
//
// It listens to the component's settings answers itself. The time-out of a
// request runs only while a window shows the settings, so the window ticks it.

#include "settings/settingstransfer.h"
#include "settings/settingsvalues.h"

#include <QObject>

#include <array>

namespace zl604 {

class KvxZL604Comm;

class DeviceSettings final : public QObject {
    Q_OBJECT
public:
    // What the controls of a settings view may do.
    enum class Controls {
        Enabled,   // everything
        Disabled,  // nothing: a request is outstanding
        Partly,    // a request failed: only a new read
    };

    // The component must outlive the settings.
    explicit DeviceSettings(KvxZL604Comm& comm, QObject* parent = nullptr);

    // ---- pages --------------------------------------------------------------------------
    // Every item of a page with its text, in table order; before the System was
    // read, the texts of an unread System.
    [[nodiscard]] const SettingValues& pageValues(int page) const;
    // The text of one item; empty for an unknown caption.
    [[nodiscard]] QString value(int page, const QString& caption) const;
    // Takes the texts of those captions (unknown captions are skipped).
    void setPageValues(int page, const SettingValues& values);
    // The numeric value of a status item ("System Status", "Preamplifier Status")
    // as a 32-bit word; 0 before the System was read.
    [[nodiscard]] qint32 statusWord(const QString& caption) const;

    // The critical settings cannot be entered while locked (the default).
    [[nodiscard]] bool lockCriticalSettings() const { return m_lockCritical; }
    void setLockCriticalSettings(bool locked);

    [[nodiscard]] const QString& systemName() const { return m_systemName; }
    void setSystemName(const QString& name);

    // ---- the outstanding request ------------------------------------------------------
    [[nodiscard]] qint16 PendingRequest() const { return m_transfer.pendingRequest(); }
    void setPendingRequest(qint16 request) { m_transfer.setPendingRequest(request); }
    [[nodiscard]] qint16 SetupTransferActive() const { return m_transfer.setupTransferActive(); }
    void setSetupTransferActive(qint16 active) { m_transfer.setSetupTransferActive(active); }
    [[nodiscard]] int timeoutCounter() const { return m_transfer.timeoutCounter(); }

    // ---- controls -----------------------------------------------------------------------
    [[nodiscard]] Controls controls() const { return m_controls; }
    // The pointer shows the hourglass while a request keeps everything disabled.
    [[nodiscard]] bool busy() const { return m_busy; }
    void ControlsEnaDis(bool enable);
    void ControlsEnaPartly();

    // ---- requests -----------------------------------------------------------------------
    // Sends page `page` (0..7) as the settings of Channel page + 1.
    void SettingsChannelWrite(int page);
    // Sends page 8 as the generic settings.
    void SettingsGenericWrite();
    // Reads every setting (the Read Out command: the controls wait for the answer).
    void SettingsReadAll();
    // The read after a connect: the request is recorded and sent, the controls
    // are left as they are.
    void requestReadAll();
    // Recall from / store to memory 0..9, or 10 for the factory settings.
    void SettingsLoadFromMemory(long memory);
    void SettingsSaveToMemory(long memory);
    // Sends every page, Channel 1 to 8 and then the generic page, each after
    // the previous one was confirmed. The pages must hold valid values.
    void sendAllPages();

    // The user entered `text` for an item. An accepted value (in its display
    // format) is taken and its page sent; a change of the gain is followed by a
    // read of everything, whose completion ends the wait. A refused one changes
    // nothing; its message is empty for an item that is not on the page.
    [[nodiscard]] SettingVerdict enter(int page, const QString& caption, const QString& text);

    // ---- the connection -----------------------------------------------------------------
    // A System was connected: it names the settings, and every setting is read.
    void systemConnected(const QString& name);
    // The connection ended: nothing is outstanding any more.
    void systemDisconnected();

    // One tick (100 ms) of the time-out while a view shows the settings. True
    // when the request has just been given up: only a read is left, and
    // connectionStatusText() has told the main window.
    bool timeoutTick(bool shown);

signals:
    // The texts of a page changed.
    void pageChanged(int page);
    void lockChanged(bool locked);
    void controlsChanged();
    void systemNameChanged(const QString& name);
    // The settings' System is gone: views of it close.
    void disconnected();
    // The outstanding read was answered completely: the settings may be shown.
    void readCompleted();
    // A request got no answer: the main window shows this as its connection status.
    void connectionStatusText(const QString& text);

private:
    void onChannelSettingsReceived(long channel, const ChannelSettingsRecord& settings);
    void onGenericSettingsReceived(const GenericSettingsRecord& settings);
    void onSettingsReadComplete();
    void onCommunicationError(long source, long number);
    void sendPage(int page);
    void apply(const TransferStep& step);
    [[nodiscard]] SettingLookup lookup(int page) const;

    KvxZL604Comm& m_comm;
    SettingsTransfer m_transfer;
    std::array<SettingValues, kSettingsPageCount> m_pages;
    bool m_lockCritical = true;
    QString m_systemName;
    Controls m_controls = Controls::Enabled;
    bool m_busy = false;
};

} // namespace zl604

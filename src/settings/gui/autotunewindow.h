#pragma once
// frmSettingsAutoTune: chooses what the System tunes by itself (mode and
// Channel selection), sends the request and follows the progress the System
// reports. The settings window opens it modally; the main window hands it the
// component's AutoTuneStatus events and the tuning's communication errors.

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QTimer;

namespace zl604 {

class KvxZL604Comm;

// The status texts. Other windows compare with the running text to learn
// whether a tuning runs.
inline constexpr const char* kAutoTuneIdleText = "Idle";
inline constexpr const char* kAutoTuneNotStartedText = "Not started";
inline constexpr const char* kAutoTuneWaitingText = "Waiting for confirmation... (press <Start> on the System)";
inline constexpr const char* kAutoTuneRunningText = "Running Automatic Tuning. Please wait ...";

class AutoTuneWindow final : public QDialog {
    Q_OBJECT
public:
    // The component must outlive the window.
    explicit AutoTuneWindow(KvxZL604Comm& comm, QWidget* parent = nullptr);

    // Asks the System to tune: channel selection 0..7 one Channel, 8 all; mode 1..4.
    void AutoTuneRequestStart(long channelSelection, long mode);
    // The Start button.
    void startCommand();
    // The component's AutoTuneStatus: states 1..4 a tuning of that mode runs,
    // 6 it was not started, 7 it has ended; any other state changes nothing.
    void autoTuneStatus(long channelSelection, long state);
    // A CommunicationError of the tuning (source 200): back to "Idle".
    void autoTuneFailed();
    // Opening from the settings window: "Idle", with the lists and Start usable
    // and the ticker still, unless a tuning runs.
    void setIdleUnlessRunning();

    [[nodiscard]] bool tuningRuns() const;
    [[nodiscard]] QString statusText() const;
    // The picture the ticker shows: 0..7, advanced by every tick.
    [[nodiscard]] int tickerFrame() const { return m_tickerFrame; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setControlsEnabled(bool enabled);
    void startTicker(int interval);
    void stopTicker();
    void tick();
    void showTickerFrame();
    void endTuning(const char* text);

    KvxZL604Comm& m_comm;
    QComboBox* m_cboMode = nullptr;
    QComboBox* m_cboAffectedChannel = nullptr;
    QAction* m_tbStart = nullptr;
    QLabel* m_lblStatus = nullptr;
    QLabel* m_picTicker = nullptr;
    QTimer* m_tmrAutoTune = nullptr;
    int m_tickerFrame = 0;
};

} // namespace zl604

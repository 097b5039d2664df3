#pragma once
// frmFirmwareUploader: checks a firmware file and uploads it to one System. It
// keeps its own device list and connects and disconnects by itself; the main
// window stays hidden while it is open and shows itself again on closed().
//
// The upload runs as a sequence of steps on this window's event loop, so the
// window keeps painting its progress; while a check or an upload runs, the
// commands are disabled and the window cannot be closed.

#include "firmware/firmwarefile.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QProgressBar;
class QSpacerItem;
class QTimer;

namespace zl604 {

class FirmwareUpload;
class KvxZL604Comm;
class Prompter;
class TickClock;

class FirmwareUploader final : public QMainWindow {
    Q_OBJECT
public:
    // All three must outlive the window.
    FirmwareUploader(KvxZL604Comm& comm, Prompter& prompter, const TickClock& clock, QWidget* parent = nullptr);
    ~FirmwareUploader() override;

    // Fills the device list (with messages when asked, as the search command does).
    void SearchSystems(bool showMessages);
    // The file command: asks for a file; cancelling keeps the previous choice.
    void openFile();
    // The upload command: check, question, connect, upload, disconnect.
    void startUpload();
    // Enables or disables the commands and shows "Upload Idle" or "Upload Active".
    void ControlsEnaDis(bool enable);

    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] const QString& fileName() const { return m_fileName; }

signals:
    // The window was closed; the main window shows itself again.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildBody();
    void keepToolbarWhole();
    void message(bool informational, const QString& text);
    void showProgress(int percent);
    void showAddress(quint32 address);
    [[nodiscard]] bool runCheck(FirmwareKind kind, FirmwareCheck& check, qint64& fileLength);
    [[nodiscard]] bool confirmUpload(FirmwareKind kind);
    void scheduleStep();
    void uploadStep();
    void finishUpload();
    void endCommand();
    void tick();

    KvxZL604Comm& m_comm;
    Prompter& m_prompter;
    const TickClock& m_clock;
    QString m_fileName;
    bool m_busy = false;
    bool m_searched = false;
    std::optional<FirmwareKind> m_kind;
    std::unique_ptr<FirmwareUpload> m_upload;
    int m_tickerFrame = 0;

    QAction* m_mnuFileOpen = nullptr;
    QAction* m_mnuFileExit = nullptr;
    QAction* m_mnuConnectionSearch = nullptr;
    QAction* m_mnuUploadStart = nullptr;
    QAction* m_tbFileOpen = nullptr;
    QAction* m_tbGetDevices = nullptr;
    QAction* m_tbUploadStart = nullptr;
    QComboBox* m_cboDeviceList = nullptr;
    QLabel* m_lblFilename = nullptr;
    QLabel* m_lblProgressTitle = nullptr;
    QLabel* m_lblStatus = nullptr;
    QLabel* m_lblNote = nullptr;
    QLabel* m_lblAction = nullptr;
    QLabel* m_lblProgress = nullptr;
    QLabel* m_lblActualAddress = nullptr;
    QLabel* m_lblUploadState = nullptr;
    QLabel* m_picTicker = nullptr;
    QProgressBar* m_vbapgbProgress = nullptr;
    QSpacerItem* m_toolbarRoom = nullptr;  // the toolbar's width in the body
    QTimer* m_tmrTimeout = nullptr;
};

} // namespace zl604

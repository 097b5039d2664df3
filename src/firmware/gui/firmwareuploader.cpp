// frmFirmwareUploader: building the window, its device list, the file choice,
// the ticker and closing.

#include "firmware/gui/firmwareuploader.h"

#include "core/gui/prompter.h"
#include "core/gui/statusimages.h"
#include "core/numberforms.h"
#include "core/userfolders.h"
#include "core/versioninfo.h"
#include "firmware/uploadprotocol.h"
#include "firmware/uploadtexts.h"
#include "link/devicelist.h"
#include "link/zl604comm.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace zl604 {

namespace {

// The ticker runs through these status images while the window is open.
constexpr int kTickerFirstImage = 2;
// tick counts frames 0 to 7, so the ticker shows status images 2 to 9.
constexpr int kTickerFrames = 8;

// A body label carrying the given object name.
QLabel* namedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

// buildToolbar must precede buildBody: keepToolbarWhole, called at the end of buildBody, finds the
// toolbar by name and reads its width.
FirmwareUploader::FirmwareUploader(KvxZL604Comm& comm, Prompter& prompter, const TickClock& clock, QWidget* parent)
    : QMainWindow(parent), m_comm(comm), m_prompter(prompter), m_clock(clock)
{
    setObjectName(QStringLiteral("frmFirmwareUploader"));
    // A top-level window of its own, although it has the main window as parent.
    setWindowFlag(Qt::Window);
    setWindowTitle(versionInfo().productName + QStringLiteral(" Firmware Uploader"));
    buildMenus();
    buildToolbar();
    buildBody();

    // The 100 ms timer only drives the ticker; it starts in showEvent and stops in hideEvent.
    m_tmrTimeout = new QTimer(this);
    m_tmrTimeout->setObjectName(QStringLiteral("tmrTimeout"));
    m_tmrTimeout->setInterval(100);
    connect(m_tmrTimeout, &QTimer::timeout, this, &FirmwareUploader::tick);

    // Needs every action and the device list built; the empty list stays disabled.
    ControlsEnaDis(true);
    resize(520, 300);
}

FirmwareUploader::~FirmwareUploader() = default;

void FirmwareUploader::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->menuAction()->setObjectName(QStringLiteral("mnuFile"));
    m_mnuFileOpen = file->addAction(QStringLiteral("&Open..."));
    m_mnuFileOpen->setObjectName(QStringLiteral("mnuFileOpen"));
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileLeer1"));
    m_mnuFileExit = file->addAction(QStringLiteral("E&xit"));
    m_mnuFileExit->setObjectName(QStringLiteral("mnuFileExit"));

    QMenu* connection = menuBar()->addMenu(QStringLiteral("&Connection"));
    connection->menuAction()->setObjectName(QStringLiteral("mnuConnection"));
    m_mnuConnectionSearch = connection->addAction(QStringLiteral("&Search Systems"));
    m_mnuConnectionSearch->setObjectName(QStringLiteral("mnuConnectionSearch"));

    QMenu* upload = menuBar()->addMenu(QStringLiteral("&Upload"));
    upload->menuAction()->setObjectName(QStringLiteral("mnuUpload"));
    m_mnuUploadStart = upload->addAction(QStringLiteral("&Start Upload"));
    m_mnuUploadStart->setObjectName(QStringLiteral("mnuUploadStart"));

    connect(m_mnuFileOpen, &QAction::triggered, this, &FirmwareUploader::openFile);
    // Exit goes through close(), so closeEvent's busy check applies to it as well.
    connect(m_mnuFileExit, &QAction::triggered, this, &QWidget::close);
    connect(m_mnuConnectionSearch, &QAction::triggered, this, [this] { SearchSystems(true); });
    connect(m_mnuUploadStart, &QAction::triggered, this, &FirmwareUploader::startUpload);
}

void FirmwareUploader::buildToolbar()
{
    QToolBar* bar = addToolBar(QStringLiteral("tbrUploader"));
    bar->setObjectName(QStringLiteral("tbrUploader"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each toolbar action gets its key both as object name and as the "key" property.
    auto key = [bar](const char* k, const QString& text) {
        QAction* a = bar->addAction(text);
        a->setObjectName(QString::fromLatin1(k));
        a->setProperty("key", QString::fromLatin1(k));
        return a;
    };
    m_tbFileOpen = key("FileOpen", QStringLiteral("Open"));
    bar->addSeparator();
    m_cboDeviceList = new QComboBox(bar);
    m_cboDeviceList->setObjectName(QStringLiteral("cboDeviceList"));
    m_cboDeviceList->setMinimumContentsLength(18);
    m_cboDeviceList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Enabled only once a search has filled the list.
    m_cboDeviceList->setEnabled(false);
    bar->addWidget(m_cboDeviceList);
    m_tbGetDevices = key("USB_GetDevices", QStringLiteral("Search"));
    bar->addSeparator();
    m_tbUploadStart = key("UploadStart", QStringLiteral("Upload"));

    connect(m_tbFileOpen, &QAction::triggered, this, &FirmwareUploader::openFile);
    connect(m_tbGetDevices, &QAction::triggered, this, [this] { SearchSystems(true); });
    connect(m_tbUploadStart, &QAction::triggered, this, &FirmwareUploader::startUpload);
}

void FirmwareUploader::buildBody()
{
    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    m_lblFilename = namedLabel("lblFilename", QString(), body);
    m_lblFilename->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblProgressTitle = namedLabel("lblProgressTitle", QString(), body);
    m_lblStatus = namedLabel("lblStatus", QString(), body);
    m_lblNote = namedLabel("lblNote", QString(), body);
    m_lblAction = namedLabel("lblAction", QString(), body);
    m_lblProgress = namedLabel("lblProgress", QString(), body);
    m_lblActualAddress = namedLabel("lblActualAddress", QString(), body);
    m_lblUploadState = namedLabel("lblUploadState", QString(), body);
    m_picTicker = namedLabel("picTicker", QString(), body);
    m_picTicker->setPixmap(statusImage(kStatusIdleImage));
    m_vbapgbProgress = new QProgressBar(body);
    m_vbapgbProgress->setObjectName(QStringLiteral("vbapgbProgress"));
    m_vbapgbProgress->setRange(0, 100);
    m_vbapgbProgress->setValue(0);
    m_vbapgbProgress->setTextVisible(false);

    grid->addWidget(new QLabel(QStringLiteral("File:"), body), 0, 0);
    grid->addWidget(m_lblFilename, 0, 1, 1, 3);
    grid->addWidget(m_lblProgressTitle, 1, 0);
    grid->addWidget(m_lblStatus, 1, 1, 1, 3);
    grid->addWidget(m_lblNote, 2, 0, 1, 4);
    grid->addWidget(m_lblAction, 3, 0, 1, 4);
    grid->addWidget(m_vbapgbProgress, 4, 0, 1, 2);
    grid->addWidget(m_lblProgress, 4, 2);
    grid->addWidget(m_lblActualAddress, 4, 3);
    grid->addWidget(m_picTicker, 5, 0);
    grid->addWidget(m_lblUploadState, 5, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);
    // A zero-height bottom row whose width keepToolbarWhole sets to the toolbar's width.
    m_toolbarRoom = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    grid->addItem(m_toolbarRoom, 7, 0, 1, 4);
    setCentralWidget(body);
    keepToolbarWhole();
}

void FirmwareUploader::keepToolbarWhole()
{
    // The window is never narrower than its toolbar, which would hide the
    // device list and the upload command behind the toolbar's extension.
    auto* grid = static_cast<QGridLayout*>(centralWidget()->layout());
    // The toolbar's width hint minus the grid's side margins, so the spacer plus margins equal the
    // toolbar's width.
    const int width = findChild<QToolBar*>(QStringLiteral("tbrUploader"))->sizeHint().width() -
                      grid->contentsMargins().left() - grid->contentsMargins().right();
    m_toolbarRoom->changeSize(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // Invalidating makes the layout recompute the window's minimum width.
    grid->invalidate();
}

void FirmwareUploader::ControlsEnaDis(bool enable)
{
    for (QAction* a : {m_mnuFileOpen, m_tbFileOpen, m_mnuConnectionSearch, m_tbGetDevices, m_mnuUploadStart,
                       m_tbUploadStart, m_mnuFileExit})
        a->setEnabled(enable);
    // The list is enabled only when commands are enabled and it holds at least one System.
    m_cboDeviceList->setEnabled(enable && m_cboDeviceList->count() > 0);
    // m_busy mirrors the disabled state; startUpload and closeEvent read it.
    m_busy = !enable;
    m_lblUploadState->setText(enable ? QStringLiteral("Upload Idle") : QStringLiteral("Upload Active"));
}

void FirmwareUploader::message(bool informational, const QString& text)
{
    // The answer is ignored; the box only informs or warns.
    m_prompter.ask(this, informational ? information(windowTitle(), text) : exclamation(windowTitle(), text));
}

void FirmwareUploader::SearchSystems(bool showMessages)
{
    // No search while connected; the message names the device currently chosen.
    if (m_comm.Connected()) {
        message(true, connectedSearchRefusedText(m_cboDeviceList->currentText()));
        return;
    }
    // Cleared first, so a search that finds nothing leaves the list empty and disabled.
    m_cboDeviceList->clear();
    m_cboDeviceList->setEnabled(false);
    const QStringList devices = splitDeviceList(m_comm.GetDevices());
    if (devices.isEmpty()) {
        if (showMessages)
            message(false, noSystemFoundText());
        return;
    }
    m_cboDeviceList->addItems(devices);
    m_cboDeviceList->setCurrentIndex(0);
    // Searching can change the toolbar's width, so the minimum width is set again.
    keepToolbarWhole();  // the list is as wide as its longest name
    // Stays disabled while a command runs.
    m_cboDeviceList->setEnabled(!m_busy);
    if (showMessages)
        message(true, systemsFoundText(devices.size()));
}

void FirmwareUploader::openFile()
{
    FileDialogRequest request;
    request.title = openFileTitle(versionInfo().productName);
    request.filter = openFileFilter(versionInfo().modelName);
    // Starts at the previous file, or the user's documents folder before any choice.
    request.start = m_fileName.isEmpty() ? userDocumentsFolder() : m_fileName;
    request.mustExist = true;
    const QString chosen = m_prompter.openFileName(this, request);
    // Cancelling gives an empty name, which keeps the previous choice.
    if (chosen.isEmpty())
        return;
    m_fileName = chosen;
    m_lblFilename->setText(chosen);
}

void FirmwareUploader::closeEvent(QCloseEvent* event)
{
    // A check or an upload cannot be left half done.
    if (m_busy) {
        // Ignoring the event keeps the window open and emits no closed().
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // Emitted after the base handling; the close also deletes the window.
    emit closed();
}

void FirmwareUploader::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    m_tmrTimeout->start();
    // Only the first show searches, without messages; later shows keep the list.
    if (!m_searched) {
        m_searched = true;
        SearchSystems(false);
    }
}

void FirmwareUploader::hideEvent(QHideEvent* event)
{
    m_tmrTimeout->stop();
    QMainWindow::hideEvent(event);
}

void FirmwareUploader::tick()
{
    // Wraps every eight ticks.
    m_tickerFrame = (m_tickerFrame + 1) % kTickerFrames;
    m_picTicker->setPixmap(statusImage(kTickerFirstImage + m_tickerFrame));
}

} // namespace zl604

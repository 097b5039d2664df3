// frmFirmwareUploader: the upload command from the file check to the
// disconnect at its end.

#include "firmware/gui/firmwareuploader.h"

#include "core/gui/prompter.h"
#include "core/versioninfo.h"
#include "firmware/uploadprotocol.h"
#include "firmware/uploadtexts.h"
#include "link/zl604comm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace zl604 {

namespace {

// Pause between steps while the System settles after the connect; the frames
// themselves follow each other at once.
constexpr int kSettleStepMs = 20;

} // namespace

void FirmwareUploader::showProgress(int percent)
{
    // Values outside 0..100 are ignored, leaving the last shown value.
    if (percent < 0 || percent > 100)
        return;
    m_vbapgbProgress->setValue(percent);
    m_lblProgress->setText(QString::number(percent) + QLatin1Char('%'));
}

void FirmwareUploader::showAddress(quint32 address)
{
    // Uppercase hex without leading zeros, e.g. 0x33DA8.
    m_lblActualAddress->setText(QStringLiteral("0x") + QString::number(address, 16).toUpper());
}

// On failure the result message is shown and false returned; on success the check is moved into
// check and fileLength set.
bool FirmwareUploader::runCheck(FirmwareKind kind, FirmwareCheck& check, qint64& fileLength)
{
    m_lblProgressTitle->setText(QStringLiteral("Check progress:"));
    m_lblStatus->setText(QStringLiteral("File Check..."));
    m_lblNote->setText(QStringLiteral("Please be patient and wait until the check is completed..."));
    showProgress(0);
    m_lblActualAddress->setText(QStringLiteral("0x0"));
    m_lblAction->setText(checkingText(kind));

    // Repeated percentages are skipped, so events are processed only when the shown value changes;
    // shown lives only during validateSourceFile.
    int shown = -1;
    CheckObserver observer;
    observer.progress = [this, &shown](int percent) {
        if (percent == shown)
            return;
        shown = percent;
        showProgress(percent);
        // Let the window paint; its commands are disabled meanwhile.
        QCoreApplication::processEvents();
    };
    observer.address = [this](quint32 address) { showAddress(address); };
    SourceValidation validation = validateSourceFile(kind, m_fileName, observer);
    // The check is over either way: nothing may still ask the user to wait.
    m_lblNote->clear();
    m_lblAction->clear();
    if (validation.result != 0) {
        m_lblStatus->setText(QStringLiteral("File Check: Failed"));
        message(validation.informational, validation.message);
        return false;
    }
    m_lblStatus->setText(QStringLiteral("File Check: Passed"));
    fileLength = validation.content.size();
    check = std::move(validation.check);
    return true;
}

bool FirmwareUploader::confirmUpload(FirmwareKind kind)
{
    const QFileInfo info(m_fileName);
    UploadQuestionFacts facts;
    facts.deviceName = m_cboDeviceList->currentText();
    facts.description = firmwareDescription(kind, versionInfo().modelName);
    facts.path = m_fileName;
    facts.modified = info.lastModified();
    facts.size = info.size();
    return m_prompter.ask(this, yesNoQuestion(windowTitle(), uploadQuestionText(facts), PromptIcon::Exclamation)) ==
           PromptAnswer::Yes;
}

// Order: kind from the file name, commands disabled, check, question, connect, then stepped
// upload. Each early return after the disable enables the commands again.
void FirmwareUploader::startUpload()
{
    if (m_busy)
        return;
    if (m_fileName.isEmpty()) {
        message(true, noFileSelectedText());
        return;
    }
    m_kind = firmwareKindOf(m_fileName);
    if (!m_kind) {
        message(true, invalidFileSelectedText());
        return;
    }
    const FirmwareKind kind = *m_kind;
    ControlsEnaDis(false);

    FirmwareCheck check;
    qint64 fileLength = 0;
    // A failed check or a "No" answer ends here before any connection is made.
    if (!runCheck(kind, check, fileLength) || !confirmUpload(kind)) {
        ControlsEnaDis(true);
        return;
    }

    const QString device = m_cboDeviceList->currentText();
    const long connected = m_comm.Connect(device);
    // Any value other than 0 is a failure and is shown with the device name.
    if (connected != 0) {
        message(false, connectFailedText(device, connected));
        ControlsEnaDis(true);
        return;
    }
    m_lblProgressTitle->setText(QStringLiteral("Upload Progress:"));
    m_lblStatus->setText(QStringLiteral("Do not disconnect or shut down the System!"));
    m_lblNote->setText(QStringLiteral("Please be patient and wait until the upload is completed..."));
    m_lblAction->setText(QStringLiteral("Connecting to the selected System."));
    showProgress(0);
    // check is moved into the upload and must not be used afterwards.
    m_upload = std::make_unique<FirmwareUpload>(m_comm, m_clock, kind, std::move(check), fileLength);
    scheduleStep();
}

void FirmwareUploader::scheduleStep()
{
    const bool settling = m_upload->phase() == FirmwareUpload::Phase::Settling;
    // During Settling each step waits 20 ms; otherwise 0 ms, which still returns to the event loop
    // so the window can paint between frames.
    QTimer::singleShot(settling ? kSettleStepMs : 0, this, &FirmwareUploader::uploadStep);
}

void FirmwareUploader::uploadStep()
{
    // A step arriving after the upload was taken away does nothing.
    if (!m_upload)
        return;
    const FirmwareUpload::Step step = m_upload->advance();
    if (!step.action.isEmpty())
        m_lblAction->setText(step.action);
    if (step.percent)
        showProgress(*step.percent);
    if (step.address)
        showAddress(*step.address);
    if (m_upload->finished())
        finishUpload();
    else
        scheduleStep();
}

void FirmwareUploader::finishUpload()
{
    // Moved out first, so m_upload is null while the message box runs its own event loop.
    const std::unique_ptr<FirmwareUpload> upload = std::move(m_upload);
    m_lblStatus->setText(upload->succeeded() ? QStringLiteral("Upload: Successful") : QStringLiteral("Upload: Failed"));
    message(upload->succeeded(), upload->message());
    endCommand();
}

void FirmwareUploader::endCommand()
{
    // Disconnects only when still connected; a failed disconnect is reported, yet the commands are
    // enabled again.
    if (m_comm.Connected()) {
        if (const long result = m_comm.Disconnect(); result != 0)
            message(false, disconnectFailedText(result));
    }
    ControlsEnaDis(true);
}

} // namespace zl604

#pragma once
// The Capture Data command of the main window: starts and stops the capture
// session, asks its questions and shows its messages through the Prompter, and
// offers what the status bar shows. The main window owns one, hands sink() to
// the packet intake and keeps its check marks in step with runningChanged().

#include "core/gui/prompter.h"
#include "processing/capturesession.h"

#include <QLocale>
#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace zl604 {

class TickClock;
struct DisplayProperties;

class CaptureController final : public QObject {
    Q_OBJECT
public:
    // `properties` is the program's display-property record (its capture group
    // is read at each start); `measuringPacketCount` gives the intake's counter;
    // `dialogParent` (the main window) parents the message boxes and gives their
    // title its caption.
    // `writing`: where the file is written (the program: on a writer thread).
    CaptureController(Prompter& prompter, const TickClock& clock, const DisplayProperties& properties,
                      std::function<double()> measuringPacketCount, QWidget* dialogParent = nullptr,
                      const QLocale& locale = QLocale(), CaptureDeviceOpener opener = openCaptureFile,
                      CaptureWriter::Writing writing = CaptureWriter::Writing::OnCallingThread,
                      QObject* parent = nullptr);
    ~CaptureController() override;

    // The command: stops a running capture, otherwise starts one. Returns
    // whether capture runs afterwards (false also when a start was refused or
    // cancelled: a check mark the toolbar already set must be taken back).
    bool toggle();
    // Start: checks, the question about numbers that could not be read back
    // (decimal comma with "," as delimiter), overwrite question (Yes/No/Cancel),
    // file and header.
    bool start();
    // Stop: flushes and closes the file. Also for a lost link and the program's end.
    void stop();
    // The capture part of the status timer: ticker, status text, automatic stop,
    // write failures.
    void statusTick();

    [[nodiscard]] bool isRunning() const { return m_session.isRunning(); }
    // lblStatusDataCapture: its text and whether it is enabled.
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] bool statusEnabled() const { return isRunning(); }
    // picStatusCaptureTicker: frame 0..7 shows image frame + 1 of the status
    // images; when idle the frame is 0 (image 1, the idle picture).
    [[nodiscard]] int tickerFrame() const { return m_session.tickerFrame(); }
    [[nodiscard]] QString tickerToolTip() const;

    // The receiver of the intake's records (writes only while running).
    [[nodiscard]] CaptureSink& sink() { return m_session; }
    [[nodiscard]] const CaptureSession& session() const { return m_session; }

signals:
    // Capture started or stopped (by the command, the duration, a failure).
    void runningChanged(bool running);
    // Show the properties window's capture page at this item ("Filename") or
    // category ("Mode").
    void showCaptureItemRequested(const QString& caption);
    // Data lines of the running capture the writer thread could not take in
    // time, so far (never silent: the window shows captureOverflowText).
    void recordsLost(qint64 total);

private:
    [[nodiscard]] QString title() const;
    void show(const CaptureMessage& message, PromptIcon icon);
    void reportLostRecords();

    Prompter& m_prompter;
    const DisplayProperties& m_properties;
    std::function<double()> m_packetCount;
    QWidget* m_dialogParent;
    QLocale m_locale;
    CaptureSession m_session;
    qint64 m_reportedLost = 0;
};

} // namespace zl604

// frmMain's replay of capture files: File -> "Replay Capture File..." puts the
// file into the device list as "Replay: name.dat", so connect, disconnect,
// capture, drift measurement, views and charts work on it as on a System;
// three switches pause it, loop it and let it run as fast as possible.
#include "app/mainwindow.h"

#include "core/versioninfo.h"
#include "link/devicerouter.h"
#include "link/gui/linkcontroller.h"
#include "views/gui/textview.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>

namespace zl604 {

void MainWindow::buildReplay()
{
    QMenu* file = findChild<QMenu*>(QStringLiteral("mnuFile"));
    QAction* before = findChild<QAction*>(QStringLiteral("mnuFileLeer1"));
    const auto add = [&](const char* name, const QString& text, bool checkable) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(checkable);
        a->setEnabled(m_deps.devices != nullptr);
        file->insertAction(before, a);
        return a;
    };
    file->insertSeparator(before)->setObjectName(QStringLiteral("mnuFileLeerReplay"));
    QAction* replay = add("mnuFileReplay", QStringLiteral("&Replay Capture File..."), false);
    QAction* pause = add("mnuFileReplayPause", QStringLiteral("&Pause Replay"), true);
    QAction* loop = add("mnuFileReplayLoop", QStringLiteral("&Loop Replay"), true);
    QAction* fast = add("mnuFileReplayFast", QStringLiteral("Replay As &Fast As Possible"), true);
    if (m_deps.devices == nullptr)
        return;

    ReplaySystem& system = m_deps.devices->replay();
    pause->setChecked(system.paused());
    loop->setChecked(system.loop());
    fast->setChecked(system.pacing() == ReplaySystem::Pacing::AsFastAsPossible);
    connect(replay, &QAction::triggered, this, &MainWindow::onReplayCaptureFile);
    connect(pause, &QAction::toggled, this, [&system](bool on) { on ? system.pause() : system.resume(); });
    connect(loop, &QAction::toggled, this, [&system](bool on) { system.setLoop(on); });
    connect(fast, &QAction::toggled, this, [&system](bool on) {
        system.setPacing(on ? ReplaySystem::Pacing::AsFastAsPossible : ReplaySystem::Pacing::TimeStamps);
    });
    connect(m_deps.comm, &KvxZL604Comm::ConnectionChanged, this, [this](long state) {
        if (state == 1)
            showReplayColumns();
    });
}

void MainWindow::onReplayCaptureFile()
{
    const QString title = windowTitle();
    if (m_link->connected()) {
        m_deps.prompter->ask(this, information(title, QStringLiteral("There is currently a connection to the System ") +
                                                          m_link->chosenDevice() +
                                                          QStringLiteral(".\nTo replay a Capture File, you must "
                                                                         "close the existing connection.")));
        return;
    }
    const QString product = versionInfo().productName;
    FileDialogRequest request;
    request.title = product + QStringLiteral(" Replay Capture File");
    request.filter = product + QStringLiteral(" Capture File (*.dat)|*.dat");
    request.start = m_deps.devices->replay().fileName();
    request.mustExist = true;
    const QString name = m_deps.prompter->openFileName(this, request);
    if (name.isEmpty())
        return;
    // The whole file is read before it is offered; a long capture takes a moment.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<CaptureFileProblem> problem = m_deps.devices->replay().offer(name);
    QGuiApplication::restoreOverrideCursor();
    if (problem) {
        m_deps.prompter->ask(this, exclamation(title, problem->message()));
        return;
    }
    m_link->SearchSystems(false);
    (void)m_link->chooseDevice(m_deps.devices->replay().deviceName());
}

// The Text view shows "?" for the data kinds a replayed file does not hold.
void MainWindow::showReplayColumns()
{
    std::array<bool, kKindCount> carried{true, true, true};
    if (m_deps.devices != nullptr && m_deps.devices->replayConnected()) {
        const CaptureSettings& layout = m_deps.devices->replay().layout();
        carried = {layout.angularData, layout.vectorLength, layout.vectorAngle};
    }
    m_areas->textView()->setKindsCarried(carried);
}

} // namespace zl604

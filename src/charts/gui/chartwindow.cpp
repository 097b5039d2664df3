/*
 * Implements the file and edit handling the chart windows share, on top of the subclass hooks.
 * buildCommon creates the menus and the status label and must run before any status call, since
 * showStatus dereferences m_status. m_fileName and m_dirty drive the status text and the save
 * question: each successful read or write clears the mark, and markNewSet or setDirty raises it.
 * Saving always goes through fileSaveAs, which the menu, askSave and so closeEvent share.
 */
#include "charts/gui/chartwindow.h"

#include "core/userfolders.h"
#include "core/versioninfo.h"

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace zl604 {

namespace {
const QString kDirtyMark = QStringLiteral(" *");
// Passed as the input dialog's maxLength for every title edit.
constexpr int kTitleLength = 70;

QAction* addNamedAction(QMenu* menu, const char* name, const QString& text)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}
} // namespace

ChartWindow::ChartWindow(Prompter& prompter, LineInput& lineInput, FileKind kind, QWidget* parent)
    : QMainWindow(parent), m_prompter(prompter), m_lineInput(lineInput), m_kind(std::move(kind)),
      m_imageExport(prompter, lineInput)
{
    // The caption holds the product name and window kind; askLine and every prompt reuse it as
    // their title.
    setWindowTitle(versionInfo().productName + QStringLiteral(" - ") + m_kind.windowName);
}

void ChartWindow::buildCommon()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(addNamedAction(file, "mnuFileOpen", QStringLiteral("&Open...")), &QAction::triggered, this,
            &ChartWindow::fileOpen);
    connect(addNamedAction(file, "mnuFileSaveAs", QStringLiteral("Save &As...")), &QAction::triggered, this,
            [this] { fileSaveAs(); });
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileLeer1"));
    connect(addNamedAction(file, "mnuFileExit", QStringLiteral("E&xit")), &QAction::triggered, this, &QWidget::close);

    m_mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    m_mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    connect(addNamedAction(m_mnuEdit, "mnuEditTitleChart", QStringLiteral("Chart &Title...")), &QAction::triggered, this,
            [this] { editTitle(TitleField::Chart); });
    connect(addNamedAction(m_mnuEdit, "mnuEditTitleX", QStringLiteral("&X-Axis Title...")), &QAction::triggered, this,
            [this] { editTitle(TitleField::XAxis); });
    connect(addNamedAction(m_mnuEdit, "mnuEditTitleY", QStringLiteral("&Y-Axis Title...")), &QAction::triggered, this,
            [this] { editTitle(TitleField::YAxis); });
    m_mnuEditCopy = new QAction(QStringLiteral("&Copy Chart to Clipboard"), m_mnuEdit);
    m_mnuEditCopy->setObjectName(QStringLiteral("mnuEditCopy"));
    connect(m_mnuEditCopy, &QAction::triggered, this, &ChartWindow::copyChart);
    // Windows add their own Edit commands in front of Copy.
    m_mnuEdit->addAction(m_mnuEditCopy);
    m_mnuEditExport = addNamedAction(m_mnuEdit, "mnuEditExport", QStringLiteral("&Export Chart Image..."));
    connect(m_mnuEditExport, &QAction::triggered, this, &ChartWindow::exportChart);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    statusBar()->addWidget(m_status, 1);
    // A window with no file and no changes starts out showing the kind's untitled name.
    showFileStatus();
}

void ChartWindow::markNewSet()
{
    m_fileName.clear();
    m_dirty = true;
    showFileStatus();
}

void ChartWindow::setDirty()
{
    m_dirty = true;
    // Re-shows the label's current text so the mark is added without losing what it showed, for
    // example a message instead of the file name.
    showStatus(m_status->text());
}

// With the set dirty, "Untitled.dri" becomes "Untitled.dri *" and a second call leaves it so; with
// the set clean, the text is shown as given.
void ChartWindow::showStatus(const QString& text)
{
    // The mark is appended once, whatever the label showed before.
    m_status->setText(m_dirty && !text.endsWith(kDirtyMark) ? text + kDirtyMark : text);
}

void ChartWindow::showFileStatus()
{
    // An empty file name means a new or never-saved set, shown as the kind's untitled name.
    showStatus(m_fileName.isEmpty() ? m_kind.untitled : m_fileName);
}

std::optional<QString> ChartWindow::askLine(const QString& prompt, const QString& initial, int maxLength)
{
    LineInputRequest request;
    // The caption becomes the window title followed by the current tab caption in brackets.
    request.caption = windowTitle() + QStringLiteral(" (") + currentTabCaption() + u')';
    request.prompt = prompt;
    request.initial = initial;
    request.maxLength = maxLength;
    return m_lineInput.inputLine(this, request);
}

QString ChartWindow::fileFilter() const
{
    return versionInfo().modelName + u' ' + m_kind.typeName + QStringLiteral(" File (*") + m_kind.suffix +
           QStringLiteral(")|*") + m_kind.suffix;
}

bool ChartWindow::askSave(bool onlyIfDirty)
{
    // A clean set skips the question only when onlyIfDirty is set; askSaveFile asks regardless.
    if (onlyIfDirty && !m_dirty)
        return true;
    const PromptRequest question{windowTitle(), QStringLiteral("Do you want to save the File?"), PromptIcon::Question,
                                 PromptButtons::YesNoCancel, PromptAnswer::No};
    switch (m_prompter.ask(this, question)) {
    // Yes counts only if the save dialog was completed and the write worked; Cancel and any other
    // answer give false.
    case PromptAnswer::Yes: return fileSaveAs();
    case PromptAnswer::No: return true;
    default: return false;
    }
}

bool ChartWindow::askSaveIfDirty() { return askSave(true); }
bool ChartWindow::askSaveFile() { return askSave(false); }

bool ChartWindow::openFile(const QString& path)
{
    const FileOutcome outcome = readChartFile(path);
    if (!outcome.ok) {
        const QString title = windowTitle();
        // The outcome picks a warning or an information box; on failure the window's file name and
        // mark stay as they were.
        m_prompter.ask(this, outcome.warning ? exclamation(title, outcome.message) : information(title, outcome.message));
        return false;
    }
    m_fileName = path;
    m_dirty = false;
    showFileStatus();
    return true;
}

void ChartWindow::fileOpen()
{
    if (!askSaveIfDirty())
        return;
    FileDialogRequest request;
    request.title = versionInfo().productName + u' ' + m_kind.windowName + QStringLiteral(" - Open File");
    request.filter = fileFilter();
    // The dialog starts in the current file's folder, or in the user documents folder for a new
    // set.
    request.start = m_fileName.isEmpty() ? userDocumentsFolder() : QFileInfo(m_fileName).absolutePath();
    request.mustExist = true;
    const QString path = m_prompter.openFileName(this, request);
    if (!path.isEmpty())
        openFile(path);
}

bool ChartWindow::fileSaveAs()
{
    FileDialogRequest request;
    request.title = versionInfo().productName + u' ' + m_kind.windowName + QStringLiteral(" - Save File As");
    request.filter = fileFilter();
    // A new set proposes the untitled name inside the documents folder; otherwise the current
    // path.
    request.start = m_fileName.isEmpty() ? QDir(userDocumentsFolder()).filePath(m_kind.untitled) : m_fileName;
    const QString path = m_prompter.saveFileName(this, request);
    if (path.isEmpty())
        return false;

    const QString title = windowTitle();
    // The name is checked after the dialog, so an invalid name is reported before the overwrite
    // question and never written.
    if (!isValidChartFileName(path)) {
        m_prompter.ask(this, information(title, invalidChartFileNameText(path)));
        return false;
    }
    // The old file is replaced only once the new one is complete, so it is not
    // deleted here: a failing write leaves it as it was.
    if (QFileInfo::exists(path) && m_prompter.ask(this, yesNoQuestion(title, overwriteQuestion(path))) != PromptAnswer::Yes)
        return false;

    const FileOutcome outcome = writeChartFile(path);
    if (!outcome.ok) {
        m_prompter.ask(this, exclamation(title, outcome.message));
        return false;
    }
    // Only a successful write adopts the new path and clears the mark; a failure keeps both as
    // before.
    m_fileName = path;
    m_dirty = false;
    showFileStatus();
    return true;
}

void ChartWindow::editTitle(TitleField field)
{
    const std::optional<QString> current = chartTitle(field);
    if (!current)
        return;
    QString prompt;
    switch (field) {
    case TitleField::Chart: prompt = QStringLiteral("Please enter the new title of the Chart:"); break;
    case TitleField::XAxis: prompt = QStringLiteral("Please enter the new X-Axis title of the Chart:"); break;
    case TitleField::YAxis: prompt = QStringLiteral("Please enter the new Y-Axis title of the Chart:"); break;
    }
    const std::optional<QString> text = askLine(prompt, *current, kTitleLength);
    // Cancel, or an unchanged text when the window does not count that as an edit, changes nothing
    // and sets no mark.
    if (!text || (*text == *current && !unchangedTitleIsAnEdit()))
        return;
    setChartTitle(field, *text);
    // setChartTitle has already redrawn the chart; setDirty then re-shows the status with the
    // mark.
    setDirty();
}

void ChartWindow::copyChart()
{
    if (QChartView* view = currentChartView())
        QApplication::clipboard()->setPixmap(view->grab());
}

void ChartWindow::exportChart()
{
    QChartView* view = currentChartView();
    if (view == nullptr)
        return;
    ImageExportRequest request;
    request.title = windowTitle();
    request.dialogTitle = versionInfo().productName + u' ' + m_kind.windowName + QStringLiteral(" - Export Image");
    // The proposed name comes from the tab caption via imageFileStem, with a .png suffix in the
    // documents folder; PDF is offered as an extra format.
    request.start = QDir(userDocumentsFolder()).filePath(imageFileStem(currentTabCaption()) + QStringLiteral(".png"));
    request.formats.pdf = true;
    m_imageExport.run(this, *view, request);
}

void ChartWindow::closeEvent(QCloseEvent* event)
{
    // askSaveIfDirty asks only while there are changes; a clean window closes at once.
    if (!askSaveIfDirty()) {
        event->ignore();  // Cancel, or the save did not happen: the changes stay on screen
        return;
    }
    if (m_dirty) {
        // No: the user has let the changes go; nothing is left to ask about later.
        m_dirty = false;
        showFileStatus();
    }
    event->accept();
}

} // namespace zl604

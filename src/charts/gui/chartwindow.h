#pragma once
// What the drift-chart and histogram-chart windows share: the File menu (Open,
// Save As, Exit) with its dialogs, checks and questions, the Edit menu's title
// commands and the clipboard copy, the current file name and the unsaved-changes
// mark in the status label, the question on closing, and the export of the
// current chart as an image file. Each window supplies
// its chart set, its file format and its drawing.

#include "views/gui/imageexportcommand.h"
#include "core/gui/lineinput.h"
#include "core/gui/prompter.h"

#include <QMainWindow>
#include <QString>

#include <optional>

class QAction;
class QChartView;
class QLabel;
class QMenu;

namespace zl604 {

class ChartWindow : public QMainWindow {
    Q_OBJECT

public:
    [[nodiscard]] bool isDirty() const { return m_dirty; }
    // The file the set was read from or saved to; empty for a new set.
    [[nodiscard]] QString fileName() const { return m_fileName; }

    // "Do you want to save the File?" (Yes/No/Cancel) while there are unsaved
    // changes. True when the caller may go on: nothing to save, No, or Yes and
    // the set was saved. Cancel, or Yes with the save not done, give false.
    bool askSaveIfDirty();
    // The same question whatever the state of the set.
    bool askSaveFile();

    // Reads a file into the window (FileOpen with a path, as the main window's
    // Open command does for its suffix). A missing or invalid file is reported
    // and leaves the window as it was; false then.
    bool openFile(const QString& path);

    // The File menu commands.
    void fileOpen();
    bool fileSaveAs();

protected:
    struct FileKind {
        QString typeName;    // "Drift Chart": the file-type and message texts
        QString windowName;  // "Drift Charts": window caption and dialog titles
        QString suffix;      // ".dri"
        QString untitled;    // "Untitled.dri"
    };
    struct FileOutcome {
        bool ok = true;
        QString message;
        bool warning = true;
    };
    enum class TitleField { Chart, XAxis, YAxis };

    ChartWindow(Prompter& prompter, LineInput& lineInput, FileKind kind, QWidget* parent);

    // Called by the windows once their widgets exist: menus and status label.
    void buildCommon();
    [[nodiscard]] QMenu* editMenu() const { return m_mnuEdit; }
    [[nodiscard]] QAction* copyAction() const { return m_mnuEditCopy; }
    [[nodiscard]] QLabel* statusLabel() const { return m_status; }

    // A new set: no file yet, unsaved, "Untitled.xxx *".
    void markNewSet();
    void setDirty();
    // The status label shows `text`, with " *" behind it while the set is unsaved.
    void showStatus(const QString& text);
    // The status label shows the file name again.
    void showFileStatus();

    // One line from the input dialog; its caption names the current tab.
    [[nodiscard]] std::optional<QString> askLine(const QString& prompt, const QString& initial, int maxLength);
    [[nodiscard]] Prompter& prompter() { return m_prompter; }

    // --- what each window supplies -------------------------------------------------
    // Reads a file; the set is replaced only when it was read whole.
    [[nodiscard]] virtual FileOutcome readChartFile(const QString& path) = 0;
    [[nodiscard]] virtual FileOutcome writeChartFile(const QString& path) = 0;
    [[nodiscard]] virtual bool isValidChartFileName(const QString& path) const = 0;
    [[nodiscard]] virtual QString invalidChartFileNameText(const QString& path) const = 0;
    [[nodiscard]] virtual QString overwriteQuestion(const QString& path) const = 0;
    // The chart on the active tab and its caption; none while there is no tab.
    [[nodiscard]] virtual QChartView* currentChartView() const = 0;
    [[nodiscard]] virtual QString currentTabCaption() const = 0;
    // The title of the chart on the active tab (no value: there is none) and
    // storing a new one (the window redraws the chart).
    [[nodiscard]] virtual std::optional<QString> chartTitle(TitleField field) const = 0;
    virtual void setChartTitle(TitleField field, const QString& text) = 0;
    // Whether an accepted title that did not change still counts as a change.
    [[nodiscard]] virtual bool unchangedTitleIsAnEdit() const = 0;

    void closeEvent(QCloseEvent* event) override;

private:
    void editTitle(TitleField field);
    void copyChart();
    void exportChart();
    [[nodiscard]] QString fileFilter() const;
    [[nodiscard]] bool askSave(bool onlyIfDirty);

    Prompter& m_prompter;
    LineInput& m_lineInput;
    FileKind m_kind;
    QString m_fileName;
    bool m_dirty = false;

    QMenu* m_mnuEdit = nullptr;
    QAction* m_mnuEditCopy = nullptr;
    QAction* m_mnuEditExport = nullptr;
    ImageExportCommand m_imageExport;
    QLabel* m_status = nullptr;  // lblStatus
};

} // namespace zl604

#pragma once
// The setup-file commands of the settings window's File menu: "&Open..." reads
// a .set file into the pages and, when every value is valid, sends all pages
// to the System; "Save &As..." writes what the pages show. Messages are
// warnings titled with the settings window's caption.

#include <QObject>
#include <QString>

class QAction;

namespace zl604 {

class Prompter;
class SettingsWindow;

class SetupFileCommands final : public QObject {
    Q_OBJECT
public:
    // Puts mnuFileOpen and mnuFileSaveAs at the top of the window's File menu.
    // `startFolder`: where the dialogs start before any file was used.
    SetupFileCommands(SettingsWindow& window, Prompter& prompter, QString startFolder);

    // Open: dialog, read, check; a valid file is sent page by page. A rejected
    // file is reported; after a failure inside the file the System is read
    // again so the pages show its values.
    void open();
    // Save As: dialog, name check, overwrite question, write.
    void saveAs();

    // The file last opened (when valid) or saved; the start of both dialogs.
    [[nodiscard]] const QString& lastFile() const { return m_lastFile; }

private:
    [[nodiscard]] QString dialogStart() const;
    void warn(const QString& text);

    SettingsWindow& m_window;
    Prompter& m_prompter;
    QString m_startFolder;
    QString m_lastFile;
    QAction* m_mnuFileOpen = nullptr;
    QAction* m_mnuFileSaveAs = nullptr;
};

} // namespace zl604

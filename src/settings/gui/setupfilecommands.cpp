/*
 * Wires the settings window's Open and Save As menu actions to the setup-file reader and writer,
 * using the Prompter for the file dialogs and warnings. Both commands start their dialog in the
 * folder of the last file opened or saved, or in the start folder passed in. Open copies the
 * loaded pages into the window's settings, and only on full success remembers the file and sends
 * every page. Save As collects every page's values from the window's settings before writing.
 */
#include "settings/gui/setupfilecommands.h"

#include "core/gui/prompter.h"
#include "core/versioninfo.h"
#include "settings/devicesettings.h"
#include "settings/gui/settingswindow.h"
#include "settings/setupfile.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>

#include <utility>

namespace zl604 {

// The commands object is parented to the window and the actions are created with the window as
// parent, so Qt deletes all of them with the window.
SetupFileCommands::SetupFileCommands(SettingsWindow& window, Prompter& prompter, QString startFolder)
    : QObject(&window), m_window(window), m_prompter(prompter), m_startFolder(std::move(startFolder))
{
    m_mnuFileOpen = new QAction(QStringLiteral("&Open..."), &window);
    m_mnuFileOpen->setObjectName(QStringLiteral("mnuFileOpen"));
    m_mnuFileSaveAs = new QAction(QStringLiteral("Save &As..."), &window);
    m_mnuFileSaveAs->setObjectName(QStringLiteral("mnuFileSaveAs"));
    connect(m_mnuFileOpen, &QAction::triggered, this, &SetupFileCommands::open);
    connect(m_mnuFileSaveAs, &QAction::triggered, this, &SetupFileCommands::saveAs);
    window.insertFileCommands({m_mnuFileOpen, m_mnuFileSaveAs});
}

// m_lastFile is set only after a fully successful open or save, so a rejected file never moves the
// dialogs' start folder; after saving /data/a.set the next dialog starts in /data.
QString SetupFileCommands::dialogStart() const
{
    if (m_lastFile.isEmpty())
        return m_startFolder;
    return QFileInfo(m_lastFile).absolutePath();
}

// Every failure message goes through here as an exclamation prompt captioned with the window
// title; the answer is ignored.
void SetupFileCommands::warn(const QString& text)
{
    m_prompter.ask(&m_window, exclamation(m_window.windowTitle(), text));
}

void SetupFileCommands::open()
{
    FileDialogRequest request;
    request.title = setupOpenTitle(versionInfo().productName);
    request.filter = setupFileFilter(versionInfo().modelName);
    request.start = dialogStart();
    request.mustExist = true;
    // An empty name means the dialog was cancelled, and nothing changes.
    const QString name = m_prompter.openFileName(&m_window, request);
    if (name.isEmpty())
        return;

    const SetupFileResult result = loadSetupFile(name, versionInfo().modelName);
    // A complete file goes into the pages, also when a value was invalid: that
    // item shows its fallback until the System's values are read again.
    if (result.ok() || result.error == SetupFileError::InvalidValue)
        for (int page = 0; page < kSettingsPageCount; ++page)
            m_window.settings().setPageValues(page, result.pages[static_cast<std::size_t>(page)]);

    // Only a fully valid file is remembered and sent to the System; after an InvalidValue load the
    // pages hold the file's values but nothing is sent.
    if (result.ok()) {
        m_lastFile = name;
        m_window.settings().sendAllPages();
        return;
    }
    warn(setupFileMessage(result, name));
    // The result decides, after the warning is shown, whether the window's settings read all
    // values from the System again.
    if (result.readSystemAgain())
        m_window.settings().SettingsReadAll();
}

void SetupFileCommands::saveAs()
{
    FileDialogRequest request;
    request.title = setupSaveTitle(versionInfo().productName);
    request.filter = setupFileFilter(versionInfo().modelName);
    request.start = dialogStart();
    const QString name = m_prompter.saveFileName(&m_window, request);
    if (name.isEmpty())
        return;
    // The name is checked before the overwrite question, so an invalid name never leads to that
    // question.
    if (!isValidSetupFileName(name)) {
        warn(invalidSetupFileNameText(name));
        return;
    }
    if (QFileInfo::exists(name)
        && m_prompter.ask(&m_window, yesNoQuestion(m_window.windowTitle(), setupOverwriteQuestion(name),
                                                   PromptIcon::Exclamation))
               != PromptAnswer::Yes)
        return;

    // The file gets the pages as the window's settings currently hold them, whether or not they
    // were sent; the current local time goes to the writer with them.
    SettingsPages pages;
    for (int page = 0; page < kSettingsPageCount; ++page)
        pages[static_cast<std::size_t>(page)] = m_window.settings().pageValues(page);
    const SetupFileResult result =
        saveSetupFile(name, pages, versionInfo().modelName, QDateTime::currentDateTime());
    if (!result.ok()) {
        warn(setupFileMessage(result, name));
        return;
    }
    m_lastFile = name;
}

} // namespace zl604

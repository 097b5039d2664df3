/*
 * Runs File Open and Save As for the properties window. Each command asks the Prompter for a file
 * name, checks it, then loads into or saves from the given model, and reports any failure in a
 * message box under the window caption. lastFile decides where the dialog starts and is replaced
 * only after a successful load or save, so a cancelled or failed command leaves it as it was.
 */
#include "properties/gui/propertiesfilecommands.h"

#include "core/userfolders.h"
#include "core/versioninfo.h"
#include "properties/propertiesfile.h"

#include <QDateTime>
#include <QFileInfo>

namespace zl604 {

namespace {

// The filter is written in description|pattern form.
QString fileFilter()
{
    return versionInfo().productName + QStringLiteral(" Properties File (*.pro)|*.pro");
}

void showFailure(Prompter& prompter, QWidget* parent, const PropertiesFileResult& result, const QString& fileName)
{
    const PropertiesFileMessage m = propertiesFileMessage(result, fileName);
    const QString title = propertiesWindowCaption();
    // Failures flagged as warnings get the exclamation box and all others an information box.
    prompter.ask(parent, m.warning ? exclamation(title, m.text) : information(title, m.text));
}

} // namespace

QString propertiesWindowCaption()
{
    return versionInfo().productName + QStringLiteral(" - Properties");
}

bool openPropertiesFile(Prompter& prompter, QWidget* parent, DisplayProperties& model, QString& lastFile)
{
    FileDialogRequest request;
    request.title = versionInfo().productName + QStringLiteral(" Properties - Open File");
    request.filter = fileFilter();
    // Open starts in the user's documents folder the first time and afterwards in the folder of
    // the last file.
    request.start = lastFile.isEmpty() ? userDocumentsFolder() : QFileInfo(lastFile).absolutePath();
    request.mustExist = true;
    const QString fileName = prompter.openFileName(parent, request);
    if (fileName.isEmpty())
        return false;

    const PropertiesFileResult result = loadPropertiesFile(fileName, model);
    if (!result.ok()) {
        showFailure(prompter, parent, result, fileName);
        return false;
    }
    lastFile = fileName;
    return true;
}

bool savePropertiesFileAs(Prompter& prompter, QWidget* parent, DisplayProperties& model, QString& lastFile)
{
    FileDialogRequest request;
    request.title = versionInfo().productName + QStringLiteral(" Properties - Save File As");
    request.filter = fileFilter();
    // Save As starts at the last file itself rather than at its folder.
    request.start = lastFile.isEmpty() ? userDocumentsFolder() : lastFile;
    const QString fileName = prompter.saveFileName(parent, request);
    if (fileName.isEmpty())
        return false;

    const QString title = propertiesWindowCaption();
    if (!isValidPropertiesFileName(fileName)) {
        prompter.ask(parent, information(title, invalidPropertiesFileNameText(fileName)));
        return false;
    }
    // Any answer other than Yes cancels before the existing file is written.
    if (QFileInfo::exists(fileName)
        && prompter.ask(parent, yesNoQuestion(title, propertiesOverwriteQuestion(fileName), PromptIcon::Information))
               != PromptAnswer::Yes)
        return false;

    const PropertiesFileResult result =
        savePropertiesFile(fileName, model, versionInfo().productName, QDateTime::currentDateTime());
    if (!result.ok()) {
        showFailure(prompter, parent, result, fileName);
        return false;
    }
    lastFile = fileName;
    return true;
}

} // namespace zl604

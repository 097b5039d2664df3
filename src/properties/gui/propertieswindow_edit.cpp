// frmProperties: what happens to an edited value, the file buttons, the
// Default and File commands, and keeping the grids in step with the model.

#include "core/versioninfo.h"
#include "processing/capturesession.h"
#include "properties/griddescription.h"
#include "properties/gui/propertieswindow.h"
#include "properties/gui/propertiesfilecommands.h"
#include "properties/gui/propertygrid.h"

#include <QAction>
#include <QMenu>

namespace zl604 {

namespace {

QString productName()
{
    return versionInfo().productName;
}

} // namespace

void PropertiesWindow::message(const QString& text)
{
    // Every refusal and every file-name problem is shown as an exclamation box under the window's
    // title.
    m_prompter.ask(this, exclamation(windowTitle(), text));
}

// Disabling the File menu's own action greys the whole menu, Open, Save As and Exit alike.
void PropertiesWindow::setMenusEnabled(bool enabled)
{
    // No file can be opened and no defaults set while a value is half typed.
    m_mnuFile->menuAction()->setEnabled(enabled);
    m_mnuDefault->setEnabled(enabled);
}

// Every typed edit goes through validateEdit first. Only an Accepted verdict reaches the model,
// and it passes on the verdict's text, not the raw input.
void PropertiesWindow::onValueChanged(int page, const QString& caption, const QString& text)
{
    PropertyGrid* grid = m_grids[page];
    PropertyItem* item = findItem(m_pages[page], caption);
    // A caption the page does not know is refused in the grid and changes nothing.
    if (item == nullptr) {
        grid->refuseChange();
        return;
    }
    const EditVerdict verdict = validateEdit(m_pages[page], *item, text);
    switch (verdict.outcome) {
    case EditOutcome::Unchanged:
        return;
    case EditOutcome::Refused:
        grid->refuseChange();
        if (!verdict.message.isEmpty())
            message(verdict.message);
        return;
    case EditOutcome::Accepted:
        acceptValue(page, *item, verdict.text);
        return;
    }
}

// Used by both typed edits and file dialogs. applyItemText writes the text into the model field,
// then the grid shows the same text, the read-only states the edit changed are copied over, and
// ApplyProperties informs the views.
void PropertiesWindow::acceptValue(int page, PropertyItem& item, const QString& text)
{
    PropertyGrid* grid = m_grids[page];
    const ApplyResult result = applyItemText(m_pages[page], item, text);
    // If applyItemText still refuses, the grid is refused and nothing is applied.
    if (!result.applied) {
        grid->refuseChange();
        return;
    }
    grid->setValue(item.caption, text);
    // An auto-range switch locks or frees its axis items at once.
    for (const QString& caption : result.readOnlyChanged)
        if (const PropertyItem* locked = findItem(m_pages[page], caption))
            grid->setItemReadOnly(caption, locked->readOnly);
    ApplyProperties();
}

// The "..." button opens a file dialog only on the 3D View and Capture pages; other pages ignore
// it.
void PropertiesWindow::onButtonPressed(int page, const QString& caption)
{
    PropertyItem* item = findItem(m_pages[page], caption);
    if (item == nullptr)
        return;
    switch (pageKindOf(m_pages[page])) {
    case PageKind::View3D:
        chooseTextureFile(page, *item);
        break;
    case PageKind::Capture:
        chooseCaptureFile(page, *item);
        break;
    default:
        break;
    }
}

// The dialog starts at the item's current text. A chosen name goes straight to acceptValue without
// validateEdit, and cancelling leaves everything as it was.
void PropertiesWindow::chooseTextureFile(int page, PropertyItem& item)
{
    FileDialogRequest request;
    request.title = productName() + QStringLiteral(" Properties - Select Texture File");
    request.filter = productName() + QStringLiteral(" Texture File (*.bmb)|*.bmp");
    request.start = displayText(item);
    request.mustExist = true;
    const QString chosen = m_prompter.openFileName(this, request);
    if (!chosen.isEmpty())
        acceptValue(page, item, chosen);
}

// A chosen name is first checked by captureFileNameProblem, and any problem it reports stops the
// change. Otherwise the name is trimmed before it is applied.
void PropertiesWindow::chooseCaptureFile(int page, PropertyItem& item)
{
    FileDialogRequest request;
    request.title = productName() + QStringLiteral(" Properties - Select Capture File");
    request.filter = productName() + QStringLiteral(" Capture File (*.dat)|*.dat");
    request.start = displayText(item);
    // The capture file is written, so it need not exist yet; the capture asks
    // before it overwrites one.
    const QString chosen = m_prompter.saveFileName(this, request);
    if (chosen.isEmpty())
        return;
    if (const std::optional<QString> problem = captureFileNameProblem(chosen, CaptureNameSource::Selected)) {
        message(*problem);
        return;
    }
    acceptValue(page, item, chosen.trimmed());
}

// ---- model -> grids --------------------------------------------------------------

void PropertiesWindow::refreshPage(int page)
{
    // refreshReadOnly runs first, so the read-only states copied below follow the current model,
    // for instance axis items locked while auto range is on.
    PropertyPage& described = m_pages[page];
    PropertyGrid* grid = m_grids[page];
    refreshReadOnly(described);
    for (const PropertyItem* item : itemsInOrder(described)) {
        grid->setValue(item->caption, gridValueText(*item));
        grid->setItemReadOnly(item->caption, item->readOnly);
    }
}

void PropertiesWindow::RefreshProperties()
{
    // The capture page too: its values live in the model like all others.
    for (int page = 0; page < static_cast<int>(m_pages.size()); ++page)
        refreshPage(page);
}

void PropertiesWindow::refreshItem(int tab, int kind, int channel, int trace, const QString& suffix)
{
    // Out-of-range indices are dropped, including trace 2 of Angular Data, since that kind shows
    // only traces A and B.
    if (kind < 0 || kind >= kDataKinds || channel < 0 || channel >= kChannels || trace < 0
        || trace >= visibleTraces(kind))
        return;
    const int page = pageIndex(tab, kind);
    // For example, tab 1, kind 0, channel 0, trace 1 with " Y-Axis Bot Trace " gives "Channel 1
    // Y-Axis Bot Trace B", while tab 2 with " X-Axis Min" gives "Channel 1 Trace B X-Axis Min".
    const QString letter = traceLetter(kind, trace);
    // Y/t and drift: "Channel 1 Y-Axis Bot Trace A"; noise: "Channel 1 Trace A X-Axis Min".
    const QString caption = suffix.startsWith(QLatin1String(" Y-Axis"))
                                ? channelPrefix(channel) + suffix + letter
                                : channelPrefix(channel) + QStringLiteral(" Trace ") + letter + suffix;
    if (const PropertyItem* item = findItem(m_pages[page], caption))
        m_grids[page]->setValue(caption, gridValueText(*item));
}

void PropertiesWindow::RefreshProperties_Yt_Min(int kind, int channel, int trace)
{
    // Tab 1 is Plot Y/t; the noise-analysis calls use tab 2 and the drift calls tab 3.
    refreshItem(1, kind, channel, trace, QStringLiteral(" Y-Axis Bot Trace "));
}

void PropertiesWindow::RefreshProperties_Yt_Max(int kind, int channel, int trace)
{
    refreshItem(1, kind, channel, trace, QStringLiteral(" Y-Axis Top Trace "));
}

void PropertiesWindow::RefreshProperties_NoiseAna_Min(int kind, int channel, int trace)
{
    refreshItem(2, kind, channel, trace, QStringLiteral(" X-Axis Min"));
}

void PropertiesWindow::RefreshProperties_NoiseAna_Max(int kind, int channel, int trace)
{
    refreshItem(2, kind, channel, trace, QStringLiteral(" X-Axis Max"));
}

void PropertiesWindow::RefreshProperties_Drift_Min(int kind, int channel, int trace)
{
    refreshItem(3, kind, channel, trace, QStringLiteral(" Y-Axis Bot Trace "));
}

void PropertiesWindow::RefreshProperties_Drift_Max(int kind, int channel, int trace)
{
    refreshItem(3, kind, channel, trace, QStringLiteral(" Y-Axis Top Trace "));
}

// ---- applying ---------------------------------------------------------------------

void PropertiesWindow::ApplyProperties()
{
    // The derived colour is updated before the signals, so receivers of propertiesApplied already
    // see ColBackRenderer matching ColBack.
    updateDerivedColours(m_model);
    emit captureStatusTextChanged(captureIdleStatusText(m_model.Capture.Duration));
    emit propertiesApplied();
}

// The read-only Capture page is what marks a running capture here, so that lock alone decides
// whether the capture group is replaced.
void PropertiesWindow::keepRunningCaptureSettings(DisplayProperties& replacement) const
{
    // A running capture writes with the settings it was started with; its page
    // stays locked on them until it stops.
    if (capturePageReadOnly())
        replacement.Capture = m_model.Capture;
}

// The defaults are built in a copy, so a running capture's settings can be put back before the
// model is replaced. The grids are refreshed before the views are told.
void PropertiesWindow::SetDefaultProperties()
{
    DisplayProperties defaults = defaultDisplayProperties(m_programFolder);
    keepRunningCaptureSettings(defaults);
    m_model = std::move(defaults);
    RefreshProperties();
    ApplyProperties();
}

// ---- commands -------------------------------------------------------------------------

void PropertiesWindow::onDefaultCommand()
{
    const PromptAnswer answer = m_prompter.ask(
        this, yesNoQuestion(windowTitle(), QStringLiteral("Do you realy want to set all properties\nto default values?")));
    if (answer == PromptAnswer::Yes)
        SetDefaultProperties();
}

void PropertiesWindow::onFileOpen()
{
    // The file is read into a copy, so a cancelled or failed open leaves the model and the grids
    // untouched.
    DisplayProperties read = m_model;
    if (!openPropertiesFile(m_prompter, this, read, m_lastFile))
        return;
    // After a successful read, the same capture rule as Default applies, then the grids and views
    // are brought up to date.
    keepRunningCaptureSettings(read);
    m_model = std::move(read);
    RefreshProperties();
    ApplyProperties();
}

// Saving only reads the model, so nothing needs refreshing whatever the outcome.
void PropertiesWindow::onFileSaveAs()
{
    (void)savePropertiesFileAs(m_prompter, this, m_model, m_lastFile);
}

} // namespace zl604

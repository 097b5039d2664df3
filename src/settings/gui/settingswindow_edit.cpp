// frmSettings: what an edit does, the model's changes shown in the pages, and
// the time-out.

#include "properties/gui/propertygrid.h"
#include "settings/devicesettings.h"
#include "settings/gui/settingswindow.h"
#include "settings/parametertable.h"

#include <QAction>

namespace zl604 {

void SettingsWindow::onEditBegins(int page, const QString& caption)
{
    // Nothing else may be started while a value is half typed.
    if (grid(page)->isItemReadOnly(caption))
        return;
    m_editing = true;
    applyControls();
}

void SettingsWindow::onEditEnds()
{
    if (!m_editing)
        return;
    m_editing = false;
    // Back to what the request state allows: an edit that sent its page
    // leaves the controls disabled until the System has answered.
    applyControls();
}

void SettingsWindow::onValueChanged(int page, const QString& caption, const QString& text)
{
    const SettingVerdict verdict = m_settings.enter(page, caption, text);
    if (verdict.accepted)
        return;
    if (!verdict.message.isEmpty())
        m_prompter.ask(this, exclamation(windowTitle(), verdict.message));
    grid(page)->refuseChange();
}

void SettingsWindow::onButtonPressed(const QString& caption)
{
    if (caption == QLatin1String("System Status"))
        emit statusInformationRequested(0);
    else if (caption == QLatin1String("Preamplifier Status"))
        emit statusInformationRequested(1);
}

void SettingsWindow::showPage(int page)
{
    PropertyGrid* g = grid(page);
    for (const SettingValue& value : m_settings.pageValues(page))
        (void)g->setValue(value.caption, value.text);
}

void SettingsWindow::showLock(bool locked)
{
    m_mnuOptionsLockCriticalSettings->setChecked(locked);
    for (int page = 0; page < kSettingsPageCount; ++page)
        for (const SettingParameter* p : settingParameters(settingsPageKind(page)))
            if (p->critical)
                (void)grid(page)->setItemReadOnly(p->caption, locked);
}

void SettingsWindow::TimeoutTick()
{
    if (m_settings.timeoutTick(isVisible()))
        m_prompter.ask(this, exclamation(windowTitle(), noAnswerMessage()));
}

} // namespace zl604

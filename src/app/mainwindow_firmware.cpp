// frmMain's firmware-upload command: the administrator lock, then the uploader
// in place of the main window, whose own connection handling stays out of the way.
#include "app/mainwindow.h"

#include "core/adminpassword.h"
#include "core/gui/adminpassworddialog.h"
#include "firmware/gui/firmwareuploader.h"
#include "link/devicerouter.h"
#include "link/gui/linkcontroller.h"
#include "properties/gui/propertieswindow.h"

#include <QAction>

namespace zl604 {

void MainWindow::onFirmwareUpload()
{
    if (m_deps.adminPassword == nullptr || m_link->connected())
        return;
    AdminPasswordDialog dialog(*m_deps.adminPassword, *m_deps.prompter, this);
    if (!dialog.ask())
        return;
    if (m_mnuDispCursors->isChecked())
        onCursorsCommand(false);
    if (m_propertiesWindow.shown())
        m_propertiesWindow.made()->hide();
    // The uploader searches the bus: a replayed file is no System to upload to.
    KvxZL604Comm& bus = m_deps.devices ? m_deps.devices->system() : *m_deps.comm;
    auto* uploader = new FirmwareUploader(bus, *m_deps.prompter, *m_deps.clock, this);
    uploader->setAttribute(Qt::WA_DeleteOnClose);
    connect(uploader, &FirmwareUploader::closed, this, &QWidget::show);
    hide();
    uploader->show();
}

} // namespace zl604

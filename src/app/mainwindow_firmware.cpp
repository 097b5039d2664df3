// frmMain's firmware-upload command: the uploader takes the main window's
// place; the cursor and properties windows step aside for it.
#include "app/mainwindow.h"

#include "firmware/gui/firmwareuploadcommand.h"
#include "link/devicerouter.h"
#include "link/gui/linkcontroller.h"
#include "properties/gui/propertieswindow.h"

#include <QAction>

namespace zl604 {

void MainWindow::buildFirmwareUpload()
{
    // The uploader searches the bus: a replayed file is no System to upload to.
    KvxZL604Comm& bus = m_deps.devices ? m_deps.devices->system() : *m_deps.comm;
    auto* upload = new FirmwareUploadCommand(bus, m_deps.adminPassword, *m_deps.prompter, *m_deps.clock, *this);
    connect(upload, &FirmwareUploadCommand::opening, this, [this] {
        if (m_mnuDispCursors->isChecked())
            onCursorsCommand(false);
        if (m_propertiesWindow.shown())
            m_propertiesWindow.made()->hide();
    });
    connect(m_mnuOptionsFwUpload, &QAction::triggered, upload, [this, upload] { (void)upload->run(m_link->connected()); });
}

} // namespace zl604

/*
 * Opens the firmware uploader in place of its owner window once the administrator password is
 * given, hiding the owner until the uploader emits closed().
 */
#include "firmware/gui/firmwareuploadcommand.h"

#include "core/gui/adminpassworddialog.h"
#include "firmware/gui/firmwareuploader.h"

namespace zl604 {

FirmwareUploadCommand::FirmwareUploadCommand(KvxZL604Comm& bus, const AdminPassword* password, Prompter& prompter,
                                             const TickClock& clock, QWidget& owner)
    : QObject(&owner), m_bus(bus), m_password(password), m_prompter(prompter), m_clock(clock), m_owner(owner)
{
}

bool FirmwareUploadCommand::run(bool connected)
{
    // Without a known password, or while a System is connected, nothing is shown and the caller
    // gets false.
    if (m_password == nullptr || connected)
        return false;
    AdminPasswordDialog dialog(*m_password, m_prompter, &m_owner);
    if (!dialog.ask())
        return false;
    emit opening();
    // The uploader deletes itself on close; its closed() shows the owner again.
    auto* uploader = new FirmwareUploader(m_bus, m_prompter, m_clock, &m_owner);
    uploader->setAttribute(Qt::WA_DeleteOnClose);
    connect(uploader, &FirmwareUploader::closed, &m_owner, &QWidget::show);
    m_owner.hide();
    uploader->show();
    return true;
}

} // namespace zl604

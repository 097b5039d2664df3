#pragma once
// The main window's firmware-upload command: locked unless an administrator
// password is known and no System is connected; the password asked for; then
// the uploader takes the main window's place (the main window's own connection
// handling stays out of its way) until it is closed.

#include <QObject>

class QWidget;

namespace zl604 {

class AdminPassword;
class KvxZL604Comm;
class Prompter;
class TickClock;

class FirmwareUploadCommand final : public QObject {
    Q_OBJECT
public:
    // `bus`: the Systems the uploader searches (not a replayed file); `password`:
    // none keeps the command locked; `owner`: the main window it steps in for.
    FirmwareUploadCommand(KvxZL604Comm& bus, const AdminPassword* password, Prompter& prompter,
                          const TickClock& clock, QWidget& owner);

    // True when the uploader was opened.
    bool run(bool connected);

signals:
    // The password was given: the owner's other windows step aside now.
    void opening();

private:
    KvxZL604Comm& m_bus;
    const AdminPassword* m_password;
    Prompter& m_prompter;
    const TickClock& m_clock;
    QWidget& m_owner;
};

} // namespace zl604

// The firmware-upload command without the main window: locked without a
// password or while connected, the password asked for, then the uploader in
// place of its owner until it is closed.
#include "firmware/gui/firmwareuploadcommand.h"

#include "core/adminpassword.h"
#include "core/tickclock.h"
#include "link/simulatedsystem.h"

#include "scriptedprompter.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zl604;
using zl604::testing::ScriptedPrompter;

namespace {

// Each test gets a fresh simulated system, scripted prompter, manual clock, a known password and a
// shown owner widget, which the command uses as the window the uploader replaces.
class FirmwareUploadCommandTest : public ::testing::Test {
protected:
    FirmwareUploadCommandTest()
    {
        system.setAutoStream(false);
        // The owner must be visible from the start so the tests can see it hidden while the
        // uploader is open and shown again once it closes.
        owner.show();
    }
    // Answers the password dialog the next command opens: the text, or Cancel when empty.
    static void answerLater(const QString& text)
    {
        // A zero-delay timer runs only after run() has entered the modal dialog's event loop. Done
        // directly, it would find no dialog yet and the test would block on it.
        QTimer::singleShot(0, [text] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(text);
            // An empty text picks Cancel instead of OK, so answerLater(QString()) refuses the
            // dialog.
            dialog->findChild<QPushButton*>(text.isEmpty() ? QStringLiteral("cmdCancel") : QStringLiteral("cmdOK"))
                ->click();
        });
    }
    // The uploader is found by object name among the owner's children, so this returns nullptr
    // whenever none is open.
    [[nodiscard]] QWidget* uploader() const { return owner.findChild<QWidget*>(QStringLiteral("frmFirmwareUploader")); }

    SimulatedSystem system;
    ScriptedPrompter prompter;
    ManualClock clock;
    AdminPassword password = AdminPassword::fromPlain(QStringLiteral("Secret42"), 1);
    QWidget owner;
};

} // namespace

// Neither refusal may reach the password dialog or create an uploader, which the two checks after
// run() confirm.
TEST_F(FirmwareUploadCommandTest, LockedWithoutAPasswordOrWhileConnected)
{
    FirmwareUploadCommand noPassword(system, nullptr, prompter, clock, owner);
    EXPECT_FALSE(noPassword.run(false));
    FirmwareUploadCommand command(system, &password, prompter, clock, owner);
    EXPECT_FALSE(command.run(true));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(uploader(), nullptr);
}

TEST_F(FirmwareUploadCommandTest, TheUploaderTakesTheOwnersPlaceOnceThePasswordIsGiven)
{
    FirmwareUploadCommand command(system, &password, prompter, clock, owner);
    QSignalSpy opening(&command, &FirmwareUploadCommand::opening);
    // The first run is cancelled: run() returns false, opening is not emitted and the owner stays
    // in view.
    answerLater(QString());
    EXPECT_FALSE(command.run(false));
    EXPECT_EQ(opening.count(), 0);
    EXPECT_TRUE(owner.isVisible());

    answerLater(QStringLiteral("Secret42"));
    EXPECT_TRUE(command.run(false));
    EXPECT_EQ(opening.count(), 1);
    ASSERT_NE(uploader(), nullptr);
    EXPECT_TRUE(uploader()->isVisible());
    EXPECT_FALSE(owner.isVisible());
    // Closing the uploader hands the view back to the owner at once, before the uploader itself is
    // deleted.
    uploader()->close();
    EXPECT_TRUE(owner.isVisible());
    // Deletion is deferred, so without flushing the DeferredDelete events the closed uploader
    // would still be found as a child.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(uploader(), nullptr) << "the uploader goes when closed";
}

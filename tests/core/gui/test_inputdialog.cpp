// frmInputDialog: its controls, OK and Cancel with the result, the length
// limit, the place on the screen, and the LineInput seam around it.
#include "core/gui/inputdialog.h"
#include "qtprinters.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace zl604;

namespace {

// Runs `act` on the dialog once it is shown modally.
void whenShown(std::function<void(QDialog*)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

void click(QDialog* dialog, const char* button)
{
    auto* b = dialog->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr);
    b->click();
}

} // namespace

TEST(InputDialog, HasItsControlsAndShowsWhatTheCallerSet)
{
    InputDialog dialog;
    EXPECT_EQ(dialog.objectName(), "frmInputDialog");
    EXPECT_NE(dialog.findChild<QGroupBox*>("fraInput"), nullptr);
    auto* title = dialog.findChild<QLabel*>("lblTitle");
    auto* input = dialog.findChild<QLineEdit*>("txtInput");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(input, nullptr);
    EXPECT_NE(dialog.findChild<QPushButton*>("cmdOK"), nullptr);
    EXPECT_NE(dialog.findChild<QPushButton*>("cmdCancel"), nullptr);

    dialog.setTitle("Please enter the new title of the Chart:");
    dialog.setMaxLength(5);
    dialog.setText("Drift");
    EXPECT_EQ(title->text(), "Please enter the new title of the Chart:");
    EXPECT_EQ(input->text(), "Drift");
    input->end(false);
    QTest::keyClicks(input, "XYZ");  // at the limit: nothing more is taken
    EXPECT_EQ(dialog.text().size(), 5);
}

TEST(InputDialog, OkGivesTrueAndTheTextCancelGivesFalse)
{
    InputDialog dialog;
    dialog.setText("old");
    QRect shownAt;
    whenShown([&](QDialog* d) {
        shownAt = d->frameGeometry();
        auto* input = d->findChild<QLineEdit*>("txtInput");
        input->setText("new title");
        click(d, "cmdOK");
    });
    EXPECT_TRUE(dialog.ask());
    EXPECT_TRUE(dialog.okChosen());
    EXPECT_EQ(dialog.text(), "new title");
    // Centred on the screen (give or take the window frame's rounding).
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((shownAt.center() - centre).manhattanLength(), 10);

    whenShown([](QDialog* d) { click(d, "cmdCancel"); });
    EXPECT_FALSE(dialog.ask());
    EXPECT_FALSE(dialog.okChosen());
}

TEST(QtLineInput, AsksWithCaptionPromptAndInitialTextAndReturnsTheAnswer)
{
    QtLineInput input;
    whenShown([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Caption (Channel 2)");
        EXPECT_EQ(d->findChild<QLabel*>("lblTitle")->text(), "Prompt:");
        auto* box = d->findChild<QLineEdit*>("txtInput");
        EXPECT_EQ(box->text(), "start");
        EXPECT_EQ(box->maxLength(), 70);
        box->setText("answer");
        click(d, "cmdOK");
    });
    EXPECT_EQ(input.inputLine(nullptr, {"Caption (Channel 2)", "Prompt:", "start", 70}), QString("answer"));

    whenShown([](QDialog* d) { click(d, "cmdCancel"); });
    EXPECT_EQ(input.inputLine(nullptr, {"C", "P", "x", 70}), std::nullopt);

    // A longer text than the limit (from a file) is offered whole, not cut.
    const QString longTitle(90, u'T');
    whenShown([&](QDialog* d) {
        EXPECT_EQ(d->findChild<QLineEdit*>("txtInput")->text(), longTitle);
        click(d, "cmdOK");
    });
    EXPECT_EQ(input.inputLine(nullptr, {"C", "P", longTitle, 70}), longTitle);
}

// The question before a capture whose file could not be read back: a decimal
// comma in the user's locale and "," as delimiter. No writes nothing, not even
// over an existing file; Yes captures as usual; other combinations ask nothing.

#include "processing/gui/capturecontroller.h"

#include "core/tickclock.h"
#include "processing/capturefilereader.h"
#include "properties/displayproperties.h"
#include "scriptedprompter.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace zl604;
using zl604::testing::ScriptedPrompter;

namespace {

// English writes a decimal point and German writes a decimal comma; the warning depends on which
// of the two the locale uses.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

class CaptureStartWarningTest : public ::testing::Test {
protected:
    CaptureStartWarningTest() : props(defaultDisplayProperties(dir.path()))
    {
        mainWindow.setWindowTitle(QStringLiteral("ZL604Tools"));
        props.Capture.Filename = file();
        // A ',' delimiter combined with a decimal-comma locale is the combination that triggers
        // the question. The capture flags stay at the values from defaultDisplayProperties.
        props.Capture.DelimitingChar = 2;  // ","
    }

    QString file() const { return dir.filePath(QStringLiteral("run.dat")); }

    QByteArray contents() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QWidget mainWindow;
    DisplayProperties props;
    ManualClock clock{0};
    ScriptedPrompter prompter;
};

} // namespace

TEST_F(CaptureStartWarningTest, NoLeavesTheFileAloneAndShowsTheDelimiter)
{
    {
        QFile old(file());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // No opener is passed, so the default one is used, and the packet count is constant at 0.
    CaptureController capture(prompter, clock, props, [] { return 0.0; }, &mainWindow, kGerman);
    QSignalSpy running(&capture, &CaptureController::runningChanged);
    QSignalSpy shown(&capture, &CaptureController::showCaptureItemRequested);

    prompter.answers = {PromptAnswer::No};
    EXPECT_FALSE(capture.toggle());
    // Although run.dat exists, only the delimiter question is asked. It comes before the overwrite
    // question, and answering No ends the start there.
    ASSERT_EQ(prompter.asked.size(), 1);   // the overwrite question is not reached
    const PromptRequest& q = prompter.asked[0];
    EXPECT_EQ(q.title, QStringLiteral("ZL604Tools - Capture Data"));
    EXPECT_EQ(q.text, QStringLiteral("The Capture File will be written with ',' as Delimiting Char,\r\n"
                                     "but the numbers are written with the decimal comma of the regional settings.\r\n"
                                     "\r\nThe values of such a file cannot be told apart when it is read again.\r\n"
                                     "\r\nDo you want to capture data anyway?\r\n\r\n"
                                     "Choose 'No' to select an other Delimiting Char."));
    EXPECT_EQ(q.icon, PromptIcon::Question);
    EXPECT_EQ(q.buttons, PromptButtons::YesNo);
    EXPECT_EQ(q.defaultButton, PromptAnswer::No);
    EXPECT_TRUE(running.isEmpty());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0).at(0).toString(), QStringLiteral("Delimiting Char"));
    EXPECT_EQ(contents(), QByteArray("old"));
}

TEST_F(CaptureStartWarningTest, YesCapturesAndTheFileIsTheAmbiguousOneTheReaderRefuses)
{
    CaptureController capture(prompter, clock, props, [] { return 0.0; }, &mainWindow, kGerman);
    // Because no file exists, Yes to the delimiter question is the only prompt before the capture
    // starts.
    prompter.answers = {PromptAnswer::Yes};
    ASSERT_TRUE(capture.toggle());
    EXPECT_EQ(prompter.asked.size(), 1);
    MeasurementRecord r;
    r.AngularDataA = 1.5f;
    capture.sink().captureRecord(r);
    capture.stop();

    const CaptureFileRead read = loadCaptureFile(file());
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.problem->line, 8);
}

TEST_F(CaptureStartWarningTest, OtherCombinationsAskNothing)
{
    struct Case {
        const char* name;
        QLocale locale;
        qint16 delimiter;
        bool fractionalColumns;
    };
    // The question needs all three conditions at once: a decimal comma, ',' as delimiter, and
    // fractional columns. Each case drops one of them, and each resulting file must load.
    const Case cases[] = {
        {"decimal point with ','", kEnglish, 2, true},
        {"decimal comma with ';'", kGerman, 1, true},
        {"decimal comma with a tab", kGerman, 0, true},
        {"decimal comma with ',' but whole numbers only", kGerman, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        props.Capture.DelimitingChar = c.delimiter;
        // Code 0 writes the fractional columns and code 1 leaves them out, as the case name "whole
        // numbers only" shows for code 1.
        const qint16 code = c.fractionalColumns ? 0 : 1;
        props.Capture.CaptureAD = props.Capture.CaptureVA = code;
        prompter.asked.clear();
        CaptureController capture(prompter, clock, props, [] { return 0.0; }, &mainWindow, c.locale);
        // The file from the previous case is removed so that the overwrite question cannot be the
        // prompt that appears.
        QFile::remove(file());
        EXPECT_TRUE(capture.toggle());
        EXPECT_TRUE(prompter.asked.isEmpty());
        capture.stop();
        EXPECT_TRUE(loadCaptureFile(file()).ok());
    }
}

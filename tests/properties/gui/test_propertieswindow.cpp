// frmProperties: its tabs and grids, edits going into the model (or refused
// with their message), the auto-range lock, the Default command, the file
// buttons, the read-only capture page (kept by Default and File Open while a
// capture runs) and opening the window at a place.

#include "core/versioninfo.h"
#include "properties/gui/propertieswindow.h"
#include "properties/gui/propertygrid.h"
#include "properties/propertiesfile.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "scriptedprompter.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

using namespace zl604;

namespace {

// Program folder given both to the defaults and to the window. Tests that compare `model` with
// `defaultDisplayProperties(kFolder)` depend on the window resetting to defaults built from this
// same folder.
const QString kFolder = QStringLiteral("/opt/zl604");

// Each test gets a fresh default model, a scripted prompter and a window built on both. The grids
// write accepted edits into this `model`, so tests check its fields straight after a grid edit.
class PropertiesWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The previous default locale is kept so that TearDown can put it back. The US English
        // default makes grid texts such as "100.0", "3.1416" and "-0.2" come out with a dot as the
        // decimal separator.
        m_savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The window is built here rather than as a member initialiser, so that it comes after the
        // locale is set and gets the model and prompter that the tests then inspect.
        window = std::make_unique<PropertiesWindow>(model, prompter, kFolder);
    }
    void TearDown() override
    {
        // The window goes first, so nothing it owns outlives the locale or the model it was built
        // on.
        window.reset();
        QLocale::setDefault(m_savedLocale);
    }

    PropertyGrid* grid(const char* name) const
    {
        // Grids are found by object name. A missing one records a non-fatal failure naming it and
        // returns null.
        auto* found = window->findChild<PropertyGrid*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAction* action(const char* name) const
    {
        // Unlike `grid`, this records nothing when the action is missing.
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }
    // The tab widget is found by its object name "SmartTab1".
    QTabWidget* tabs() const { return window->findChild<QTabWidget*>(QStringLiteral("SmartTab1")); }
    // Both the window and its prompts carry this title, so refused-edit tests compare prompt
    // titles with it.
    QString title() const { return versionInfo().productName + QStringLiteral(" - Properties"); }

    // Declared before `window`, so it already exists when SetUp hands it to the window.
    DisplayProperties model = defaultDisplayProperties(kFolder);
    zl604::testing::ScriptedPrompter prompter;
    std::unique_ptr<PropertiesWindow> window;

private:
    QLocale m_savedLocale;
};

TEST_F(PropertiesWindowTest, TabsSelectorsAndOneGridPerPage)
{
    // Checks the window's object name and title, the seven tab captions, the four data-kind
    // selectors with three entries each, and the total grid count.
    EXPECT_EQ(window->objectName(), QStringLiteral("frmProperties"));
    EXPECT_EQ(window->windowTitle(), title());
    ASSERT_NE(tabs(), nullptr);
    QStringList captions;
    for (int i = 0; i < tabs()->count(); ++i)
        captions << tabs()->tabText(i);
    EXPECT_EQ(captions, (QStringList{"Text", "Plot Y/t", "Histogram", "Plot Drift", "3D View", "Capture", "Password"}));

    for (const char* name : {"cboModeText", "cboModeYt", "cboModeNoiseAna", "cboModeDrift"}) {
        auto* selector = window->findChild<QComboBox*>(QString::fromLatin1(name));
        ASSERT_NE(selector, nullptr) << name;
        // Each selector offers one entry per data kind, and entry 2 is the Vector Angle kind.
        EXPECT_EQ(selector->count(), 3);
        EXPECT_EQ(selector->itemText(2), QStringLiteral("Vector Angle"));
    }
    // Grid names end in a data-kind index, so each of the four selector pages holds 3 grids (4 × 3
    // = 12). The 3D View and Capture grids bring the count to 14.
    EXPECT_EQ(window->findChildren<PropertyGrid*>().size(), 14);
    EXPECT_TRUE(grid("prpListText_0")->hasItem(QStringLiteral("Channel 8 Max Update")));
    // Trace Z exists only where a kind has three traces. Kind 0 has two, A and B, so its Y/t grid
    // has no Trace Z item.
    EXPECT_TRUE(grid("prpListYt_1")->hasItem(QStringLiteral("Channel 8 Y-Axis Bot Trace Z")));
    EXPECT_FALSE(grid("prpListYt_0")->hasItem(QStringLiteral("Channel 8 Y-Axis Bot Trace Z")));
    // Default noise-analysis maximum of kind 2, 3.1416, shown in the locale set by SetUp.
    EXPECT_EQ(grid("prpListNoiseAna_2")->value(QStringLiteral("Channel 1 Trace X X-Axis Max")), QStringLiteral("3.1416"));
    // The drift default minimum for kind 0 is -0.2. It appears as "-0.2", with no trailing zeros.
    EXPECT_EQ(grid("prpListDrift_0")->value(QStringLiteral("Channel 1 Y-Axis Bot Trace A")), QStringLiteral("-0.2"));
    EXPECT_EQ(grid("prpList3DView")->value(QStringLiteral("Light Intensity")), QStringLiteral("80 %"));
    EXPECT_EQ(grid("prpListCapture")->value(QStringLiteral("Duration")), QStringLiteral("10"));
    // noise-analysis ranges start locked by their auto-range switches
    EXPECT_TRUE(grid("prpListNoiseAna_0")->isItemReadOnly(QStringLiteral("Channel 1 Trace A X-Axis Min")));

    // the data-kind selector shows the kind's grid
    window->show();
    // The window must be shown first, because isVisible is only true for widgets in a shown
    // window. Tab 1 is "Plot Y/t".
    tabs()->setCurrentIndex(1);
    // Choosing kind 2 shows only that kind's grid and hides the grids of the other kinds.
    window->findChild<QComboBox*>(QStringLiteral("cboModeYt"))->setCurrentIndex(2);
    EXPECT_TRUE(grid("prpListYt_2")->isVisible());
    EXPECT_FALSE(grid("prpListYt_0")->isVisible());
}

TEST_F(PropertiesWindowTest, AcceptedRangeEditGoesIntoTheModelAndIsApplied)
{
    // Both spies are attached before the edit, so each counts only the signals the edit itself
    // causes.
    QSignalSpy applied(window.get(), &PropertiesWindow::propertiesApplied);
    QSignalSpy status(window.get(), &PropertiesWindow::captureStatusTextChanged);
    PropertyGrid* yt = grid("prpListYt_0");
    // "Channel 1" and "Trace A" in grid _0 address RangeMax[kind 0][channel 0][trace 0]. The new
    // top of 100 is above the default bottom of 0.0, so the edit is accepted.
    yt->commitEdit(QStringLiteral("Channel 1 Y-Axis Top Trace A"), QStringLiteral("100"));

    EXPECT_EQ(model.PlotYt.RangeMax[0][0][0], 100.0);
    // The grid rewrites the typed "100" through kind 0's format "##0.0######", which keeps one
    // decimal.
    EXPECT_EQ(yt->value(QStringLiteral("Channel 1 Y-Axis Top Trace A")), QStringLiteral("100.0"));
    EXPECT_EQ(applied.size(), 1);
    ASSERT_EQ(status.size(), 1);
    // A single status text is sent after an applied edit. It shows the default Duration of 10 in
    // seconds, and the Duration test further down shows the ManualStop form for 0.
    EXPECT_EQ(status.at(0).at(0).toString(), QStringLiteral("0, 0 kB, 10 s"));
    // An accepted edit asks nothing.
    EXPECT_TRUE(prompter.asked.isEmpty());
}

TEST_F(PropertiesWindowTest, RefusedTopNotAboveBotRestoresTheOldText)
{
    QSignalSpy applied(window.get(), &PropertiesWindow::propertiesApplied);
    // Snapshot of the model, used to prove that a refused edit leaves every field as it was.
    const DisplayProperties before = model;
    PropertyGrid* yt = grid("prpListYt_0");
    // A top of 0 is not strictly above kind 0's default bottom of 0.0, so the window refuses it.
    yt->commitEdit(QStringLiteral("Channel 1 Y-Axis Top Trace A"), QStringLiteral("0"));

    // On refusal the grid puts back the previous text, the default 359.999, not the rejected "0".
    EXPECT_EQ(yt->value(QStringLiteral("Channel 1 Y-Axis Top Trace A")), QStringLiteral("359.999"));
    EXPECT_EQ(model, before);
    EXPECT_EQ(applied.size(), 0);
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].title, title());
    EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Exclamation);
    // The message names both items of the broken condition, with Top before Bot.
    EXPECT_EQ(prompter.asked[0].text,
              QStringLiteral("Invalid setting for Vertical Axis.\n\nPlease meet the following condition:\n"
                             "Channel 1 Y-Axis Top Trace A > Channel 1 Y-Axis Bot Trace A"));
}

TEST_F(PropertiesWindowTest, AutoRangeLocksTopAndBotAtOnce)
{
    // Drift grid for kind 1. Its channel 4 items start editable because drift ranges default to
    // manual.
    PropertyGrid* drift = grid("prpListDrift_1");
    // Both ends of the range, on different traces, should be locked and unlocked together by the
    // one switch.
    const QStringList axis{QStringLiteral("Channel 4 Y-Axis Top Trace X"), QStringLiteral("Channel 4 Y-Axis Bot Trace Z")};
    for (const QString& caption : axis)
        EXPECT_FALSE(drift->isItemReadOnly(caption));

    // "Enabled" is stored as 1 in RangeAuto[kind][channel], here [1][3].
    drift->commitEdit(QStringLiteral("Channel 4 Y-Axis Auto Range"), QStringLiteral("Enabled"));
    EXPECT_EQ(model.Drift.RangeAuto[1][3], 1);
    for (const QString& caption : axis)
        EXPECT_TRUE(drift->isItemReadOnly(caption)) << caption.toStdString();
    // Channel 3's items stay editable, so the lock applies to one channel only.
    EXPECT_FALSE(drift->isItemReadOnly(QStringLiteral("Channel 3 Y-Axis Top Trace X")));
    drift->commitEdit(axis[0], QStringLiteral("50"));
    // The locked item takes no edit: RangeMax[1][3][0] keeps kind 1's drift default of 200.0
    // instead of 50.
    EXPECT_EQ(model.Drift.RangeMax[1][3][0], 200.0);

    // Switching auto range off unlocks every range item of that channel again.
    drift->commitEdit(QStringLiteral("Channel 4 Y-Axis Auto Range"), QStringLiteral("Disabled"));
    for (const QString& caption : axis)
        EXPECT_FALSE(drift->isItemReadOnly(caption));
}

TEST_F(PropertiesWindowTest, DefaultCommandAsksFirst)
{
    // Edits on three different pages, so the reset can be seen on each of them.
    grid("prpListText_1")->commitEdit(QStringLiteral("Channel 2 Min Update"), QStringLiteral("No"));
    grid("prpList3DView")->commitEdit(QStringLiteral("Background Color"), QStringLiteral("255"));
    grid("prpListCapture")->commitEdit(QStringLiteral("Comment"), QStringLiteral("run 7"));
    const DisplayProperties edited = model;
    // Precondition: the edits really changed the model, otherwise the reset below would prove
    // nothing.
    ASSERT_NE(edited, defaultDisplayProperties(kFolder));
    QSignalSpy applied(window.get(), &PropertiesWindow::propertiesApplied);

    // The prompter returns its scripted answers in order, one per question.
    prompter.answers = {PromptAnswer::No};
    action("mnuDefault")->trigger();
    ASSERT_EQ(prompter.asked.size(), 1);
    // Expected text of the confirmation prompt, copied exactly as the window shows it.
    EXPECT_EQ(prompter.asked[0].text, QStringLiteral("Do you realy want to set all properties\nto default values?"));
    EXPECT_EQ(prompter.asked[0].buttons, PromptButtons::YesNo);
    // The prompt offers Yes and No with No as the default button, and answering No leaves the
    // model and the views alone.
    EXPECT_EQ(prompter.asked[0].defaultButton, PromptAnswer::No);
    EXPECT_EQ(model, edited);
    EXPECT_EQ(applied.size(), 0);

    prompter.answers = {PromptAnswer::Yes};
    action("mnuDefault")->trigger();
    // After Yes, the model equals fresh defaults for the same folder, and the views are told once.
    EXPECT_EQ(model, defaultDisplayProperties(kFolder));
    EXPECT_EQ(applied.size(), 1);
    EXPECT_EQ(grid("prpListText_1")->value(QStringLiteral("Channel 2 Min Update")), QStringLiteral("Yes"));
    // "4194304" is the decimal form of the default ColBack 0x400000. Colour items show their value
    // in decimal.
    EXPECT_EQ(grid("prpList3DView")->value(QStringLiteral("Background Color")), QStringLiteral("4194304"));
    EXPECT_EQ(grid("prpListCapture")->value(QStringLiteral("Comment")), QStringLiteral("Enter comment here ..."));
}

TEST_F(PropertiesWindowTest, AppliedColourKeepsTheRendererCopy)
{
    // The colour item takes a decimal value: 255 is 0x0000FF.
    grid("prpList3DView")->commitEdit(QStringLiteral("Background Color"), QStringLiteral("255"));
    EXPECT_EQ(model.View3D.ColBack, 0x0000FFU);
    // Applying the colour also sets the renderer copy with red and blue exchanged, so 0x0000FF
    // becomes 0xFF0000.
    EXPECT_EQ(model.View3D.ColBackRenderer, 0xFF0000U);

    QSignalSpy status(window.get(), &PropertiesWindow::captureStatusTextChanged);
    // A Duration of 0 is inside kDurationLimits. The status then shows "ManualStop" instead of a
    // number of seconds.
    grid("prpListCapture")->commitEdit(QStringLiteral("Duration"), QStringLiteral("0"));
    ASSERT_EQ(status.size(), 1);
    EXPECT_EQ(status.at(0).at(0).toString(), QStringLiteral("0, 0 kB, ManualStop"));
}

TEST_F(PropertiesWindowTest, CapturePageReadOnlyWhileCapturing)
{
    PropertyGrid* capture = grid("prpListCapture");
    QTemporaryDir dir;
    // A file is queued so that, if the Filename button reached a dialog, it would show up in
    // `fileDialogs`.
    prompter.files << dir.filePath(QStringLiteral("new.dat"));

    window->setCapturePageReadOnly(true);
    EXPECT_TRUE(window->capturePageReadOnly());
    // Every item of every category on the capture page, not just the ones with their own read-only
    // flag.
    for (const GridCategory& category : capture->categories())
        for (const GridItem& item : category.items)
            EXPECT_TRUE(capture->isItemReadOnly(item.caption)) << item.caption.toStdString();
    capture->commitEdit(QStringLiteral("Duration"), QStringLiteral("20"));
    capture->pressButton(QStringLiteral("Filename"));
    // The edit and the button press are both ignored, so Duration keeps its default of 10 and no
    // dialog is opened.
    EXPECT_EQ(model.Capture.Duration, 10);
    EXPECT_TRUE(prompter.fileDialogs.isEmpty());

    // Clearing the lock lets the same edit through.
    window->setCapturePageReadOnly(false);
    capture->commitEdit(QStringLiteral("Duration"), QStringLiteral("20"));
    EXPECT_EQ(model.Capture.Duration, 20);
}

TEST_F(PropertiesWindowTest, FileButtonsOfTextureAndCaptureItems)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString texture = dir.filePath(QStringLiteral("wood.bmp"));
    // An empty file is created so that the chosen texture path exists on disk.
    QFile file(texture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString product = versionInfo().productName;

    // Each file dialog takes the next queued path. Once the queue is empty, a dialog acts as
    // cancelled (see below).
    prompter.files << texture;
    grid("prpList3DView")->pressButton(QStringLiteral("Texture File Top"));
    ASSERT_EQ(prompter.fileDialogs.size(), 1);
    // Titles and filters begin with the product name from versionInfo.
    EXPECT_EQ(prompter.fileDialogs[0].title, product + QStringLiteral(" Properties - Select Texture File"));
    EXPECT_EQ(prompter.fileDialogs[0].filter, product + QStringLiteral(" Texture File (*.bmb)|*.bmp"));
    EXPECT_EQ(model.View3D.TextureFileTop, texture);
    EXPECT_EQ(grid("prpList3DView")->value(QStringLiteral("Texture File Top")), texture);

    PropertyGrid* capture = grid("prpListCapture");
    // Three answers for three presses: a wrong suffix, a folder that does not exist, and a valid
    // .dat file. Only the last one is stored.
    prompter.files << dir.filePath(QStringLiteral("run.txt")) << QStringLiteral("/no/such/folder/run.dat")
                   << dir.filePath(QStringLiteral("run.dat"));
    for (int i = 0; i < 3; ++i)
        capture->pressButton(QStringLiteral("Filename"));
    // 4 = 1 texture dialog + 3 capture dialogs.
    ASSERT_EQ(prompter.fileDialogs.size(), 4);
    EXPECT_EQ(prompter.fileDialogs[1].title, product + QStringLiteral(" Properties - Select Capture File"));
    EXPECT_EQ(prompter.fileDialogs[1].filter, product + QStringLiteral(" Capture File (*.dat)|*.dat"));
    // Each of the two refused files brings its own message, and the wrong-suffix one repeats the
    // chosen path.
    ASSERT_EQ(prompter.asked.size(), 2);
    EXPECT_EQ(prompter.asked[0].text, QStringLiteral("No or invalid Capture File selected:\n") + dir.filePath(QStringLiteral("run.txt"))
                                          + QStringLiteral("\n\nPlease select a valid filename with the suffix '.dat'."));
    EXPECT_EQ(prompter.asked[1].text, QStringLiteral("Invalid Capture File selected:\n/no/such/folder/run.dat"));
    EXPECT_EQ(model.Capture.Filename, dir.filePath(QStringLiteral("run.dat")));

    // cancelled dialog: nothing changes
    capture->pressButton(QStringLiteral("Filename"));
    // The queue is now empty, so the dialog returns nothing and the stored filename stays the
    // same.
    EXPECT_EQ(model.Capture.Filename, dir.filePath(QStringLiteral("run.dat")));
}

TEST_F(PropertiesWindowTest, RangesMovedByAutoRangeArePushedIntoTheirItems)
{
    // The model is changed directly, as auto range would change it. The grids show none of this
    // until a refresh pushes it in.
    model.PlotYt.RangeMin[1][2][1] = -1234.4;
    model.PlotYt.RangeMax[1][2][1] = 5000.0;
    model.Histogram.RangeMax[0][7][1] = 12.25;
    model.Drift.RangeMin[2][0][2] = -0.05;
    // The arguments are kind, channel index and trace index. (1, 2, 1) is Y/t kind 1, "Channel 3",
    // trace letter Y, and only its Min item is refreshed.
    window->RefreshProperties_Yt_Min(1, 2, 1);
    // The noise-analysis refresh writes to the Histogram ranges: kind 0, "Channel 8", trace B.
    window->RefreshProperties_NoiseAna_Max(0, 7, 1);
    window->RefreshProperties_Drift_Min(2, 0, 2);
    window->RefreshProperties_Drift_Max(0, 0, 2);  // kind 0 has no trace C: nothing

    // -1234.4 shows as "-1234" because kind 1's format "#######0" has no decimals.
    EXPECT_EQ(grid("prpListYt_1")->value(QStringLiteral("Channel 3 Y-Axis Bot Trace Y")), QStringLiteral("-1234"));
    // Max was changed in the model but not refreshed, so the item still shows kind 1's default of
    // 260000.
    EXPECT_EQ(grid("prpListYt_1")->value(QStringLiteral("Channel 3 Y-Axis Top Trace Y")), QStringLiteral("260000"));
    EXPECT_EQ(grid("prpListNoiseAna_0")->value(QStringLiteral("Channel 8 Trace B X-Axis Max")), QStringLiteral("12.25"));
    EXPECT_EQ(grid("prpListDrift_2")->value(QStringLiteral("Channel 1 Y-Axis Bot Trace Z")), QStringLiteral("-0.05"));

    // The full refresh rewrites every item from the model, and the pending Max of 5000 now
    // appears.
    window->RefreshProperties();
    EXPECT_EQ(grid("prpListYt_1")->value(QStringLiteral("Channel 3 Y-Axis Top Trace Y")), QStringLiteral("5000"));
}

TEST_F(PropertiesWindowTest, OpensAtAChannelCategoryOrCaptureItem)
{
    // A small window makes the grids scroll, so the row-visibility checks mean something.
    window->resize(420, 360);
    // PlotYt, kind 1, channel index 7 ("Channel 8"). The call shows the hidden window, picks tab
    // and kind, and scrolls to that channel.
    window->EnsureVisible(ViewMode::PlotYt, 1, 7);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(tabs()->currentIndex(), 1);
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("cboModeYt"))->currentIndex(), 1);
    PropertyGrid* yt = grid("prpListYt_1");
    EXPECT_TRUE(yt->isVisible());
    EXPECT_TRUE(yt->isRowVisible(QStringLiteral("Channel 8 Y-Axis Bot Trace Z")));
    // Background Color sits in a category above the channels, so it has been scrolled out of view.
    EXPECT_FALSE(yt->isRowVisible(QStringLiteral("Background Color")));

    // the Text page's channel fits as a whole, header included
    window->EnsureVisible(ViewMode::Text, 0, 4);
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_TRUE(grid("prpListText_0")->isRowVisible(QStringLiteral("Channel 5 Max Update")));
    EXPECT_TRUE(grid("prpListText_0")->isRowVisible(QStringLiteral("Channel 5")));

    // Opens the Histogram page for kind 2 and scrolls the named category's header into view.
    window->showCategory(ViewMode::Histogram, 2, QStringLiteral("Colors"));
    EXPECT_EQ(tabs()->currentIndex(), 2);
    EXPECT_TRUE(grid("prpListNoiseAna_2")->isRowVisible(QStringLiteral("Colors")));

    window->EnsureVisible(ViewMode::View3D, 0, 0);
    // Only the tab is checked for the 3D page.
    EXPECT_EQ(tabs()->currentIndex(), 4);

    window->hide();
    // Also shows a hidden window again, then selects the named capture item.
    window->showCaptureItem(QStringLiteral("Filename"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(tabs()->currentIndex(), 5);
    EXPECT_EQ(grid("prpListCapture")->selectedCaption(), QStringLiteral("Filename"));
    window->showCaptureItem(QStringLiteral("Mode"));
    EXPECT_EQ(grid("prpListCapture")->selectedCaption(), QStringLiteral("Mode"));
}

TEST_F(PropertiesWindowTest, MenusWaitWhileAValueIsTyped)
{
    window->show();
    tabs()->setCurrentIndex(5);
    PropertyGrid* capture = grid("prpListCapture");
    // Selecting an item gives it an editor. Editors of earlier selections are only scheduled for
    // deletion, so they are flushed before `findChild` looks for "valueEdit".
    capture->selectItem(QStringLiteral("Comment"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* line = capture->findChild<QLineEdit*>(QStringLiteral("valueEdit"));
    ASSERT_NE(line, nullptr);
    line->setFocus();
    // Typed into the editor without a commit, so the grid reports an edit in progress.
    QTest::keyClicks(line, QStringLiteral(" more"));
    // While an edit is in progress, the Default and File menus are disabled.
    EXPECT_FALSE(action("mnuDefault")->isEnabled());
    EXPECT_FALSE(action("mnuFile")->isEnabled());
    // Return commits the typed text and enables the menus again.
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_TRUE(action("mnuDefault")->isEnabled());
    EXPECT_TRUE(action("mnuFile")->isEnabled());
    // The typed text lands after the existing default comment.
    EXPECT_EQ(model.Capture.Comment, QStringLiteral("Enter comment here ... more"));
}

TEST_F(PropertiesWindowTest, ClosingOnlyHides)
{
    window->show();
    // close() reports success but only hides the window.
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    window->show();
    // The File Exit command hides the window in the same way.
    action("mnuFileExit")->trigger();
    EXPECT_FALSE(window->isVisible());
    // still there to be shown again, with its state
    window->showCaptureItem(QStringLiteral("Comment"));
    EXPECT_TRUE(window->isVisible());
}

} // namespace

TEST_F(PropertiesWindowTest, SavedFileOpensBackIntoGridsAndModel)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("mine.pro"));
    PropertyGrid* yt = grid("prpListYt_1");
    const QString top = QStringLiteral("Channel 2 Y-Axis Top Trace Y");
    // "Channel 2" in grid _1, trace Y: RangeMax[1][1][1].
    yt->commitEdit(top, QStringLiteral("12345"));
    const DisplayProperties saved = model;
    // The text is read back from the grid, so the later comparison uses the grid's own formatting.
    const QString shown = yt->value(top);

    // The same path answers both the Save As and the File Open dialog.
    prompter.files = {file};
    action("mnuFileSaveAs")->trigger();
    ASSERT_TRUE(QFile::exists(file));

    // A value different from the one saved, so that opening the file visibly restores it.
    yt->commitEdit(top, QStringLiteral("-5"));
    ASSERT_EQ(model.PlotYt.RangeMax[1][1][1], -5.0);
    QSignalSpy applied(window.get(), &PropertiesWindow::propertiesApplied);
    prompter.files = {file};
    action("mnuFileOpen")->trigger();
    // A prompt here would mean the open failed, so its text is printed with the failure.
    EXPECT_TRUE(prompter.asked.isEmpty()) << prompter.asked.value(0).text.toStdString();
    EXPECT_EQ(model, saved);
    // The grid shows the file's value, not just the model.
    EXPECT_EQ(yt->value(top), shown) << "the grid shows the file's value";
    EXPECT_EQ(applied.size(), 1) << "the views are redrawn with the file's properties";
}

// While a capture runs, the capture page holds the settings in effect: Default
// and File Open change every other page but leave that one as it is.
TEST_F(PropertiesWindowTest, DefaultAndOpenKeepTheCapturePageWhileACaptureRuns)
{
    QTemporaryDir dir;
    // The file is written directly with savePropertiesFile, not through the window. Its 3D colour
    // and capture settings differ from both the defaults and the edits below.
    const QString file = dir.filePath(QStringLiteral("other.pro"));
    DisplayProperties other = defaultDisplayProperties(kFolder);
    other.View3D.ColBack = 255;
    other.Capture.Comment = QStringLiteral("from the file");
    other.Capture.Duration = 99;
    // The product name and a timestamp are passed in as well, and the test needs the save to
    // report ok.
    ASSERT_TRUE(savePropertiesFile(file, other, versionInfo().productName, QDateTime::currentDateTime()).ok());

    struct Case {
        const char* name;
        std::function<void()> command;
        QString background;  // 3D "Background Color" afterwards
    };
    // Two commands that replace properties, each paired with the 3D background text it should
    // leave behind.
    const Case cases[] = {
        {"Default",
         [this] {
             // Answers the confirmation so that the reset actually runs.
             prompter.answers = {PromptAnswer::Yes};
             action("mnuDefault")->trigger();
         },
         QStringLiteral("4194304")},
        {"File Open",
         [this, file] {
             prompter.files = {file};
             action("mnuFileOpen")->trigger();
         },
         QStringLiteral("255")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first unlocks the page, so the capture edits below go into the model.
        window->setCapturePageReadOnly(false);
        grid("prpList3DView")->commitEdit(QStringLiteral("Background Color"), QStringLiteral("65280"));
        grid("prpListCapture")->commitEdit(QStringLiteral("Comment"), QStringLiteral("run 7"));
        grid("prpListCapture")->commitEdit(QStringLiteral("Duration"), QStringLiteral("20"));
        // Snapshot of the capture settings in effect when the capture starts.
        const CaptureProperties inEffect = model.Capture;
        window->setCapturePageReadOnly(true);  // the capture starts

        c.command();
        // Every other page follows the command: the default background "4194304" after Default,
        // the file's "255" after File Open.
        EXPECT_EQ(grid("prpList3DView")->value(QStringLiteral("Background Color")), c.background);
        // The capture settings are neither reset nor loaded from the file.
        EXPECT_EQ(model.Capture, inEffect);
        EXPECT_EQ(grid("prpListCapture")->value(QStringLiteral("Comment")), QStringLiteral("run 7"));
        EXPECT_EQ(grid("prpListCapture")->value(QStringLiteral("Duration")), QStringLiteral("20"));
        // The lock itself also survives the command.
        EXPECT_TRUE(window->capturePageReadOnly());
        EXPECT_TRUE(grid("prpListCapture")->isItemReadOnly(QStringLiteral("Comment")));
    }
}

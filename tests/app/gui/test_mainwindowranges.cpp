// "Auto Range All Channels" and "Default Range All Channels" of the main window:
// shown with the Y/t, Histogram and drift views (menu and toolbar), the flags
// and ranges of every Channel of the shown kind as the strip menu sets them for
// one, the properties editor showing them, the check mark following single
// changes, and the shortcuts.
#include "mainwindowfixture.h"
#include "qtprinters.h"

#include "properties/gui/propertieswindow.h"
#include "properties/gui/propertygrid.h"
#include "views/gui/ytview.h"
#include "views/plotmenu.h"

#include <QMenu>
#include <QToolBar>

using namespace zl604;

namespace {

// Each test drives the window through the fixture's action(), child(), list() and showView()
// helpers. It reads and edits the shared props, the same DisplayProperties the window's commands
// change. The fixture is built with the resources folder of the source tree.
class MainWindowRangesTest : public zl604::testing::MainWindowFixture {
protected:
    MainWindowRangesTest() : MainWindowFixture(QStringLiteral(ZL604_SOURCE_DIR "/resources")) {}

    PropertyGrid* grid(const QString& name) const
    {
        // The grid is looked up by object name inside the properties window. A missing grid is
        // reported as a failure naming it, and the null pointer is still returned as found.
        auto* g = window->propertiesWindow()->findChild<PropertyGrid*>(name);
        EXPECT_NE(g, nullptr) << name.toStdString();
        return g;
    }
    // Shown on the toolbar itself, not only in its overflow menu.
    bool buttonShown(const char* name) const
    {
        QCoreApplication::processEvents();  // the toolbar lays its buttons out later
        // widgetForAction gives no widget for an action the toolbar does not hold. A button moved
        // into the overflow extension is not visible, so both conditions are needed.
        QWidget* button = child<QToolBar>(QStringLiteral("tbrDisplay"))->widgetForAction(action(name));
        return button != nullptr && button->isVisible();
    }
};

TEST_F(MainWindowRangesTest, ShownWithThePlotViewsInMenuAndToolbar)
{
    // The table starts and ends in the Text view. This checks that the commands are hidden before
    // a plot view is ever shown, and hidden again after the drift and 3D views.
    const struct {
        ViewMode mode;
        bool shown;
    } cases[] = {{ViewMode::Text, false},     {ViewMode::PlotYt, true},     {ViewMode::Histogram, true},
                 {ViewMode::PlotDrift, true}, {ViewMode::View3D, false}, {ViewMode::Text, false}};
    for (const auto& c : cases) {
        showView(c.mode);
        for (const char* name : {"mnuDispAutoRangeAll", "mnuDispDefaultRangeAll"}) {
            EXPECT_EQ(action(name)->isVisible(), c.shown) << name << static_cast<int>(c.mode);
            EXPECT_EQ(buttonShown(name), c.shown) << name << static_cast<int>(c.mode);
        }
    }
    EXPECT_EQ(action("mnuDispAutoRangeAll")->text(), QStringLiteral("&Auto Range All Channels"));
    EXPECT_EQ(action("mnuDispDefaultRangeAll")->text(), QStringLiteral("De&fault Range All Channels"));
    // Default Range must come right after Auto Range in the Display menu, and both must come
    // before mnuDispReset.
    const QList<QAction*> disp = child<QMenu>(QStringLiteral("mnuDisp"))->actions();
    EXPECT_EQ(disp.indexOf(action("mnuDispDefaultRangeAll")), disp.indexOf(action("mnuDispAutoRangeAll")) + 1);
    EXPECT_LT(disp.indexOf(action("mnuDispDefaultRangeAll")), disp.indexOf(action("mnuDispReset")));
}

TEST_F(MainWindowRangesTest, AutoRangeOfEveryYtChannelOfTheKindShownInTheEditor)
{
    // Data kind index 1 is the one the later message calls Vector Length. The flags checked below
    // are RangeAuto[1][c] of the Y/t view.
    list("cboDisplayData")->setCurrentIndex(1);
    showView(ViewMode::PlotYt);
    const DisplayProperties before = props;
    EXPECT_FALSE(action("mnuDispAutoRangeAll")->isChecked());
    EXPECT_EQ(grid(QStringLiteral("prpListYt_1"))->value(QStringLiteral("Channel 8 Y-Axis Auto Range")),
              QStringLiteral("Disabled"));

    action("mnuDispAutoRangeAll")->trigger();
    // The expected state applies, to every Channel, the single-Channel toggle the strip menu uses,
    // starting from the snapshot. Any other field the command touched would make the comparison
    // fail.
    DisplayProperties expected = before;
    for (int c = 0; c < kChannelCount; ++c)
        togglePlotAutoRange(expected, {PlotView::Yt, 1, c, 0});
    EXPECT_EQ(props, expected) << "every Channel of Vector Length, nothing else";
    EXPECT_TRUE(action("mnuDispAutoRangeAll")->isChecked());
    // The editor names Channels from 1, while the arrays count from 0. Editor Channel 8 is index
    // 7.
    for (int c = 1; c <= kChannelCount; ++c)
        EXPECT_EQ(grid(QStringLiteral("prpListYt_1"))->value(QStringLiteral("Channel %1 Y-Axis Auto Range").arg(c)),
                  QStringLiteral("Enabled"))
            << c;

    // The strip menu switches one Channel back: the check mark goes.
    QTest::mouseClick(child<YtView>(QStringLiteral("picYtStrips"))->strip(2), Qt::RightButton);
    // Right-clicking strip 2 opens that strip's context menu, so this action works on
    // RangeAuto[1][2]. Before the click, the all-command has just set that flag on.
    auto* autoScale = child<QAction>(QStringLiteral("mnuPopUpRiClScaleyAutoScale"));
    ASSERT_TRUE(autoScale->isChecked());
    autoScale->trigger();
    // The popup is the action's parent menu. Hiding it keeps the open menu from taking the later
    // triggers and key presses.
    qobject_cast<QMenu*>(autoScale->parent())->hide();
    EXPECT_EQ(props.PlotYt.RangeAuto[1][2], 0);
    EXPECT_FALSE(action("mnuDispAutoRangeAll")->isChecked());

    // Triggered again it switches every Channel on, then every Channel off.
    action("mnuDispAutoRangeAll")->trigger();
    // With one Channel off, the command switches every Channel on rather than toggling each one. A
    // second trigger then switches them all off.
    EXPECT_TRUE(plotAutoRangeAllOn(props, PlotView::Yt, 1));
    action("mnuDispAutoRangeAll")->trigger();
    EXPECT_FALSE(action("mnuDispAutoRangeAll")->isChecked());
    for (int c = 0; c < kChannelCount; ++c)
        EXPECT_EQ(props.PlotYt.RangeAuto[1][c], 0) << c;
    EXPECT_EQ(grid(QStringLiteral("prpListYt_1"))->value(QStringLiteral("Channel 3 Y-Axis Auto Range")),
              QStringLiteral("Disabled"));
}

TEST_F(MainWindowRangesTest, NoiseAnalysisFlagsOfEveryChannelAndTraceAreOnByDefault)
{
    showView(ViewMode::Histogram);
    // In the Histogram view, every trace flag of kind 0 starts on, so the first trigger switches
    // them off. Kind 1 keeps its default 1.
    EXPECT_TRUE(action("mnuDispAutoRangeAll")->isChecked()) << "the noise view's defaults";
    action("mnuDispAutoRangeAll")->trigger();
    for (int c = 0; c < kChannelCount; ++c) {
        EXPECT_EQ(props.Histogram.RangeAuto[0][c][0], 0) << c;
        EXPECT_EQ(props.Histogram.RangeAuto[0][c][1], 0) << c;
        EXPECT_EQ(props.Histogram.RangeAuto[1][c][0], 1) << "other kinds stay";
    }
    // Editor Channel 5 Trace B is RangeAuto[0][4][1] in the arrays.
    EXPECT_EQ(grid(QStringLiteral("prpListNoiseAna_0"))->value(QStringLiteral("Channel 5 Trace B X-Axis Auto Range")),
              QStringLiteral("Disabled"));
}

TEST_F(MainWindowRangesTest, DefaultRangeOfEveryDriftChannelIntoTheEditor)
{
    list("cboDisplayData")->setCurrentIndex(2);
    showView(ViewMode::PlotDrift);
    // Every Channel gets the same top range of 5, 6 and 7 for its three traces. The window and the
    // properties editor are both refreshed, so the grid shows the new value before the command
    // runs.
    for (int c = 0; c < kChannelCount; ++c)
        props.Drift.RangeMax[2][c] = {5.0, 6.0, 7.0};
    window->RefreshProperties();
    window->propertiesWindow()->RefreshProperties();
    EXPECT_EQ(grid(QStringLiteral("prpListDrift_2"))->value(QStringLiteral("Channel 6 Y-Axis Top Trace Z")),
              QStringLiteral("7.0"));

    action("mnuDispDefaultRangeAll")->trigger();
    // expected is copied after the command. The drift tops are then put back to their values from
    // before it, and the per-Channel default is applied again. The command must equal
    // setPlotDefaultRange for each Channel of kind 2.
    DisplayProperties expected = props;
    for (int c = 0; c < kChannelCount; ++c)
        expected.Drift.RangeMax[2][c] = {5.0, 6.0, 7.0};
    for (int c = 0; c < kChannelCount; ++c)
        setPlotDefaultRange(expected, {PlotView::Drift, 2, c, 0});
    EXPECT_EQ(props, expected);
    // The default top is a float, 0.1F, widened to double. The comparison is exact only because
    // the same widening is done here.
    EXPECT_EQ(props.Drift.RangeMax[2][7][2], static_cast<double>(0.1F));
    // After the defaults, two unrelated cells show the same text. 7.0 is gone from the cell that
    // held it.
    EXPECT_EQ(grid(QStringLiteral("prpListDrift_2"))->value(QStringLiteral("Channel 6 Y-Axis Top Trace Z")),
              grid(QStringLiteral("prpListDrift_2"))->value(QStringLiteral("Channel 1 Y-Axis Top Trace X")));
    EXPECT_NE(grid(QStringLiteral("prpListDrift_2"))->value(QStringLiteral("Channel 6 Y-Axis Top Trace Z")),
              QStringLiteral("7.0"));
}

TEST_F(MainWindowRangesTest, ShortcutsCtrlRAndCtrlShiftR)
{
    showView(ViewMode::PlotYt);
    // Shortcuts reach the window only while it is the active window, so the test waits for that
    // before sending keys.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(plotAutoRangeAllOn(props, PlotView::Yt, 0));
    // Channel 5 of kind 0 is moved away from its defaults, so that Ctrl+Shift+R has something to
    // restore. Trace index 1 must come back as 0.0.
    props.PlotYt.RangeMin[0][4] = {-9.0, -9.0, -9.0};
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(props.PlotYt.RangeMin[0][4][1], 0.0);
    // Not in the Text view, where the commands are hidden.
    showView(ViewMode::Text);
    // The auto-range flags were all on. If Ctrl+R still acted in the Text view, it would switch
    // them off and the check would fail.
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(plotAutoRangeAllOn(props, PlotView::Yt, 0));
}

} // namespace

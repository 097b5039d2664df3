// The strip menu widget: its items by name, captions and check marks set by
// prepare() for a view, kind and Channel, the properties items disabled until
// an editor exists, and the command reported with its target.
#include "views/gui/plotpopupmenu.h"

#include <QAction>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zl604;

namespace {

// The menu is created without a parent. Its items and submenus are looked up by object name.
class PlotPopupMenuTest : public ::testing::Test {
protected:
    // findChild searches all descendants, so actions inside submenus are found too. A missing name
    // gives nullptr.
    QAction* item(const char* name) const { return menu.findChild<QAction*>(QString::fromLatin1(name)); }

    DisplayProperties props = defaultDisplayProperties(QStringLiteral("/tmp"));
    PlotPopupMenu menu;
};

TEST_F(PlotPopupMenuTest, EveryItemByItsName)
{
    // The menu itself and every item keep the object names the tests look them up by, the
    // separators included.
    EXPECT_EQ(menu.objectName(), QStringLiteral("mnuPopUpRiCl"));
    for (const char* name :
         {"mnuPopUpRiClScaleyAutoScale", "mnuPopUpRiClScaleyDefaultValues", "mnuPopUpRiClUpdate",
          "mnuPopUpRiClVisibleTrace_0", "mnuPopUpRiClVisibleTrace_1", "mnuPopUpRiClVisibleTrace_2",
          "mnuPopUpRiClReset", "mnuPopUpRiClPropertiesColors", "mnuPopUpRiClPropertiesChNSettings",
          "mnuPopUpRiClLeer1", "mnuPopUpRiClLeer2", "mnuPopUpRiClLeer3"})
        EXPECT_NE(item(name), nullptr) << name;
    // These three names are submenus, looked up as QMenu rather than QAction.
    for (const char* name : {"mnuPopUpRiClScaley", "mnuPopUpRiClVisible", "mnuPopUpRiClProperties"})
        EXPECT_NE(menu.findChild<QMenu*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_TRUE(item("mnuPopUpRiClLeer2")->isSeparator());
    EXPECT_EQ(item("mnuPopUpRiClScaleyDefaultValues")->text(), QStringLiteral("Default Range"));
    EXPECT_EQ(item("mnuPopUpRiClReset")->text(), QStringLiteral("Clear"));
    EXPECT_EQ(item("mnuPopUpRiClPropertiesColors")->text(), QStringLiteral("Colors..."));
}

TEST_F(PlotPopupMenuTest, PrepareSetsCaptionsAndCheckMarks)
{
    // Kind 0, Channel 3 of the y-t settings: auto range on, updates off, trace B hidden.
    props.PlotYt.RangeAuto[0][3] = 1;
    props.PlotYt.Update[0][3] = 0;
    props.PlotYt.TraceVisible[0][3][1] = 0;
    // prepare takes the view, the kind, the Channel, the trace and the properties, and sets
    // captions and check marks from that view's settings.
    menu.prepare(PlotView::Yt, 0, 3, 0, props);
    EXPECT_EQ(menu.findChild<QMenu*>(QStringLiteral("mnuPopUpRiClScaley"))->title(), QStringLiteral("Y-Axis"));
    EXPECT_TRUE(item("mnuPopUpRiClScaleyAutoScale")->isChecked());
    EXPECT_FALSE(item("mnuPopUpRiClUpdate")->isChecked());
    EXPECT_EQ(item("mnuPopUpRiClVisibleTrace_0")->text(), QStringLiteral("Trace A"));
    EXPECT_EQ(item("mnuPopUpRiClVisibleTrace_1")->text(), QStringLiteral("Trace B"));
    EXPECT_TRUE(item("mnuPopUpRiClVisibleTrace_0")->isChecked());
    EXPECT_FALSE(item("mnuPopUpRiClVisibleTrace_1")->isChecked());
    // Kind 0 has only two traces, so the third visibility item is hidden.
    EXPECT_FALSE(item("mnuPopUpRiClVisibleTrace_2")->isVisible());
    // The caption counts Channels from 1, so Channel index 3 appears as Channel 4.
    EXPECT_EQ(item("mnuPopUpRiClPropertiesChNSettings")->text(), QStringLiteral("Properties of Channel 4..."));

    // Drift settings for kind 1, Channel 7, left at their defaults: auto range off, updates on.
    menu.prepare(PlotView::Drift, 1, 7, 0, props);
    EXPECT_FALSE(item("mnuPopUpRiClScaleyAutoScale")->isChecked());
    EXPECT_TRUE(item("mnuPopUpRiClUpdate")->isChecked());
    EXPECT_EQ(item("mnuPopUpRiClVisibleTrace_2")->text(), QStringLiteral("Trace Z"));
    EXPECT_TRUE(item("mnuPopUpRiClVisibleTrace_2")->isVisible());
    EXPECT_EQ(item("mnuPopUpRiClPropertiesChNSettings")->text(), QStringLiteral("Properties of Channel 8..."));
}

TEST_F(PlotPopupMenuTest, PropertiesItemsWaitForAnEditor)
{
    // Both properties items start disabled and are enabled only through
    // setPropertiesEditorAvailable.
    EXPECT_FALSE(item("mnuPopUpRiClPropertiesColors")->isEnabled());
    EXPECT_FALSE(item("mnuPopUpRiClPropertiesChNSettings")->isEnabled());
    menu.setPropertiesEditorAvailable(true);
    EXPECT_TRUE(item("mnuPopUpRiClPropertiesColors")->isEnabled());
    EXPECT_TRUE(item("mnuPopUpRiClPropertiesChNSettings")->isEnabled());
}

TEST_F(PlotPopupMenuTest, ChosenItemsReportCommandAndTarget)
{
    QSignalSpy chosen(&menu, &PlotPopupMenu::commandChosen);
    // The trace passed here, 1, becomes the trace of the reported target.
    menu.prepare(PlotView::NoiseAnalysis, 2, 5, 1, props);
    item("mnuPopUpRiClScaleyAutoScale")->trigger();
    item("mnuPopUpRiClVisibleTrace_2")->trigger();
    item("mnuPopUpRiClReset")->trigger();
    ASSERT_EQ(chosen.count(), 3);
    EXPECT_EQ(chosen.at(0).at(0).value<PlotMenuCommand>(), PlotMenuCommand::AutoRange);
    EXPECT_EQ(chosen.at(0).at(1).value<PlotMenuTarget>(), (PlotMenuTarget{PlotView::NoiseAnalysis, 2, 5, 1}));
    EXPECT_EQ(chosen.at(1).at(0).value<PlotMenuCommand>(), PlotMenuCommand::TraceVisible);
    // The visibility item reports its own trace index, 2, in place of the trace passed to prepare.
    EXPECT_EQ(chosen.at(1).at(1).value<PlotMenuTarget>(), (PlotMenuTarget{PlotView::NoiseAnalysis, 2, 5, 2}));
    EXPECT_EQ(chosen.at(2).at(0).value<PlotMenuCommand>(), PlotMenuCommand::Clear);
}

} // namespace

// What the display shows, kept in step with the intake without any window: the
// stored selections taken back (each outside its list as the first entry, the
// 3D view only where there is one), the 3D view taking Angular Data, the
// refresh rates the lists' entries stand for, the refresh-rate menu mirroring
// the shown list, and the round trip through the store.
#include "views/viewcontrol.h"

#include "core/mainwindowconfig.h"
#include "core/tickclock.h"
#include "processing/driftmeasurement.h"
#include "processing/packetintake.h"
#include "properties/displayproperties.h"

#include "nullintakeviews.h"

#include <gtest/gtest.h>

using namespace zl604;

namespace {

// The fields are built in declaration order, so props, clock and views exist before intake is
// built from them, and intake exists before view; moving a field above the ones it is built from
// would hand a constructor an object not yet built.
class ViewControlTest : public ::testing::Test {
protected:
    DisplayProperties props = defaultDisplayProperties(QString());
    ManualClock clock;
    zl604::testing::NullIntakeViews views;
    PacketIntake intake{props, clock, views};
    ViewControl view{intake};
};

} // namespace

TEST_F(ViewControlTest, StoredSelectionsAreTakenBackWithinTheirLists)
{
    // Each row stores a data kind, view mode, refresh index and noise channel, says whether a 3D
    // view exists, and gives what load must hand back; for example 'mode out of range' stores mode
    // 9 with 3D available and expects View3D with kind 0, while '3D without 3D' stores mode 4 and
    // gets Text with kind 2 kept.
    const struct {
        const char* name;
        qint16 kind, mode, refresh, noise;
        bool available3D;
        int expectedKind;
        ViewMode expectedMode;
        int expectedRefresh, expectedNoise;
    } cases[] = {
        {"as stored", 1, 2, 3, 5, true, 1, ViewMode::Histogram, 3, 5},
        {"out of range", 7, 9, 6, 8, false, 2, ViewMode::Text, 0, 0},
        {"mode out of range", 1, 9, 2, 2, true, 0, ViewMode::View3D, 2, 2},
        {"negative", -1, -2, -1, -1, true, 0, ViewMode::Text, 0, 0},
        {"3D without 3D", 2, 4, 1, 1, false, 2, ViewMode::Text, 1, 1},
        {"3D takes Angular Data", 2, 4, 1, 1, true, 0, ViewMode::View3D, 1, 1},
    };
    // Every case loads into the same fixture view and intake, so each row also checks that load
    // overwrites whatever the previous row left behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowConfig config;
        config.DisplayDataMode = c.kind;
        config.DisplayViewMode = c.mode;
        // All four refresh slots get the same index, so the Histogram check below holds whichever
        // slot that list reads.
        config.RefreshRate = {c.refresh, c.refresh, c.refresh, c.refresh};
        config.NoiseAnalysisCh = c.noise;
        view.load(config, c.available3D);
        EXPECT_EQ(view.dataKind(), c.expectedKind);
        EXPECT_EQ(view.viewMode(), c.expectedMode);
        EXPECT_EQ(view.refreshIndex(RefreshList::Histogram), c.expectedRefresh);
        EXPECT_EQ(view.noiseChannel(), c.expectedNoise);
        // The intake is checked alongside the view, because load is expected to pass the noise
        // channel and the Histogram rate on to it.
        EXPECT_EQ(intake.noiseChannel(), c.expectedNoise);
        EXPECT_EQ(intake.refreshRateNoise(), refreshRateFor(RefreshList::Histogram, c.expectedRefresh));
    }
}

TEST_F(ViewControlTest, TheThreeDViewTakesAngularDataAndOffersItsOwnList)
{
    view.setDataKind(2);
    // setViewMode returns true only when the switch had to change the data kind: PlotYt keeps kind
    // 2 and returns false, while View3D resets it to 0 and returns true.
    EXPECT_FALSE(view.setViewMode(ViewMode::PlotYt));
    EXPECT_EQ(view.dataKind(), 2);
    EXPECT_EQ(view.shownRefreshList(), RefreshList::PlotYt);
    EXPECT_TRUE(view.setViewMode(ViewMode::View3D)) << "the data kind was taken away";
    EXPECT_EQ(view.dataKind(), 0);
    EXPECT_EQ(view.shownRefreshList(), RefreshList::View3D);
    EXPECT_FALSE(view.setViewMode(ViewMode::View3D)) << "Angular Data already";
    EXPECT_FALSE(view.setViewMode(ViewMode::PlotDrift));
    EXPECT_EQ(view.shownRefreshList(), std::nullopt) << "the drift view offers the slot lengths";
}

TEST_F(ViewControlTest, EachListsEntryGivesTheIntakeItsRefreshRate)
{
    for (const RefreshList list : {RefreshList::Text, RefreshList::PlotYt, RefreshList::Histogram, RefreshList::View3D}) {
        view.setRefreshIndex(list, 4);
        EXPECT_EQ(view.refreshIndex(list), 4);
    }
    EXPECT_EQ(intake.refreshRateYt(), refreshRateFor(RefreshList::PlotYt, 4));
    EXPECT_EQ(intake.refreshRateNoise(), refreshRateFor(RefreshList::Histogram, 4));
    EXPECT_EQ(intake.refreshRate3D(), refreshRateFor(RefreshList::View3D, 4));

    MainWindowConfig stored;
    view.setViewMode(ViewMode::PlotYt);
    view.setDataKind(1);
    view.setNoiseChannel(6);
    view.store(stored);
    EXPECT_EQ(stored.DisplayDataMode, 1);
    // PlotYt is stored as 1; in the first test a stored 2 reads back as Histogram and a stored 4
    // as View3D.
    EXPECT_EQ(stored.DisplayViewMode, 1);
    EXPECT_EQ(stored.RefreshRate, (std::array<qint16, 4>{4, 4, 4, 4}));
    EXPECT_EQ(stored.NoiseAnalysisCh, 6);
    // A second ViewControl on the same intake loads what was stored, with 3D available, and stores
    // it again; the comparison covers whatever MainWindowConfig's equality operator compares.
    ViewControl again(intake);
    again.load(stored, true);
    MainWindowConfig restored;
    again.store(restored);
    EXPECT_EQ(restored, stored);
}

TEST_F(ViewControlTest, TheRefreshRateMenuMirrorsTheListTheShownModeOffers)
{
    // Each list gets a different index, so the checked entry of the menu shows which list it
    // mirrors.
    view.setRefreshIndex(RefreshList::Text, 1);
    view.setRefreshIndex(RefreshList::PlotYt, 2);
    view.setRefreshIndex(RefreshList::Histogram, 3);
    view.setRefreshIndex(RefreshList::View3D, 5);
    // In the drift view the menu lists slot lengths, and its checked entry is the slotLength
    // passed to refreshMenu rather than a stored index.
    const int slotLength = 4;
    const struct {
        ViewMode mode;
        QStringList captions;
        int checked;
    } cases[] = {
        {ViewMode::Text, refreshRateEntries(RefreshList::Text), 1},
        {ViewMode::PlotYt, refreshRateEntries(RefreshList::PlotYt), 2},
        {ViewMode::Histogram, refreshRateEntries(RefreshList::Histogram), 3},
        {ViewMode::PlotDrift, driftDurationEntries(), slotLength},
        {ViewMode::View3D, refreshRateEntries(RefreshList::View3D), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        (void)view.setViewMode(c.mode);
        // The return value of setViewMode was dropped above because only the menu is checked here.
        const RefreshMenu menu = view.refreshMenu(slotLength);
        EXPECT_EQ(menu.captions, c.captions);
        EXPECT_EQ(menu.checked, c.checked);
    }
}

// frmMain's view control: the view switch, the lists and the Display commands.
#include "app/mainwindow.h"

#include "processing/gui/driftcontroller.h"
#include "processing/refreshrates.h"
#include "views/gui/noiseview.h"
#include "views/gui/view3d.h"
#include "views/viewtable.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>


namespace zl604 {

// Copies the data kind and view mode held in m_view into the menus, the combos and the visibility
// of every view-specific item, then tells the areas and the drift controller which mode is
// showing. The loops assume three data-kind items and five view items, each indexed by its enum
// value.
void MainWindow::SwitchView()
{
    const ViewMode mode = m_view.viewMode();
    const int kind = m_view.dataKind();
    const ViewModeLayout layout = viewModeLayout(mode);
    for (int k = 0; k < 3; ++k)
        m_mnuDispDataItems[k]->setChecked(k == kind);
    for (int m = 0; m < 5; ++m)
        m_mnuDispViewItems[m]->setChecked(m == static_cast<int>(mode));
    {
        // The blockers keep both combos from emitting their index signals while they are set to
        // the model's values.
        const QSignalBlocker b1(m_cboDisplayData), b2(m_cboDisplayView);
        m_cboDisplayData->setCurrentIndex(kind);
        m_cboDisplayView->setCurrentIndex(static_cast<int>(mode));
    }

    m_mnuDispData->menuAction()->setEnabled(layout.dataKindEnabled);
    m_cboDisplayData->setEnabled(layout.dataKindEnabled);
    m_mnuFileNew->setEnabled(layout.newChartEnabled);
    m_mnuDispCursors->setVisible(layout.cursorsAndModeYVisible);
    m_mnuDispModeY->menuAction()->setVisible(layout.cursorsAndModeYVisible);
    m_mnuDispOverlayed->setVisible(layout.overlayedVisible);
    m_mnuDispRepresentation->menuAction()->setVisible(layout.representationVisible);
    m_mnuDispNoiseAnalizedChannel->menuAction()->setVisible(layout.noiseItemsVisible);
    m_mnuDispInfo->setVisible(layout.noiseItemsVisible);
    m_mnuDispDriftMeasStartStop->setVisible(layout.driftStartStopVisible);
    m_tbStartStop->setVisible(layout.driftStartStopVisible);
    m_tbCursors->setVisible(layout.cursorsAndModeYVisible);
    m_tbMeanMinMax->setVisible(layout.cursorsAndModeYVisible);
    m_tbOverlayed->setVisible(layout.overlayedVisible);
    m_tbInfo->setVisible(layout.noiseItemsVisible);
    m_tbCharts->setVisible(layout.newChartEnabled);
    m_tbCharts->setEnabled(layout.newChartEnabled);
    m_picStatusDriftMeas->setVisible(layout.driftStatusVisible);
    m_mnuEditCopyText->setEnabled(layout.copyTextEnabled);
    m_mnuDispAutoRangeAll->setVisible(layout.rangeAllVisible);
    m_mnuDispDefaultRangeAll->setVisible(layout.rangeAllVisible);
    showAutoRangeAll();
    // The separator before the view-specific group shows when anything of it does.
    m_dispSeparators.value(0)->setVisible(layout.cursorsAndModeYVisible || layout.overlayedVisible ||
                                          layout.representationVisible || layout.noiseItemsVisible ||
                                          layout.driftStartStopVisible || layout.rangeAllVisible);

    // The toolbar shows the mode's list, and the analysed Channel's beside the histograms.
    for (std::size_t l = 0; l < m_modeListHolders.size(); ++l)
        m_modeListHolders[l]->setVisible(static_cast<ModeList>(l) == layout.list);
    // The analysed-Channel list uses the same condition as the noise menu items, so it shows only
    // where those do.
    m_noiseChannelHolder->setVisible(layout.noiseItemsVisible);
    showRefreshMenu();

    // Runs after every control is updated, so the areas change mode last.
    m_areas->showMode(mode);
    m_drift->setDriftViewShown(mode == ViewMode::PlotDrift);
}

void MainWindow::followDataKind()
{
    m_areas->setDataKind(m_view.dataKind());
    m_drift->setDataKind(m_view.dataKind());
}

// The intake and the areas are reset for every mode, but the drift controller only in the drift
// view.
void MainWindow::resetCurrentView()
{
    const ViewMode mode = m_view.viewMode();
    m_intake.resetView(mode);
    m_areas->resetView(mode);
    if (mode == ViewMode::PlotDrift)
        m_drift->reset();
}

void MainWindow::onDataKindChosen(int index)
{
    // A cleared combo reports -1, and choosing the current kind again changes nothing; both return
    // early.
    if (index < 0 || index == m_view.dataKind())
        return;
    // If the running drift measurement is not to be aborted, the combo goes back to the model's
    // kind; the blocker stops that revert from calling this handler again.
    if (!m_drift->confirmAbort()) {
        const QSignalBlocker block(m_cboDisplayData);
        m_cboDisplayData->setCurrentIndex(m_view.dataKind());
        return;
    }
    // The model changes first, then the consumers follow it, the current view is reset, and only
    // then are the controls redrawn from the new state.
    m_view.setDataKind(index);
    followDataKind();
    resetCurrentView();
    SwitchView();
}

void MainWindow::onViewModeChosen(int index)
{
    if (index < 0 || index == static_cast<int>(m_view.viewMode()))
        return;
    if (!m_drift->confirmAbort()) {
        const QSignalBlocker block(m_cboDisplayView);
        m_cboDisplayView->setCurrentIndex(static_cast<int>(m_view.viewMode()));
        return;
    }
    // The 3D view shows Angular Data only.
    if (m_view.setViewMode(static_cast<ViewMode>(index)))
        followDataKind();
    // Here the layout is switched before the reset, the reverse of the order in onDataKindChosen.
    SwitchView();
    resetCurrentView();
}

void MainWindow::onRefreshRateChosen(int list, int index)
{
    if (index < 0)
        return;
    // The int from the list's signal is cast to RefreshList; after storing the choice, the menu
    // captions and the check mark are rebuilt from the model.
    m_view.setRefreshIndex(static_cast<RefreshList>(list), index);
    showRefreshMenu();
    resetCurrentView();
    UpdateCursorWindowValues();
}

void MainWindow::onDriftDurationChosen(int index)
{
    if (index < 0)
        return;
    // On a refused interval the combo shows the controller's current interval again, and the menu
    // is rebuilt so that its check mark matches.
    if (!m_drift->chooseInterval(index)) {
        const QSignalBlocker block(m_cboDriftMeasDuration);
        m_cboDriftMeasDuration->setCurrentIndex(m_drift->intervalIndex());
        showRefreshMenu();
        return;
    }
    showRefreshMenu();
    resetCurrentView();
}

void MainWindow::onNoiseChannelChosen(int index)
{
    if (index < 0)
        return;
    m_view.setNoiseChannel(index);
    m_areas->noiseView()->setChannel(index);
    checkNoiseChannelItem(index);
    resetCurrentView();
}

// Checks at most one Channel item; an index outside 0 to kChannelCount-1 leaves them all
// unchecked.
void MainWindow::checkNoiseChannelItem(int index)
{
    for (int c = 0; c < kChannelCount; ++c)
        m_mnuDispNoiseAnalizedCh[c]->setChecked(c == index);
}

// With no refresh list shown, the same menu items select the drift measurement duration.
void MainWindow::onRefreshRateMenu(int item)
{
    // The item chooses the entry of the shown list, as the list itself does.
    if (const std::optional<RefreshList> list = m_view.shownRefreshList()) {
        const int index = static_cast<int>(*list);
        m_cboRefreshRate[static_cast<std::size_t>(index)]->setCurrentIndex(item);
        onRefreshRateChosen(index, item);
    } else {
        m_cboDriftMeasDuration->setCurrentIndex(item);
        onDriftDurationChosen(item);
    }
}

void MainWindow::showRefreshMenu()
{
    // Passing the drift interval lets the model build the duration entries when no refresh list is
    // shown.
    const RefreshMenu menu = m_view.refreshMenu(m_drift->intervalIndex());
    for (int i = 0; i < kRefreshEntryCount; ++i) {
        m_mnuDispRefreshRates[i]->setText(menu.captions.value(i));
        // A checked index outside the entry range leaves every entry unchecked.
        m_mnuDispRefreshRates[i]->setChecked(i == menu.checked);
    }
}

void MainWindow::onReset()
{
    // If clearing is not confirmed, nothing is reset.
    if (!m_drift->confirmClear())
        return;
    InitializeMinMax();
    // Besides the min/max values, the 3D view gets its own reset, but only while it is the current
    // view.
    if (m_view.viewMode() == ViewMode::View3D)
        m_areas->view3D()->resetView();
}

} // namespace zl604

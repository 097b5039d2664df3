/*
 * Keeps the chosen entry of each of the four refresh-rate lists here and forwards the data kind,
 * view mode and analysed Channel to the packet intake, which holds them. Load clamps each stored
 * value into its range and pushes it to the intake in a fixed order: refresh rates, Channel, data
 * kind, then mode, so the mode can still clear a data kind it disables. Store writes the same
 * values back as qint16. The refresh menu asks the view table which list the current mode shows.
 */
#include "views/viewcontrol.h"

#include "core/mainwindowconfig.h"
#include "processing/driftmeasurement.h"
#include "processing/packetintake.h"
#include "views/viewtable.h"

#include <QtGlobal>

namespace zl604 {

namespace {
// Load and store walk this array and cast each entry to its index into m_refresh and RefreshRate.
constexpr std::array<RefreshList, 4> kLists{RefreshList::Text, RefreshList::PlotYt, RefreshList::Histogram,
                                            RefreshList::View3D};

// An out-of-range index falls back to the first entry; with 8 entries, both 9 and -1 give 0.
int entryOrFirst(int index, int count) { return index >= 0 && index < count ? index : 0; }
} // namespace

ViewControl::ViewControl(PacketIntake& intake) : m_intake(intake) {}

int ViewControl::dataKind() const { return m_intake.dataKind(); }

ViewMode ViewControl::viewMode() const { return m_intake.viewMode(); }

int ViewControl::noiseChannel() const { return m_intake.noiseChannel(); }

std::optional<RefreshList> ViewControl::shownRefreshList() const
{
    switch (viewModeLayout(viewMode()).list) {
    case ModeList::RefreshText: return RefreshList::Text;
    case ModeList::RefreshYt: return RefreshList::PlotYt;
    case ModeList::RefreshNoise: return RefreshList::Histogram;
    case ModeList::Refresh3D: return RefreshList::View3D;
    case ModeList::DriftDuration: return std::nullopt;
    }
    // Reached only for a ModeList value outside the enumerators.
    return std::nullopt;
}

RefreshMenu ViewControl::refreshMenu(int slotLengthIndex) const
{
    // Without a refresh list the mode is the drift view, whose menu shows slot lengths, with the
    // drift measurement's own index checked.
    if (const std::optional<RefreshList> list = shownRefreshList())
        return {refreshRateEntries(*list), refreshIndex(*list)};
    return {driftDurationEntries(), slotLengthIndex};
}

void ViewControl::load(const MainWindowConfig& config, bool available3D)
{
    // A stored value above 4 becomes 4 and a negative one becomes 0, before the 3D check below.
    int view = qBound(0, static_cast<int>(config.DisplayViewMode), 4);
    if (view == static_cast<int>(ViewMode::View3D) && !available3D)
        view = 0;
    for (RefreshList list : kLists) {
        // Each entry is applied as soon as it is set, so the intake never keeps an old rate.
        m_refresh[static_cast<std::size_t>(list)] =
            entryOrFirst(config.RefreshRate[static_cast<std::size_t>(list)], kRefreshEntryCount);
        applyRefresh(list);
    }
    setNoiseChannel(entryOrFirst(config.NoiseAnalysisCh, kChannelCount));
    // Set before the mode so that setViewMode can reset it when the mode disables the data kind.
    setDataKind(qBound(0, static_cast<int>(config.DisplayDataMode), 2));
    (void)setViewMode(static_cast<ViewMode>(view));
}

void ViewControl::store(MainWindowConfig& config) const
{
    config.DisplayDataMode = static_cast<qint16>(dataKind());
    config.DisplayViewMode = static_cast<qint16>(viewMode());
    for (RefreshList list : kLists)
        config.RefreshRate[static_cast<std::size_t>(list)] = static_cast<qint16>(refreshIndex(list));
    config.NoiseAnalysisCh = static_cast<qint16>(noiseChannel());
}

void ViewControl::setDataKind(int kind) { m_intake.setDataKind(kind); }

bool ViewControl::setViewMode(ViewMode mode)
{
    m_intake.setViewMode(mode);
    // Returns false when the mode keeps the selector enabled or the kind is already 0; only then
    // is there nothing to reset.
    if (viewModeLayout(mode).dataKindEnabled || dataKind() == 0)
        return false;
    setDataKind(0);
    return true;
}

void ViewControl::setRefreshIndex(RefreshList list, int index)
{
    m_refresh[static_cast<std::size_t>(list)] = index;
    applyRefresh(list);
}

void ViewControl::applyRefresh(RefreshList list)
{
    // Turns the list's chosen entry into the rate handed to the intake's setter for that list.
    const qint16 count = refreshRateFor(list, refreshIndex(list));
    switch (list) {
    case RefreshList::Text: m_intake.setRefreshRateText(count); break;
    case RefreshList::PlotYt: m_intake.setRefreshRateYt(count); break;
    case RefreshList::Histogram: m_intake.setRefreshRateNoise(count); break;
    case RefreshList::View3D: m_intake.setRefreshRate3D(count); break;
    }
}

void ViewControl::setNoiseChannel(int channel) { m_intake.setNoiseChannel(channel); }

} // namespace zl604

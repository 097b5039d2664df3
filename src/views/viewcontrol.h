#pragma once
// What the display shows: the data kind, the display mode and the entries
// chosen in the refresh-rate lists and the analysed-Channel list. The kind, the
// mode and the Channel are the packet intake's own state, read from there; the
// list entries are kept here and their rates handed to the intake. The main window's lists, menus and toolbar show this
// state and change it only through here; the refresh-rate menu mirrors the
// shown list; what each mode shows and enables is the view table's (viewtable).

#include "processing/measurementrecord.h"
#include "processing/refreshrates.h"

#include <QStringList>

#include <array>
#include <optional>

namespace zl604 {

class PacketIntake;
struct MainWindowConfig;

// The Display menu's refresh-rate items: the entries of the list the shown
// mode offers, its chosen entry checked.
struct RefreshMenu {
    QStringList captions;
    int checked = 0;
};

class ViewControl {
public:
    // The intake must outlive the view control.
    explicit ViewControl(PacketIntake& intake);

    [[nodiscard]] int dataKind() const;
    [[nodiscard]] ViewMode viewMode() const;
    // The chosen entry of a refresh-rate list (0 Text, 1 Plot Y/t, 2 Histogram, 3 3D View).
    [[nodiscard]] int refreshIndex(RefreshList list) const { return m_refresh[static_cast<std::size_t>(list)]; }
    [[nodiscard]] int noiseChannel() const;
    // The refresh-rate list the shown mode offers; none in the drift view, which
    // offers the slot lengths instead.
    [[nodiscard]] std::optional<RefreshList> shownRefreshList() const;
    // What the refresh-rate menu shows; in the drift view the slot lengths, with
    // `slotLengthIndex` (the drift measurement's) checked.
    [[nodiscard]] RefreshMenu refreshMenu(int slotLengthIndex) const;

    // The stored selections, each outside its list taken as the list's first
    // entry; a stored 3D view without 3D is the Text view.
    void load(const MainWindowConfig& config, bool available3D);
    // The selections into the section to be stored (the drift list is the drift measurement's).
    void store(MainWindowConfig& config) const;

    void setDataKind(int kind);
    // True when the mode took the data kind away (the 3D view shows Angular Data only).
    bool setViewMode(ViewMode mode);
    void setRefreshIndex(RefreshList list, int index);
    void setNoiseChannel(int channel);

private:
    void applyRefresh(RefreshList list);

    PacketIntake& m_intake;
    std::array<int, 4> m_refresh{};
};

} // namespace zl604

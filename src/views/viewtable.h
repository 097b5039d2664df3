#pragma once
// What each display mode shows and enables: the one table the view switch
// applies to menus, lists, toolbar and display areas.

#include "processing/measurementrecord.h"

#include <QString>
#include <QStringList>

namespace zl604 {

enum class DisplayArea { Text, Yt, NoiseAnalysis, View3D };
// The list the toolbar shows for the mode (its entries also caption the
// refresh-rate menu items).
enum class ModeList { RefreshText, RefreshYt, RefreshNoise, DriftDuration, Refresh3D };

struct ViewModeLayout {
    bool dataKindEnabled = true;        // mnuDispData, cboDisplayData
    bool newChartEnabled = false;       // mnuFileNew
    bool cursorsAndModeYVisible = false; // mnuDispCursors, mnuDispModeY
    bool overlayedVisible = false;      // mnuDispOverlayed
    bool representationVisible = false; // mnuDispRepresentation
    bool noiseItemsVisible = false;     // mnuDispNoiseAnalizedChannel, mnuDispInfo, cboNoiseAnalysisCh
    bool driftStartStopVisible = false; // mnuDispDriftMeasStartStop
    bool driftStatusVisible = false;    // picStatusDriftMeas
    bool copyTextEnabled = false;       // mnuEditCopyText: the view's grids as tab-separated text
    bool rangeAllVisible = false;       // mnuDispAutoRangeAll, mnuDispDefaultRangeAll and their buttons
    ModeList list = ModeList::RefreshText;
    DisplayArea area = DisplayArea::Text;
};

[[nodiscard]] ViewModeLayout viewModeLayout(ViewMode mode);

// Entries of the lists filled at load.
[[nodiscard]] QStringList dataKindEntries();                 // "Angular Data", ...
[[nodiscard]] QStringList viewModeEntries(bool with3D);      // "Text", ..., "3D View"
[[nodiscard]] QStringList noiseChannelEntries();             // "CH 1" ... "CH 8"

} // namespace zl604

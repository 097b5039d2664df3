/*
 * Maps each view mode to a layout through one switch, and builds the caption lists for the
 * data-kind, view-mode and noise-Channel selectors. Each case starts from the ViewModeLayout
 * defaults (data kind enabled, everything else off) and changes only what differs.
 */
#include "views/viewtable.h"

#include <array>

namespace zl604 {

ViewModeLayout viewModeLayout(ViewMode mode)
{
    // Only the 3D case turns dataKindEnabled off; ViewControl::setViewMode then resets the data
    // kind to 0.
    ViewModeLayout l;
    switch (mode) {
    case ViewMode::Text:
        l.copyTextEnabled = true;
        l.list = ModeList::RefreshText;
        l.area = DisplayArea::Text;
        break;
    case ViewMode::PlotYt:
        l.cursorsAndModeYVisible = true;
        l.overlayedVisible = true;
        l.rangeAllVisible = true;
        l.list = ModeList::RefreshYt;
        l.area = DisplayArea::Yt;
        break;
    case ViewMode::Histogram:
        l.newChartEnabled = true;
        l.noiseItemsVisible = true;
        l.copyTextEnabled = true;
        l.rangeAllVisible = true;
        l.list = ModeList::RefreshNoise;
        l.area = DisplayArea::NoiseAnalysis;
        break;
    case ViewMode::PlotDrift:
        l.newChartEnabled = true;
        l.driftStartStopVisible = true;
        l.driftStatusVisible = true;
        l.rangeAllVisible = true;
        l.list = ModeList::DriftDuration;
        // The drift plot uses the Y/t display area but offers the drift durations instead of a
        // refresh list.
        l.area = DisplayArea::Yt;
        break;
    case ViewMode::View3D:
        l.dataKindEnabled = false;
        l.overlayedVisible = true;
        l.representationVisible = true;
        l.list = ModeList::Refresh3D;
        l.area = DisplayArea::View3D;
        break;
    }
    return l;
}

QStringList dataKindEntries()
{
    return {QStringLiteral("Angular Data"), QStringLiteral("Vector Length"), QStringLiteral("Vector Angle")};
}

QStringList viewModeEntries(bool with3D)
{
    QStringList entries{QStringLiteral("Text"), QStringLiteral("Plot Y/t"), QStringLiteral("Histogram"),
                        QStringLiteral("Plot Drift")};
    // Appending 3D last keeps the first four captions at the same indices whether or not 3D is
    // offered.
    if (with3D)
        entries << QStringLiteral("3D View");
    return entries;
}

QStringList noiseChannelEntries()
{
    QStringList entries;
    // Captions count from 1, so entry 0 reads "CH 1".
    for (int c = 1; c <= kChannelCount; ++c)
        entries << QStringLiteral("CH %1").arg(c);
    return entries;
}

} // namespace zl604

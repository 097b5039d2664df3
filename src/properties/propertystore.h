#pragma once
// The display properties in the configuration store: sections "Text",
// "Plot Yt", "Histogram", "Drift", "3DView" and "CaptureData". Read at start,
// written when the main window closes, always under the same keys.

#include "core/configstore.h"
#include "properties/displayproperties.h"

#include <QLocale>
#include <QString>

namespace zl604 {

// Fills `properties` from the store. Every key that is missing or does not hold
// a value of its type gets its default (defaultDisplayProperties(programFolder));
// floating-point values are read in `locale`. The derived 3D colour is
// recomputed afterwards.
void loadDisplayProperties(const SettingsStore& store, DisplayProperties& properties,
                           const QString& programFolder, const QLocale& locale = QLocale());

// Writes every key of the six sections; floating-point values in `locale`.
void saveDisplayProperties(SettingsStore& store, const DisplayProperties& properties,
                           const QLocale& locale = QLocale());

} // namespace zl604

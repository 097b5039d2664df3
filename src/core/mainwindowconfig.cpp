/*
 * Reads and writes the "Main Window" settings section through the settings store's typed helpers:
 * geometry as singles using the caller's locale, modes and list selections as 16-bit integers.
 * loadMainWindowConfig builds on the size and position readers, which the window can also call on
 * their own, and the loader and saveMainWindowConfig use the same key names.
 */
#include "core/mainwindowconfig.h"

namespace zl604 {

namespace {

const QString kSection = QString::fromLatin1(kMainWindowSection);

// Gives "RefreshRate_0" to "RefreshRate_3" for the four entries of the array.
QString refreshRateKey(int list)
{
    return QStringLiteral("RefreshRate_") + QString::number(list);
}

} // namespace

// Each coordinate falls back to its own field of the defaults, so a store holding only a width
// keeps the default height.
WindowSize loadWindowSize(const SettingsStore& store, WindowSize defaults, const QLocale& locale)
{
    WindowSize size;
    size.height = readSingle(store, kSection, QStringLiteral("WindowHeigth"), defaults.height, locale);
    size.width = readSingle(store, kSection, QStringLiteral("WindowWidth"), defaults.width, locale);
    return size;
}

WindowPosition loadWindowPosition(const SettingsStore& store, WindowPosition defaults,
                                  const QLocale& locale)
{
    WindowPosition position;
    position.left = readSingle(store, kSection, QStringLiteral("WindowLeft"), defaults.left, locale);
    position.top = readSingle(store, kSection, QStringLiteral("WindowTop"), defaults.top, locale);
    return position;
}

// Size and position come from the two readers above with the screen-dependent defaults; every
// other key defaults to 0.
MainWindowConfig loadMainWindowConfig(const SettingsStore& store, WindowSize defaultSize,
                                      WindowPosition defaultPosition, const QLocale& locale)
{
    MainWindowConfig config;
    const WindowSize size = loadWindowSize(store, defaultSize, locale);
    const WindowPosition position = loadWindowPosition(store, defaultPosition, locale);
    config.WindowHeigth = size.height;
    config.WindowWidth = size.width;
    config.WindowLeft = position.left;
    config.WindowTop = position.top;
    config.DisplayDataMode = readInt16(store, kSection, QStringLiteral("DisplayDataMode"), 0);
    config.DisplayViewMode = readInt16(store, kSection, QStringLiteral("DisplayViewMode"), 0);
    // The loop bound is the array's size, so the keys read here are the ones saveMainWindowConfig
    // writes.
    for (int list = 0; list < static_cast<int>(config.RefreshRate.size()); ++list)
        config.RefreshRate[list] = readInt16(store, kSection, refreshRateKey(list), 0);
    config.DriftMeasDuration = readInt16(store, kSection, QStringLiteral("DriftMeasDuration"), 0);
    config.NoiseAnalysisCh = readInt16(store, kSection, QStringLiteral("NoiseAnalysisCh"), 0);
    return config;
}

// Writes every field of the config under the keys the loader reads; OptionsAccess is left
// untouched.
void saveMainWindowConfig(SettingsStore& store, const MainWindowConfig& config,
                          const QLocale& locale)
{
    writeSingle(store, kSection, QStringLiteral("WindowHeigth"), config.WindowHeigth, locale);
    writeSingle(store, kSection, QStringLiteral("WindowWidth"), config.WindowWidth, locale);
    writeSingle(store, kSection, QStringLiteral("WindowLeft"), config.WindowLeft, locale);
    writeSingle(store, kSection, QStringLiteral("WindowTop"), config.WindowTop, locale);
    writeInt16(store, kSection, QStringLiteral("DisplayDataMode"), config.DisplayDataMode);
    writeInt16(store, kSection, QStringLiteral("DisplayViewMode"), config.DisplayViewMode);
    for (int list = 0; list < static_cast<int>(config.RefreshRate.size()); ++list)
        writeInt16(store, kSection, refreshRateKey(list), config.RefreshRate[list]);
    writeInt16(store, kSection, QStringLiteral("DriftMeasDuration"), config.DriftMeasDuration);
    writeInt16(store, kSection, QStringLiteral("NoiseAnalysisCh"), config.NoiseAnalysisCh);
}

// An empty QString is the fallback, so a missing key reads as "".
QString readOptionsAccess(const SettingsStore& store)
{
    return readText(store, kSection, QStringLiteral("OptionsAccess"), QString());
}

void writeOptionsAccess(SettingsStore& store, const QString& storedForm)
{
    writeText(store, kSection, QStringLiteral("OptionsAccess"), storedForm);
}

} // namespace zl604

#pragma once
// The remembered state of the main window (section "Main Window"): outer
// geometry in twips, the data kind and display mode shown, and the selected
// entries of the toolbar lists. Read by the window's load, written at its close.

#include "core/configstore.h"

#include <QString>
#include <QtGlobal>

#include <array>

namespace zl604 {

inline constexpr const char* kMainWindowSection = "Main Window";

// Outer size of the main window in twips.
struct WindowSize {
    float height = 0.0F;
    float width = 0.0F;

    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// Position of the main window's outer top-left corner in twips.
struct WindowPosition {
    float left = 0.0F;
    float top = 0.0F;

    friend bool operator==(const WindowPosition&, const WindowPosition&) = default;
};

struct MainWindowConfig {
    // Key names as stored, "Heigth" included: existing stores use that spelling.
    float WindowHeigth = 0.0F;
    float WindowWidth = 0.0F;
    float WindowLeft = 0.0F;
    float WindowTop = 0.0F;
    qint16 DisplayDataMode = 0;           // 0 Angular Data, 1 Vector Length, 2 Vector Angle
    qint16 DisplayViewMode = 0;           // 0 Text, 1 Plot Y/t, 2 Histogram, 3 Plot Drift, 4 3D View
    std::array<qint16, 4> RefreshRate{};  // selected entry of each refresh-rate list
    qint16 DriftMeasDuration = 0;         // selected entry of the drift-duration list
    qint16 NoiseAnalysisCh = 0;           // selected entry of the noise-analysis channel list

    friend bool operator==(const MainWindowConfig&, const MainWindowConfig&) = default;
};

// The geometry defaults depend on the screen, so the window computes them.
// The window reads its size first and centres itself at that size, hence the
// size and the position can also be read on their own.
[[nodiscard]] WindowSize loadWindowSize(const SettingsStore& store, WindowSize defaults,
                                        const QLocale& locale = QLocale());
[[nodiscard]] WindowPosition loadWindowPosition(const SettingsStore& store,
                                                WindowPosition defaults,
                                                const QLocale& locale = QLocale());

// Everything of the section except "OptionsAccess"; every missing or unreadable
// key takes its default (0 for the list and mode keys).
[[nodiscard]] MainWindowConfig loadMainWindowConfig(const SettingsStore& store,
                                                    WindowSize defaultSize,
                                                    WindowPosition defaultPosition,
                                                    const QLocale& locale = QLocale());
void saveMainWindowConfig(SettingsStore& store, const MainWindowConfig& config,
                          const QLocale& locale = QLocale());

// The stored administrator password exactly as kept ("" when missing); what the
// text means is the password module's business. Written only when the password
// changes, never at the close.
[[nodiscard]] QString readOptionsAccess(const SettingsStore& store);
void writeOptionsAccess(SettingsStore& store, const QString& storedForm);

} // namespace zl604

#pragma once
// The display properties: how every display mode looks and behaves, and the
// capture options. One record for the whole run; the views and the capture
// writer only read it, the properties editor writes it.
//
// Index conventions of every array: [k] data kind (0 Angular Data, 1 Vector
// Length, 2 Vector Angle), [t] trace 0..2 (kind 0 uses A and B only, the third
// slot is kept and stored all the same), [c] channel 0..7. The field names are
// the configuration-store key stems.

#include "core/userfolders.h"

#include <QChar>
#include <QString>
#include <QtGlobal>

#include <array>

namespace zl604 {

inline constexpr int kDataKinds = 3;
inline constexpr int kTraces = 3;
inline constexpr int kChannels = 8;

// Colours are 0x00BBGGRR, red in the low byte.
using Colour = quint32;

template <typename T>
using PerKind = std::array<T, kDataKinds>;
template <typename T>
using PerKindTrace = std::array<std::array<T, kTraces>, kDataKinds>;
template <typename T>
using PerKindChannel = std::array<std::array<T, kChannels>, kDataKinds>;
template <typename T>
using PerKindChannelTrace = std::array<std::array<std::array<T, kTraces>, kChannels>, kDataKinds>;

// Flags hold 0 or 1.
struct TextProperties {
    PerKindTrace<Colour> ColF{};     // label foreground per trace
    PerKind<Colour> ColB{};          // label background
    PerKind<Colour> ColD{};          // background of labels that are not updated
    PerKindChannel<qint16> UpdateMean{};
    PerKindChannel<qint16> UpdateMin{};
    PerKindChannel<qint16> UpdateMax{};

    friend bool operator==(const TextProperties&, const TextProperties&) = default;
};

struct YtProperties {
    PerKind<Colour> ColBack{};
    PerKind<Colour> ColPlotB{};
    PerKind<Colour> ColFrame{};
    PerKind<Colour> ColCursor{};
    PerKindTrace<Colour> ColTrace{};
    PerKindChannel<qint16> Update{};
    PerKindChannelTrace<qint16> TraceVisible{};
    PerKindChannel<qint16> RangeAuto{};          // vertical axis follows the data
    PerKindChannelTrace<double> RangeMax{};
    PerKindChannelTrace<double> RangeMin{};

    friend bool operator==(const YtProperties&, const YtProperties&) = default;
};

// The noise analysis: one histogram per Channel and trace.
struct HistogramProperties {
    PerKind<Colour> ColBack{};
    PerKind<Colour> ColPlotB{};
    PerKind<Colour> ColFrame{};
    PerKindTrace<Colour> ColTrace{};
    PerKindChannelTrace<qint16> Update{};
    PerKindChannelTrace<qint16> RangeAuto{};     // horizontal axis follows the data
    PerKindChannelTrace<double> RangeMax{};
    PerKindChannelTrace<double> RangeMin{};

    friend bool operator==(const HistogramProperties&, const HistogramProperties&) = default;
};

// The drift plot: the Y/t plot's fields without cursors.
struct DriftProperties {
    PerKind<Colour> ColBack{};
    PerKind<Colour> ColPlotB{};
    PerKind<Colour> ColFrame{};
    PerKindTrace<Colour> ColTrace{};
    PerKindChannel<qint16> Update{};
    PerKindChannelTrace<qint16> TraceVisible{};
    PerKindChannel<qint16> RangeAuto{};
    PerKindChannelTrace<double> RangeMax{};
    PerKindChannelTrace<double> RangeMin{};

    friend bool operator==(const DriftProperties&, const DriftProperties&) = default;
};

struct View3DProperties {
    Colour ColBack = 0;
    Colour ColCube = 0;
    qint16 TextureVisible = 0;
    QString TextureFileFront;
    QString TextureFileBack;
    QString TextureFileTop;
    QString TextureFileBottom;
    QString TextureFileRight;
    QString TextureFileLeft;
    float CameraPosHor = 0.0F;   // degrees
    float CameraPosVer = 0.0F;
    float LightPosHor = 0.0F;
    float LightPosVer = 0.0F;
    qint16 LightIntensity = 0;   // step 0..9 = 10 % .. 100 %
    // ColBack with red and blue exchanged (0x00RRGGBB), the order the renderer
    // takes. Not stored; kept in step by updateDerivedColours().
    Colour ColBackRenderer = 0;

    friend bool operator==(const View3DProperties&, const View3DProperties&) = default;
};

struct CaptureProperties {
    QString Filename;
    QString Comment;
    qint32 Duration = 0;          // seconds; 0 = stop by hand
    qint16 DelimitingChar = 0;    // 0 Tabstop, 1 Semicolon, 2 Comma, 3 Space
    qint16 EolChar = 0;           // 0 CR, 1 LF, 2 CR + LF
    std::array<qint16, kChannels> CaptureChannel{};  // 0 Capture, 1 Discard
    qint16 CaptureAD = 0;
    qint16 CaptureVL = 0;
    qint16 CaptureVA = 0;
    qint16 CaptureSE = 0;
    qint16 CapturePN = 0;
    qint16 CaptureTS = 0;

    friend bool operator==(const CaptureProperties&, const CaptureProperties&) = default;
};

struct DisplayProperties {
    TextProperties Text;
    YtProperties PlotYt;
    HistogramProperties Histogram;
    DriftProperties Drift;
    View3DProperties View3D;
    CaptureProperties Capture;

    friend bool operator==(const DisplayProperties&, const DisplayProperties&) = default;
};

// The defaults: both what a missing key gives and what the Default command sets.
// File names are built with '/' separators: the shipped textures below
// programFolder, the capture file "test.dat" in documentsFolder.
[[nodiscard]] DisplayProperties defaultDisplayProperties(const QString& programFolder,
                                                         const QString& documentsFolder = userDocumentsFolder());

// Red and blue exchanged: 0x00BBGGRR <-> 0x00RRGGBB.
[[nodiscard]] constexpr Colour exchangeRedBlue(Colour c)
{
    return (c & 0xFF00U) + (c & 0xFFU) * 65536U + (c & 0xFF0000U) / 65536U;
}

// Recomputes the derived copies (the renderer's 3D background); call whenever
// ColBack of the 3D view was loaded, defaulted or applied.
void updateDerivedColours(DisplayProperties& properties);

// Default colour of trace t of kind k in the three plot groups.
[[nodiscard]] Colour defaultTraceColour(int kind, int trace);

// 'A', 'B' for kind 0; 'X', 'Y', 'Z' for kinds 1 and 2.
[[nodiscard]] QChar traceLetter(int kind, int trace);
// Number of traces a view shows for a kind: 2 for Angular Data, else 3.
// Inline: the packet intake asks for every record.
[[nodiscard]] constexpr int visibleTraces(int kind) { return kind == 0 ? 2 : 3; }
// "Channel 1" .. "Channel 8" for channel index 0..7.
[[nodiscard]] QString channelPrefix(int channel);

// ---- value ranges and display formats ------------------------------------------

struct ValueRange {
    double min = 0.0;
    double max = 0.0;
    // Limits held in single precision: a value is compared after rounding to float.
    bool single = false;

    [[nodiscard]] bool contains(double value) const;

    friend bool operator==(const ValueRange&, const ValueRange&) = default;
};

// Y/t and drift RangeMax/RangeMin.
[[nodiscard]] ValueRange plotRangeLimits(int kind);
// Noise-analysis RangeMax/RangeMin.
[[nodiscard]] ValueRange histogramRangeLimits(int kind);
// Display format of the range values of a kind in the editor.
[[nodiscard]] QString rangeFormat(int kind);

// Camera and light angles.
inline constexpr ValueRange kAngleLimits{-90.0, 90.0, false};
inline constexpr const char* kAngleFormat = "##0.0";
// Capture duration in seconds.
inline constexpr ValueRange kDurationLimits{0.0, 1000000.0, false};
inline constexpr const char* kDurationFormat = "0";
// Light intensity steps.
inline constexpr int kLightIntensitySteps = 10;

} // namespace zl604

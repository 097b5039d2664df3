/*
 * Loads and saves the display properties record in the settings store. One walker,
 * forEachStoredField, names every stored field with its section and key. Both load and save hand
 * it a generic lambda that picks the typed read or write function by the field's C++ type. Loading
 * fills a fresh default record, with each field's default as the fallback of its read, then
 * recomputes the derived colours and moves the result into the caller's record. Adding a stored
 * field takes one visit call, and a field type with no matching branch stops the build.
 */
#include "properties/propertystore.h"

#include <type_traits>

namespace zl604 {

namespace {

// Key stem followed by its index digits joined by '_': key("RangeMax", 1, 2, 7)
// gives "RangeMax_1_2_7".
template <typename... Index>
QString key(const char* stem, Index... index)
{
    // The fold expression appends '_' and the decimal index for each argument, left to right. With
    // no index arguments the stem is returned alone, as the 3D and capture keys would need.
    QString result = QString::fromLatin1(stem);
    ((result += QLatin1Char('_') + QString::number(index)), ...);
    return result;
}

// Calls visit(section, key, field) for every stored field. Used for both
// directions so that loading and saving can never disagree on a key.
// Model is DisplayProperties or const DisplayProperties.
template <typename Model, typename Visit>
void forEachStoredField(Model& p, Visit&& visit)
{
    const QString text = QStringLiteral("Text");
    // Kind is the outer loop, so all keys of kind 0 are visited before kind 1; the trace colour of
    // kind 1, trace 2 is "ColF_1_2".
    for (int k = 0; k < kDataKinds; ++k) {
        for (int t = 0; t < kTraces; ++t)
            visit(text, key("ColF", k, t), p.Text.ColF[k][t]);
        visit(text, key("ColB", k), p.Text.ColB[k]);
        visit(text, key("ColD", k), p.Text.ColD[k]);
        for (int c = 0; c < kChannels; ++c) {
            visit(text, key("UpdateMean", k, c), p.Text.UpdateMean[k][c]);
            visit(text, key("UpdateMin", k, c), p.Text.UpdateMin[k][c]);
            visit(text, key("UpdateMax", k, c), p.Text.UpdateMax[k][c]);
        }
    }

    // The Y/t and drift sections put the trace before the channel in their keys.
    const auto plotSection = [&](const QString& section, auto& g) {
        for (int k = 0; k < kDataKinds; ++k) {
            visit(section, key("ColBack", k), g.ColBack[k]);
            visit(section, key("ColFrame", k), g.ColFrame[k]);
            for (int t = 0; t < kTraces; ++t)
                visit(section, key("ColTrace", k, t), g.ColTrace[k][t]);
            // The requires-expression is checked at compile time, so a section type without a
            // ColCursor member simply gets no ColCursor key.
            if constexpr (requires { g.ColCursor; })
                visit(section, key("ColCursor", k), g.ColCursor[k]);
            visit(section, key("ColPlotB", k), g.ColPlotB[k]);
            for (int c = 0; c < kChannels; ++c) {
                visit(section, key("Update", k, c), g.Update[k][c]);
                visit(section, key("RangeAuto", k, c), g.RangeAuto[k][c]);
                for (int t = 0; t < kTraces; ++t) {
                    // Keys list the trace before the channel while the arrays index channel before
                    // trace: k=0, c=1, t=2 gives the key "TraceVisible_0_2_1" for
                    // TraceVisible[0][1][2].
                    visit(section, key("TraceVisible", k, t, c), g.TraceVisible[k][c][t]);
                    visit(section, key("RangeMax", k, t, c), g.RangeMax[k][c][t]);
                    visit(section, key("RangeMin", k, t, c), g.RangeMin[k][c][t]);
                }
            }
        }
    };
    plotSection(QStringLiteral("Plot Yt"), p.PlotYt);

    // The noise analysis puts the channel before the trace.
    const QString histogram = QStringLiteral("Histogram");
    for (int k = 0; k < kDataKinds; ++k) {
        visit(histogram, key("ColBack", k), p.Histogram.ColBack[k]);
        visit(histogram, key("ColFrame", k), p.Histogram.ColFrame[k]);
        for (int t = 0; t < kTraces; ++t)
            visit(histogram, key("ColTrace", k, t), p.Histogram.ColTrace[k][t]);
        visit(histogram, key("ColPlotB", k), p.Histogram.ColPlotB[k]);
        for (int c = 0; c < kChannels; ++c) {
            for (int t = 0; t < kTraces; ++t) {
                // Here key order matches array order, so "Update_0_1_2" is Update[0][1][2]. Update
                // and RangeAuto are per trace here, unlike the plot sections where they are per
                // channel.
                visit(histogram, key("Update", k, c, t), p.Histogram.Update[k][c][t]);
                visit(histogram, key("RangeAuto", k, c, t), p.Histogram.RangeAuto[k][c][t]);
                visit(histogram, key("RangeMax", k, c, t), p.Histogram.RangeMax[k][c][t]);
                visit(histogram, key("RangeMin", k, c, t), p.Histogram.RangeMin[k][c][t]);
            }
        }
    }

    plotSection(QStringLiteral("Drift"), p.Drift);

    // The 3D view and capture fields are single values, so their keys are plain names without
    // indices.
    const QString view3d = QStringLiteral("3DView");
    visit(view3d, QStringLiteral("ColBack"), p.View3D.ColBack);
    visit(view3d, QStringLiteral("ColCube"), p.View3D.ColCube);
    visit(view3d, QStringLiteral("TextureVisible"), p.View3D.TextureVisible);
    visit(view3d, QStringLiteral("TextureFileFront"), p.View3D.TextureFileFront);
    visit(view3d, QStringLiteral("TextureFileBack"), p.View3D.TextureFileBack);
    visit(view3d, QStringLiteral("TextureFileTop"), p.View3D.TextureFileTop);
    visit(view3d, QStringLiteral("TextureFileBottom"), p.View3D.TextureFileBottom);
    visit(view3d, QStringLiteral("TextureFileRight"), p.View3D.TextureFileRight);
    visit(view3d, QStringLiteral("TextureFileLeft"), p.View3D.TextureFileLeft);
    visit(view3d, QStringLiteral("CameraPosHor"), p.View3D.CameraPosHor);
    visit(view3d, QStringLiteral("CameraPosVer"), p.View3D.CameraPosVer);
    visit(view3d, QStringLiteral("LightPosHor"), p.View3D.LightPosHor);
    visit(view3d, QStringLiteral("LightPosVer"), p.View3D.LightPosVer);
    visit(view3d, QStringLiteral("LightIntensity"), p.View3D.LightIntensity);

    const QString capture = QStringLiteral("CaptureData");
    visit(capture, QStringLiteral("Filename"), p.Capture.Filename);
    visit(capture, QStringLiteral("Comment"), p.Capture.Comment);
    visit(capture, QStringLiteral("Duration"), p.Capture.Duration);
    visit(capture, QStringLiteral("DelimitingChar"), p.Capture.DelimitingChar);
    visit(capture, QStringLiteral("EolChar"), p.Capture.EolChar);
    for (int c = 0; c < kChannels; ++c)  // "CaptureChannel3": no separator before the digit
        visit(capture, QStringLiteral("CaptureChannel") + QString::number(c), p.Capture.CaptureChannel[c]);
    visit(capture, QStringLiteral("CaptureAD"), p.Capture.CaptureAD);
    visit(capture, QStringLiteral("CaptureVL"), p.Capture.CaptureVL);
    visit(capture, QStringLiteral("CaptureVA"), p.Capture.CaptureVA);
    visit(capture, QStringLiteral("CaptureSE"), p.Capture.CaptureSE);
    visit(capture, QStringLiteral("CapturePN"), p.Capture.CapturePN);
    visit(capture, QStringLiteral("CaptureTS"), p.Capture.CaptureTS);
}

// A dependent false: the static_assert below fires only when a field type reaches the final
// branch, whereas a plain false would fail every instantiation.
template <typename T>
inline constexpr bool kAlwaysFalse = false;

} // namespace

void loadDisplayProperties(const SettingsStore& store, DisplayProperties& properties,
                           const QString& programFolder, const QLocale& locale)
{
    // Start from the defaults: each field then is its own key's default.
    DisplayProperties loaded = defaultDisplayProperties(programFolder);
    forEachStoredField(loaded, [&](const QString& section, const QString& name, auto& field) {
        using T = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<T, Colour>)
            field = readUInt32(store, section, name, field);
        else if constexpr (std::is_same_v<T, qint16>)
            field = readInt16(store, section, name, field);
        else if constexpr (std::is_same_v<T, qint32>)
            field = readInt32(store, section, name, field);
        else if constexpr (std::is_same_v<T, float>)
            field = readSingle(store, section, name, field, locale);
        else if constexpr (std::is_same_v<T, double>)
            field = readDouble(store, section, name, field, locale);
        else if constexpr (std::is_same_v<T, QString>)
            field = readText(store, section, name, field);
        else
            static_assert(kAlwaysFalse<T>, "field type without a stored form");
    });
    // The derived colours are not among the visited keys, so they are rebuilt from the colours
    // just read.
    updateDerivedColours(loaded);
    // The caller's record is replaced only after every key has been read, in one move.
    properties = std::move(loaded);
}

void saveDisplayProperties(SettingsStore& store, const DisplayProperties& properties,
                           const QLocale& locale)
{
    // The walker visits the same sections and keys as loading, so a saved store reads back field
    // for field.
    forEachStoredField(properties, [&](const QString& section, const QString& name, const auto& field) {
        using T = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<T, Colour>)
            writeUInt32(store, section, name, field);
        else if constexpr (std::is_same_v<T, qint16>)
            writeInt16(store, section, name, field);
        else if constexpr (std::is_same_v<T, qint32>)
            writeInt32(store, section, name, field);
        else if constexpr (std::is_same_v<T, float>)
            writeSingle(store, section, name, field, locale);
        else if constexpr (std::is_same_v<T, double>)
            writeDouble(store, section, name, field, locale);
        else if constexpr (std::is_same_v<T, QString>)
            writeText(store, section, name, field);
        else
            static_assert(kAlwaysFalse<T>, "field type without a stored form");
    });
}

} // namespace zl604

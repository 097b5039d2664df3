/*
 * Builds the default DisplayProperties: colours, update switches, axis ranges, the 3D scene and
 * the capture settings, filling nested per-kind, channel and trace arrays through fillAll and
 * fillPerKind. It also supplies per-kind tables for the dialogs: default trace colours, trace
 * letters, channel labels, range limits and number formats. updateDerivedColours must run whenever
 * the 3D view's ColBack changes, because the renderer's colour is derived from it;
 * defaultDisplayProperties calls it last.
 */
#include "properties/displayproperties.h"
#include "properties/texturefiles.h"

namespace zl604 {

namespace {

// Colours keep red in the low byte and blue in the high byte, as kRed and kBlue show.
constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kGrey = 0x808080;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kGreen = 0x00FF00;
constexpr Colour kBlue = 0xFF0000;
constexpr Colour kDarkBlue = 0x400000;

// Default vertical/horizontal axis ranges of the Y/t plot and the noise analysis.
constexpr PerKind<double> kPlotDefaultMax{359.999, 260000.0, 3.1416};
constexpr PerKind<double> kPlotDefaultMin{0.0, -260000.0, -3.1416};
// The drift plot shows deviations, hence much narrower defaults.
constexpr PerKind<double> kDriftDefaultMax{0.2, 200.0, 0.1};
constexpr PerKind<double> kDriftDefaultMin{-0.2, -200.0, -0.1};

// Tells std::array apart from everything else, so fillAll recurses into arrays and assigns any
// other type directly.
template <typename T>
inline constexpr bool kIsArray = false;
template <typename T, std::size_t N>
inline constexpr bool kIsArray<std::array<T, N>> = true;

// Sets every element of a (nested) array.
template <typename Target, typename T>
void fillAll(Target& target, const T& value)
{
    // For a kind, channel and trace array, this walks all three levels and assigns each leaf.
    if constexpr (kIsArray<Target>) {
        for (auto& inner : target)
            fillAll(inner, value);
    } else {
        target = value;
    }
}

// Per-kind value into every channel and trace of that kind.
template <typename T>
void fillPerKind(PerKindChannelTrace<T>& array, const PerKind<T>& perKind)
{
    // Kind k's value goes into every channel and trace of kind k.
    for (int k = 0; k < kDataKinds; ++k)
        fillAll(array[k], perKind[k]);
}

void fillTraceColours(PerKindTrace<Colour>& colours)
{
    for (int k = 0; k < kDataKinds; ++k)
        for (int t = 0; t < kTraces; ++t)
            colours[k][t] = defaultTraceColour(k, t);
}

} // namespace

Colour defaultTraceColour(int kind, int trace)
{
    static constexpr PerKindTrace<Colour> kTable{{
        {kRed, kBlue, kBlack},   // Angular Data: A red, B blue, unused third trace black
        {kRed, kGreen, kBlue},   // Vector Length: X, Y, Z
        {kRed, kGreen, kBlue},   // Vector Angle: X, Y, Z
    }};
    // at() throws std::out_of_range for a kind or trace outside the table.
    return kTable.at(kind).at(trace);
}

QChar traceLetter(int kind, int trace)
{
    // Angular Data traces are lettered from 'A', the other kinds from 'X': kind 2 trace 1 gives
    // 'Y'.
    return QChar((kind == 0 ? 'A' : 'X') + trace);
}

QString channelPrefix(int channel)
{
    // Channels are numbered from one for display: channel 0 gives "Channel 1".
    return QStringLiteral("Channel ") + QString::number(channel + 1);
}

DisplayProperties defaultDisplayProperties(const QString& programFolder, const QString& documentsFolder)
{
    DisplayProperties p;

    TextProperties& text = p.Text;
    fillAll(text.ColF, kBlack);
    fillAll(text.ColB, kWhite);
    fillAll(text.ColD, kGrey);
    fillAll(text.UpdateMean, qint16{1});
    fillAll(text.UpdateMin, qint16{1});
    fillAll(text.UpdateMax, qint16{1});

    YtProperties& yt = p.PlotYt;
    fillAll(yt.ColBack, kGrey);
    fillAll(yt.ColPlotB, kBlack);
    fillAll(yt.ColFrame, kWhite);
    fillAll(yt.ColCursor, kGrey);
    fillTraceColours(yt.ColTrace);
    fillAll(yt.Update, qint16{1});
    fillAll(yt.TraceVisible, qint16{1});
    // The Y/t and drift plots start with fixed ranges; the histogram starts with automatic ones.
    fillAll(yt.RangeAuto, qint16{0});
    fillPerKind(yt.RangeMax, kPlotDefaultMax);
    fillPerKind(yt.RangeMin, kPlotDefaultMin);

    HistogramProperties& histogram = p.Histogram;
    fillAll(histogram.ColBack, kGrey);
    fillAll(histogram.ColPlotB, kBlack);
    fillAll(histogram.ColFrame, kWhite);
    fillTraceColours(histogram.ColTrace);
    fillAll(histogram.Update, qint16{1});
    fillAll(histogram.RangeAuto, qint16{1});
    fillPerKind(histogram.RangeMax, kPlotDefaultMax);
    fillPerKind(histogram.RangeMin, kPlotDefaultMin);

    DriftProperties& drift = p.Drift;
    fillAll(drift.ColBack, kGrey);
    fillAll(drift.ColPlotB, kBlack);
    fillAll(drift.ColFrame, kWhite);
    fillTraceColours(drift.ColTrace);
    fillAll(drift.Update, qint16{1});
    fillAll(drift.TraceVisible, qint16{1});
    fillAll(drift.RangeAuto, qint16{0});
    fillPerKind(drift.RangeMax, kDriftDefaultMax);
    fillPerKind(drift.RangeMin, kDriftDefaultMin);

    View3DProperties& view3d = p.View3D;
    view3d.ColBack = kDarkBlue;
    view3d.ColCube = kWhite;
    view3d.TextureVisible = 1;
    // The texture folder lies below the program folder.
    setTextureFiles(view3d, programFolder + QStringLiteral("/Texture/"));
    view3d.CameraPosHor = 0.0F;
    view3d.CameraPosVer = 0.0F;
    view3d.LightPosHor = 45.0F;
    view3d.LightPosVer = 45.0F;
    view3d.LightIntensity = 7;  // 80 %

    CaptureProperties& capture = p.Capture;
    capture.Filename = documentsFolder + QStringLiteral("/test.dat");
    capture.Comment = QStringLiteral("Enter comment here ...");
    capture.Duration = 10;
    capture.DelimitingChar = 0;
    capture.EolChar = 2;
    // No channel and no field is selected for capture by default.
    capture.CaptureChannel.fill(0);
    capture.CaptureAD = 0;
    capture.CaptureVL = 0;
    capture.CaptureVA = 0;
    capture.CaptureSE = 0;
    capture.CapturePN = 0;
    capture.CaptureTS = 0;

    updateDerivedColours(p);
    return p;
}

void updateDerivedColours(DisplayProperties& properties)
{
    // The renderer takes the colour with red and blue exchanged relative to the stored form.
    properties.View3D.ColBackRenderer = exchangeRedBlue(properties.View3D.ColBack);
}

// ---- value ranges and display formats ------------------------------------------

bool ValueRange::contains(double value) const
{
    // Single ranges compare after rounding value and limits to float, so a value just past 3.1416
    // that rounds to the same float still counts as inside.
    if (single) {
        const auto v = static_cast<float>(value);
        return v >= static_cast<float>(min) && v <= static_cast<float>(max);
    }
    return value >= min && value <= max;
}

// The Y/t plot's limits per kind, all compared in double.
ValueRange plotRangeLimits(int kind)
{
    static constexpr PerKind<ValueRange> kLimits{{
        {-1000.0, 1000.0, false},
        {-1000000.0, 1000000.0, false},
        {-10.0, 10.0, false},
    }};
    return kLimits.at(kind);
}

// The histogram's limits; only the Vector Angle limits compare as single.
ValueRange histogramRangeLimits(int kind)
{
    static constexpr PerKind<ValueRange> kLimits{{
        {0.0, 360.0, false},
        {-1000000.0, 1000000.0, false},
        {-3.1416, 3.1416, true},
    }};
    return kLimits.at(kind);
}

// Number formats per kind for the range fields; at() throws for any other kind.
QString rangeFormat(int kind)
{
    static const PerKind<QString> kFormats{
        QStringLiteral("##0.0######"),
        QStringLiteral("#######0"),
        QStringLiteral("0.0#######"),
    };
    return kFormats.at(kind);
}

// The file names are appended directly, so the folder must end with a separator, as
// defaultDisplayProperties' "/Texture/" does.
void setTextureFiles(View3DProperties& view3d, const QString& folder)
{
    view3d.TextureFileFront = folder + QStringLiteral("front.bmp");
    view3d.TextureFileBack = folder + QStringLiteral("back.bmp");
    view3d.TextureFileTop = folder + QStringLiteral("top.bmp");
    view3d.TextureFileBottom = folder + QStringLiteral("bottom.bmp");
    view3d.TextureFileRight = folder + QStringLiteral("right.bmp");
    view3d.TextureFileLeft = folder + QStringLiteral("left.bmp");
}

} // namespace zl604

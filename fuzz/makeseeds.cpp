// Writes the seed corpus and the dictionary of every fuzz target:
//   <out>/<target>/<seed>   inputs made by the program's own writers
//   <out>/<target>.dict     the captions, headers and tokens the target reads
// Usage: fuzz_makeseeds <out>
#include "fuzzsupport.h"

#include "charts/driftchartdata.h"
#include "charts/histogramchartdata.h"
#include "core/numberforms.h"
#include "firmware/firmwarefile.h"
#include "link/simulatedsettings.h"
#include "processing/capturefile.h"
#include "processing/driftmeasurement.h"
#include "processing/noisestatistics.h"
#include "properties/propertiesfile.h"
#include "properties/propertypages.h"
#include "properties/propertystore.h"
#include "settings/setupfile.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

using namespace zl604;
using namespace zl604::fuzz;

namespace zl604::fuzz {
// Defines the fail that check() calls in this tool: a failed check prints the reason and ends the
// process with status 1, so a seed that cannot be written stops the whole run with an error code
// rather than an abort.
void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_makeseeds: %s\n", what);
    std::exit(1);
}
} // namespace zl604::fuzz

namespace {

// The output folder from the command line. main sets it before any seed function runs, and every
// seed and dictionary path is built from it.
QString g_out;

// Writes one seed to <out>/<target>/<name> and creates the folder on first use. An existing file
// of that name is truncated and replaced, and a short write counts as a failure.
void seed(const char* target, const char* name, const QByteArray& bytes)
{
    const QString dir = g_out + u'/' + QLatin1String(target);
    check(QDir().mkpath(dir), "cannot create a seed folder");
    QFile file(dir + u'/' + QLatin1String(name));
    check(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), "cannot write a seed");
}

// libFuzzer's dictionary form: one quoted token a line, bytes beyond ASCII escaped.
void dictionary(const char* target, const QStringList& tokens)
{
    // Collects the whole dictionary first and writes it in one go at the end.
    QByteArray text;
    // Tokens are compared as UTF-8 bytes, so a caption that several lists share is written once,
    // and empty tokens are dropped.
    QSet<QByteArray> seen;
    for (const QString& token : tokens) {
        const QByteArray bytes = token.toUtf8();
        if (bytes.isEmpty() || seen.contains(bytes))
            continue;
        seen.insert(bytes);
        text += '"';
        for (char c : bytes) {
            const auto u = static_cast<unsigned char>(c);
            // Control bytes, DEL, bytes above ASCII, the quote and the backslash become \x plus
            // two lowercase hex digits; for example "\r\n" is written as "\x0d\x0a".
            if (u < 0x20 || u >= 0x7F || c == '"' || c == '\\')
                text += QByteArray("\\x") + QByteArray::number(u, 16).rightJustified(2, '0');
            else
                text += c;
        }
        text += "\"\n";
    }
    // The dictionary sits beside the target's seed folder, as <out>/<target>.dict.
    QFile file(g_out + u'/' + QLatin1String(target) + QStringLiteral(".dict"));
    check(file.open(QIODevice::WriteOnly) && file.write(text) == text.size(), "cannot write a dictionary");
}

// Appended to most targets' dictionaries. Among them are number forms the readers accept (sign,
// both decimal marks, E and D exponents, the &H and &O prefixes), values just past the signed 32-
// and 64-bit maxima, and exponents beyond the range of a float.
const QStringList kNumberTokens{QStringLiteral(" 0 "), QStringLiteral("-"), QStringLiteral("."),
                                QStringLiteral(","),   QStringLiteral("E+"), QStringLiteral("E-"),
                                QStringLiteral("D+"),  QStringLiteral("&H"), QStringLiteral("&O"),
                                QStringLiteral("1E+300"), QStringLiteral("-1E+300"), QStringLiteral("1E-300"),
                                QStringLiteral("9223372036854775808"), QStringLiteral("2147483648"),
                                QStringLiteral("4294967295"), QStringLiteral("65536"), QStringLiteral("16777215"),
                                QStringLiteral("\r\n")};

// Moves a few fields on different pages off their defaults: a colour, range ends with fractions
// and negatives, a zero flag and duration, a path with inner and trailing spaces, and a comment
// holding a comma. updateDerivedColours runs last so that whatever it derives follows the changed
// values.
DisplayProperties changedProperties(const DisplayProperties& defaults)
{
    DisplayProperties p = defaults;
    p.Text.ColB[1] = 0x123456;
    p.PlotYt.RangeMax[1][7][2] = 123456.5;
    p.Drift.RangeMin[0][0][0] = -0.2;
    p.Histogram.RangeAuto[2][3][1] = 0;
    p.View3D.CameraPosHor = -12.5F;
    p.View3D.LightIntensity = 9;
    p.View3D.TextureFileTop = QStringLiteral("/tmp/top face .bmp  ");
    p.Capture.Duration = 0;
    p.Capture.DelimitingChar = 3;
    p.Capture.Comment = QStringLiteral("Run 1, coil A");
    updateDerivedColours(p);
    return p;
}

// Writes two properties files, one with the defaults and one with changedProperties, and builds a
// dictionary of every item caption in file order.
void propertiesSeeds()
{
    const DisplayProperties defaults = defaultDisplayProperties(QStringLiteral("/opt/zl604"));
    int n = 0;
    for (const DisplayProperties& model : {defaults, changedProperties(defaults)}) {
        // n is 0 only on the first pass, which picks the name defaults.pro; the second pass gives
        // changed.pro.
        seed("propertiesfile", n++ == 0 ? "defaults.pro" : "changed.pro", written([&](QIODevice& d) {
                 return writePropertiesFile(d, model, kProductName, kCreated).ok();
             }));
    }
    // The pages are built over a copy of the defaults; only their captions are used.
    DisplayProperties copy = defaults;
    QStringList tokens{QString::fromLatin1(kPropertiesHeaderTag)};
    for (const PropertyPage& page : allPagesInFileOrder(copy))
        for (const PropertyItem* item : itemsInOrder(page))
            tokens << item->caption;
    dictionary("propertiesfile", tokens + kNumberTokens);
}

// Each seed is one locale byte followed by the saved values, one a line.
void configStoreSeeds()
{
    // The values in the order the loader asks for them: a store that hands out
    // its lines in turn then loads exactly these properties.
    class OrderedStore final : public SettingsStore {
    public:
        // Reads find nothing. Writes ignore the group and the key and keep only the value, in call
        // order.
        std::optional<QString> read(const QString&, const QString&) const override { return std::nullopt; }
        void write(const QString&, const QString&, const QString& value) override { lines << value; }
        QStringList lines;
    };
    const DisplayProperties defaults = defaultDisplayProperties(QStringLiteral("/opt/zl604"));
    const char* names[] = {"en_US", "de_DE", "fr_FR"};
    const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
                               QLocale(QLocale::French, QLocale::France)};
    // Locale index i becomes the first byte of its seed, so the German seed starts with byte 1 and
    // the French with byte 2.
    for (int i = 0; i < 3; ++i) {
        OrderedStore store;
        saveDisplayProperties(store, changedProperties(defaults), locales[i]);
        seed("configstore", names[i], QByteArray(1, static_cast<char>(i)) + store.lines.join(u'\n').toUtf8());
    }
    // "0,5" gives the fuzzer a decimal-comma number to match the German and French seeds.
    dictionary("configstore", kNumberTokens + QStringList{QStringLiteral("\n"), QStringLiteral("0,5")});
}

// Builds the factory set-up: each channel page gets the factory channel texts, and the generic
// page gets the factory generic record with the default information filled in.
SettingsPages factoryPages()
{
    SettingsPages pages;
    for (int c = 0; c < kSettingsChannelPages; ++c)
        pages[c] = channelSettingTexts(SimulatedSettings::factoryChannel());
    GenericSettingsRecord generic = SimulatedSettings::factoryGeneric();
    generic.Information = SimulatedSettings::defaultInformation();
    pages[kSettingsGenericPage] = genericSettingTexts(generic);
    return pages;
}

// The captions and choice texts of both page kinds, shared by the setupfile and settingsrecords
// dictionaries.
QStringList settingTokens()
{
    QStringList tokens;
    for (SettingsPageKind kind : {SettingsPageKind::Channel, SettingsPageKind::Generic})
        for (const SettingParameter* p : settingParameters(kind)) {
            tokens << p->caption;
            for (const SettingChoice& c : p->choices)
                tokens << c.text;
        }
    return tokens;
}

// Writes two set-up files that differ only in page 3. The changed page holds offsets on both sides
// of zero, fractional gains and another preamplifier gain.
void setupSeeds()
{
    SettingsPages pages = factoryPages();
    seed("setupfile", "factory.set", written([&](QIODevice& d) {
             return writeSetupFile(d, pages, kModelName, kCreated).ok();
         }));
    ChannelSettingsRecord changed = SimulatedSettings::factoryChannel();
    changed.OffsetCorrectionValue = {-250000, 0, 250000};
    changed.GainCorrectionValue = {0.5F, 1.25F, 20.0F};
    changed.PreamplifierGain = 56;
    pages[3] = channelSettingTexts(changed);
    seed("setupfile", "changed.set", written([&](QIODevice& d) {
             return writeSetupFile(d, pages, kModelName, kCreated).ok();
         }));
    // The file's header line is the model name followed by kSetupHeaderTail, so that whole string
    // goes in as one token.
    dictionary("setupfile", QStringList{kModelName + QLatin1String(kSetupHeaderTail)} + settingTokens() + kNumberTokens);
}

// The first byte chooses the form: its low bit picks text lines (0) or a raw record (1), and the
// bits above it hold the locale index. For example, locale 2 gives byte 4 for texts and byte 5 for
// the record.
void settingsRecordSeeds()
{
    for (int locale = 0; locale < 3; ++locale) {
        QStringList lines;
        for (const SettingValue& v : channelSettingTexts(SimulatedSettings::factoryChannel()))
            lines << v.text;
        seed("settingsrecords", qPrintable(QStringLiteral("texts%1").arg(locale)),
             QByteArray(1, static_cast<char>(locale << 1)) + lines.join(u'\n').toUtf8());
        const ChannelSettingsRecord c = SimulatedSettings::factoryChannel();
        // The record's in-memory bytes are copied as they are, and 64 bytes of 0x01 follow it so
        // that input remains past the record's end.
        QByteArray raw(reinterpret_cast<const char*>(&c), sizeof c);
        seed("settingsrecords", qPrintable(QStringLiteral("record%1").arg(locale)),
             QByteArray(1, static_cast<char>(locale << 1 | 1)) + raw + QByteArray(64, '\x01'));
    }
    dictionary("settingsrecords", settingTokens() + kNumberTokens);
}

// Gives each chart a different number of points per series. kind is passed on to driftChartScale
// and driftSeriesLabel, and it empties series 2 when it is 0.
DriftChartSet driftSet(int kind)
{
    DriftChartSet set;
    const DriftTimeAxis axis = driftTimeAxis(kDriftSlots, 1000);
    for (int c = 0; c < kDriftChartCount; ++c) {
        DriftChart& chart = set.charts[c];
        chart.title = QStringLiteral("Channel ") + QString::number(c + 1);
        chart.xTitle = axis.title;
        chart.yTitle = QStringLiteral("Drift");
        // Chart c takes -0.002*c and 0.001*c as its extremes, so chart 0 gets zero for both.
        const DriftScale scale = driftChartScale(-0.002 * c, 0.001 * c, kind);
        chart.top = scale.top;
        chart.bottom = scale.bottom;
        for (int t = 0; t < kDriftSeriesCount; ++t) {
            DriftChartSeries& s = chart.series[t];
            s.label = driftSeriesLabel(kind, t);
            // Series 0, 1 and 2 get pure red, green and blue; any further series stays black.
            s.red = 255 * (t == 0);
            s.green = 255 * (t == 1);
            s.blue = 255 * (t == 2);
            s.visible = t != 1;
            // Series 2 of kind 0 has no points. Otherwise charts with c % 3 == 0 fill every slot
            // and the others hold c points: chart 1 holds one point, chart 2 two, chart 3 all of
            // them.
            const int points = t == 2 && kind == 0 ? 0 : (c % 3 == 0 ? kDriftSlots : c);
            // Values grow by 0.0001 per point from p = 30, so earlier points are negative, and
            // each series' step is scaled by t + 1. The labels use the C locale.
            for (int p = 0; p < points; ++p)
                s.points.push_back({0.0001 * (p - 30) * (t + 1),
                                    forms::formatMask(p / axis.divisor, axis.labelMask, QLocale::c())});
        }
    }
    return set;
}

void driftSeeds()
{
    for (int kind = 0; kind < 3; ++kind)
        seed("driftchartfile", qPrintable(QStringLiteral("kind%1.dri").arg(kind)), written([&](QIODevice& d) {
                 return writeDriftChartFile(d, driftSet(kind), kProductName, kCreated).ok();
             }));
    // The column captions, the quoted separator and both axis titles the reader matches.
    QStringList tokens{QString::fromLatin1(kDriftChartHeaderTag), QStringLiteral("Col R"), QStringLiteral("Col G"),
                       QStringLiteral("Col B"), QStringLiteral("Visual Series"), QStringLiteral("Datapoints"),
                       QStringLiteral("\",\""), QStringLiteral("Time (Seconds)"), QStringLiteral("Time (Minutes)")};
    for (int kind = 0; kind < 3; ++kind)
        for (int t = 0; t < kDriftSeriesCount; ++t)
            tokens << driftSeriesLabel(kind, t);
    dictionary("driftchartfile", tokens + kNumberTokens);
}

// Builds one histogram file for each kind, from fixed samples per trace.
void histogramSeeds()
{
    for (int kind = 0; kind < 3; ++kind) {
        std::array<NoiseHistogram, kTraceCount> histograms;
        for (int t = 0; t < kTraceCount; ++t) {
            std::vector<qint32> samples;
            // Each trace gets 40 samples around 1000*kind, with a spread that widens per trace:
            // trace 0 runs from -4 to 0, and trace 1 from -4 to 3.
            for (int i = 0; i < 40; ++i)
                samples.push_back(1000 * kind + (i * 7 + t) % (5 + 3 * t) - 4);
            std::sort(samples.begin(), samples.end());
            histograms[t] = buildNoiseHistogram(samples);
            // Marked valid once it is built, so every trace shows up in the charts.
            histograms[t].HistogramValid = true;
        }
        const HistogramBuild build = buildHistogramCharts(histograms, kind, 40);
        seed("histogramchartfile", qPrintable(QStringLiteral("kind%1.his").arg(kind)), written([&](QIODevice& d) {
                 return writeHistogramChartFile(d, build.set, kProductName, kCreated).ok();
             }));
    }
    QStringList tokens{QString::fromLatin1(kHistogramChartHeaderTag), QStringLiteral("Data Mode"),
                       QStringLiteral("Visual Tabs"), QStringLiteral("\",\"")};
    for (const QString& caption : histogramStatCaptions())
        tokens << caption;
    for (int kind = 0; kind < 3; ++kind)
        for (int t = 0; t < kTraceCount; ++t)
            tokens << histogramTabCaption(kind, t);
    dictionary("histogramchartfile", tokens + kNumberTokens);
}

// Every firmware seed starts with its kind byte, 0 to 3, taken from the loop index.
void firmwareSeeds()
{
    // Small files of every kind: data records across an upper-address change
    // and the end record. They pass the check (the FPGA one fails on its
    // extent, which is checked last).
    for (int kind = 0; kind < 4; ++kind) {
        QByteArray file(1, static_cast<char>(kind));
        file += hexLine(4, 0, QByteArray::fromHex("0000"));
        // The 16-bit cast wraps the addresses: records 0 to 3 land at 0xFF80 to 0xFFE0, record 4
        // at 0x0000 and record 5, which is 9 bytes long, at 0x0020.
        for (int r = 0; r < 6; ++r)
            file += hexLine(0, static_cast<quint16>(0xFF80 + 32 * r), QByteArray(r == 5 ? 9 : 32, static_cast<char>(r)));
        // Extended linear address 0001, so the next eight bytes land at 0x10100.
        file += hexLine(4, 0, QByteArray::fromHex("0001"));
        file += hexLine(0, 0x0100, QByteArray::fromHex("0102030405060708"));
        file += hexLine(1, 0, {});
        seed("firmwarefile", qPrintable(QStringLiteral("kind%1.hex").arg(kind)), file);
    }
    // Tokens of the Intel HEX form: the start colon, the end-of-file record, the start of an
    // extended linear address record and the record types.
    dictionary("firmwarefile", {QStringLiteral(":"), QStringLiteral(":00000001FF"), QStringLiteral(":02000004"),
                                QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("04"),
                                QStringLiteral("FF"), QStringLiteral("\r\n")});
}

void uploadSeeds()
{
    for (int kind = 0; kind < 4; ++kind) {
        // Sixty-four zero bytes after the kind: zero never counts as a fault for a start or a
        // write, and as a read's control byte it asks for the right answer.
        seed("uploadanswers", qPrintable(QStringLiteral("right%1").arg(kind)),
             QByteArray(1, static_cast<char>(kind)) + QByteArray(64, '\0'));
        QByteArray refused(1, static_cast<char>(kind));
        // Zero bytes first, then 0x01 and 0x03. If 0x01 reaches a read as its control byte, it
        // asks for an answer whose status is the next byte, 3, which the scripted side counts as a
        // fault.
        refused += QByteArray(5, '\0') + QByteArray("\x01\x03", 2) + QByteArray(8, '\0');
        seed("uploadanswers", qPrintable(QStringLiteral("refused%1").arg(kind)), refused);
    }
}

void lineSeeds()
{
    const DisplayProperties defaults = defaultDisplayProperties(QStringLiteral("/opt/zl604"));
    // The first 4000 bytes of a real properties file.
    seed("linereader", "properties", written([&](QIODevice& d) {
             return writePropertiesFile(d, defaults, kProductName, kCreated).ok();
         }).left(4000));
    // Mixes CRLF, LF and lone CR endings with an empty line, and ends with bytes above ASCII and
    // no line end.
    seed("linereader", "mixed", QByteArray("one\r\ntwo\nthree\rfour\r\n\r\n\xC3\xA4\xB0 five"));
}

void numberSeeds()
{
    // Each text is seeded four times, once per locale byte 0 to 3, which gives 56 seeds named n0
    // to n55.
    const char* texts[] = {" 5 ", "-.2 Background Color", "1E+300", "&HFFFF", "&O777", "1,234.5", "1.234,5",
                           "  -1.5D-3", "3.1415927", "12345678901234567890", "0,5", " 16777215 ", "2.5", "-2.5"};
    int n = 0;
    for (const char* text : texts)
        for (int locale = 0; locale < 4; ++locale)
            seed("numbers", qPrintable(QStringLiteral("n%1").arg(n++)), QByteArray(1, static_cast<char>(locale)) + text);
    dictionary("numbers", kNumberTokens);
}

// Records with what the reader has to tell apart: signs, fractions, exponents,
// the ends of the integer ranges, subnormals and the non-finite singles.
MeasurementRecord captureRecord(int i)
{
    // Eleven singles, among them both zeros, a subnormal, the largest float, NaN and both
    // infinities.
    const float singles[] = {0.0F, -0.0F, 181.0F, -1.5707963F, 1.5e-5F, 2.5e7F, 1.0e-40F,
                             std::numeric_limits<float>::max(), std::numeric_limits<float>::quiet_NaN(),
                             -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    constexpr int kSingles = static_cast<int>(std::size(singles));
    MeasurementRecord r;
    r.Channel = static_cast<qint16>(i % kChannelCount);
    r.AngularDataA = singles[i % kSingles];
    r.AngularDataB = 0.123457F * static_cast<float>(i);
    // VectorLengthX takes the qint32 minimum whenever i is a multiple of 3, and VectorLengthY the
    // maximum whenever i is a multiple of 4.
    r.VectorLengthX = i % 3 == 0 ? std::numeric_limits<qint32>::min() : -152 * i;
    r.VectorLengthY = i % 4 == 0 ? std::numeric_limits<qint32>::max() : 882 + i;
    r.VectorLengthZ = 301;
    // The offset of 3 gives this column a different single from AngularDataA in the same record.
    r.VectorAngleX = singles[(i + 3) % kSingles];
    r.VectorAngleY = 3.14159265F / static_cast<float>(i + 1);
    r.VectorAngleZ = -0.001F * static_cast<float>(i);
    r.SystemError = static_cast<qint16>(i % 5 == 0 ? std::numeric_limits<qint16>::min() : i % 2);
    // For i = 7 this is 2147483647, and for i = 8 it wraps to -2147483648.
    r.PacketNumber = static_cast<qint32>(2147483640U + static_cast<quint32>(i));  // runs over into negative numbers
    r.TimeStamp = 85899000 + 200 * i;
    return r;
}

void captureSeeds()
{
    // Every delimiter and line end, column subsets from none to all, in a
    // decimal point and a decimal comma locale (not with a comma delimiter,
    // which the reader refuses as ambiguous).
    struct Layout {
        qint16 delimiter, eol;
        bool ad, vl, va, se, pn, ts;
    };
    // Six layouts pair each delimiter value with different line ends and column subsets; layout 3
    // captures no column.
    const Layout layouts[] = {{0, 2, true, true, true, true, true, true}, {1, 1, true, false, true, false, true, false},
                              {2, 0, false, true, false, true, false, true}, {3, 2, false, false, false, false, false, false},
                              {3, 1, false, false, true, false, false, true}, {0, 0, true, false, false, false, false, false}};
    const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)};
    int n = 0;
    for (const Layout& l : layouts)
        for (int locale = 0; locale < 2; ++locale) {
            // Only the German pairing is skipped, and only for delimiter 2 with an angle column. n
            // counts the seeds actually written, so the names stay consecutive.
            if (locale == 1 && l.delimiter == 2 && (l.ad || l.va))
                continue;
            CaptureProperties p;
            // Every third seed has no comment; the others hold a degree sign, a comma and a
            // semicolon.
            p.Comment = n % 3 == 0 ? QString() : QStringLiteral("Coil B, 20 \u00B0C; run %1").arg(n);
            p.DelimitingChar = l.delimiter;
            p.EolChar = l.eol;
            // The capture flags run the other way from Layout: a true field becomes 0 and a false
            // one becomes 1.
            p.CaptureAD = l.ad ? 0 : 1;
            p.CaptureVL = l.vl ? 0 : 1;
            p.CaptureVA = l.va ? 0 : 1;
            p.CaptureSE = l.se ? 0 : 1;
            p.CapturePN = l.pn ? 0 : 1;
            p.CaptureTS = l.ts ? 0 : 1;
            const CaptureSettings settings = captureSettingsFrom(p);
            seed("capturefile", qPrintable(QStringLiteral("layout%1.dat").arg(n++)), written([&](QIODevice& d) {
                     // Header first, then twelve records. The seed is written only if flush
                     // reports success.
                     CaptureWriter writer(d, settings, locales[locale]);
                     writer.writeHeader(kProductName, kCreated);
                     for (int i = 0; i < 12; ++i)
                         writer.captureRecord(captureRecord(i));
                     return writer.flush();
                 }));
        }
    QStringList tokens{QStringLiteral(" Capture Data File, created at:"), QStringLiteral("Comment: "),
                       QStringLiteral("CH"), QStringLiteral("\t"), QStringLiteral(";"), QStringLiteral(" "),
                       QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("NaN"), QStringLiteral("Inf"),
                       QStringLiteral("-Inf"), QStringLiteral("E+38"), QStringLiteral("E-45"),
                       QStringLiteral("3.402823E+38"), QStringLiteral("-2147483648"), QStringLiteral("-32768")};
    // The column captions of every record field.
    for (const char* column : {"AD_A", "AD_B", "VL_X", "VL_Y", "VL_Z", "VA_X", "VA_Y", "VA_Z", "SE", "PN", "TS"})
        tokens << QLatin1String(column);
    dictionary("capturefile", tokens + kNumberTokens);
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the output folder; anything else ends with status 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // The same default locale the fuzz targets fix, so seeds written in the default locale come
    // out the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    g_out = QString::fromLocal8Bit(argv[1]);
    propertiesSeeds();
    configStoreSeeds();
    setupSeeds();
    settingsRecordSeeds();
    driftSeeds();
    histogramSeeds();
    firmwareSeeds();
    uploadSeeds();
    lineSeeds();
    numberSeeds();
    captureSeeds();
    return 0;
}

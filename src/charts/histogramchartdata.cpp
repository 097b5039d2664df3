/*
 * Turns noise histograms into histogram chart sets, gives the read-out of a single bar, and reads
 * and writes the .his chart file. buildHistogramCharts makes one tab per valid trace. Each tab
 * holds ten statistics texts, four titles, a Y maximum rounded up to a multiple of 5, and one
 * point for every integer value from the first bin to the last, with 0 hits where no bin exists.
 * The file is plain text: a header, a created line, a blank line, Data Mode, Visual Tabs, then for
 * each tab its statistics lines, title lines, Y maximum, row count and quoted label/value pairs.
 * Reading fills a staging set that reaches the caller only on complete success; every failure
 * carries an error kind and a line, which histogramChartFileMessage turns into text.
 */
#include "charts/histogramchartdata.h"

#include "charts/chartfiletext.h"
#include "core/numberforms.h"
#include "properties/displayproperties.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace zl604 {

namespace {

using charts::kCrLf;

// A kind below 0 becomes 0, and any kind past the last becomes the last.
int kindIndex(int kind) { return std::clamp(kind, 0, kDataKinds - 1); }

// The figures' number forms of the noise-analysis grid, per kind.
constexpr std::array<QStringView, kDataKinds> kFigureMask{u"0.000°", u"0", u"0.0000"};

// histogramDataMode looks for these texts inside tab captions, so each must stay a part of the
// captions that histogramTabCaption builds.
const std::array<QString, kDataKinds> kModeCaptions{QStringLiteral("Angular Data"), QStringLiteral("Vector Length"),
                                                    QStringLiteral("Vector Angle")};

// More tabs than a file announces here cannot be one of ours (a set has one
// tab per trace); more rows than a drawable span neither.
constexpr qint64 kMaxTabs = 1000;
// Ten times the number of rows a chart can draw.
constexpr qint64 kMaxRows = 10 * kMaxHistogramPoints;
// A histogram counts its readings in 32 bits.
constexpr double kMaxReadings = 2147483647.0;

// An unknown mode, such as the -1 of a set whose captions match no mode, divides by 1, so the
// read-out shows the label's raw value.
double scaleOfMode(int dataMode) { return dataMode >= 0 && dataMode < kDataKinds ? noiseScale(dataMode) : 1.0; }

QString smallOrLarge(double value, QStringView small, QStringView large, const QLocale& locale)
{
    // Values above 1 take the large mask; 1 and anything below it, negatives included, take the
    // small one.
    return forms::formatMask(value, value > 1.0 ? large : small, locale);
}

HistogramChartFileResult failure(HistogramChartFileError error, int line = 0, int number = 0, QString detail = {})
{
    return HistogramChartFileResult{error, line, number, std::move(detail)};
}

// A count the file gives for tabs or rows: a non-negative whole number.
std::optional<qint64> wholeCount(const QString& text, qint64 limit)
{
    // For example, "12" passes, while "12.5", "-1" and any value above the limit are refused.
    const std::optional<double> v = charts::readValue(text.trimmed());
    if (!v || *v < 0 || *v > static_cast<double>(limit) || *v != std::floor(*v))
        return std::nullopt;
    return static_cast<qint64>(*v);
}

// The number of readings of a row: empty (no readings) or a number from 0 to
// the largest count a histogram holds.
bool isReadingCount(const QString& text)
{
    // An empty text means no readings. A fraction within range passes, since only the bounds are
    // checked.
    if (text.trimmed().isEmpty())
        return true;
    const std::optional<double> v = charts::readValue(text);
    return v && *v >= 0.0 && *v <= kMaxReadings;
}

int fileErrorOf(const QIODevice& device)
{
    // A device that is not a file reports error number 0.
    if (const auto* file = qobject_cast<const QFileDevice*>(&device))
        return static_cast<int>(file->error());
    return 0;
}

} // namespace

const HistogramStatTexts& histogramStatCaptions()
{
    static const HistogramStatTexts captions{
        QStringLiteral("Number of Readings"), QStringLiteral("Mean Value"),     QStringLiteral("Minimum Value"),
        QStringLiteral("Maximum Value"),      QStringLiteral("Normalized Value"), QStringLiteral("Neg Peak Noise"),
        QStringLiteral("Pos Peak Noise"),     QStringLiteral("Peak to Peak Noise"), QStringLiteral("RMS Noise"),
        QStringLiteral("Variance"),
    };
    return captions;
}

int histogramDataMode(const HistogramChartSet& set)
{
    // Tabs are scanned in order, and within each tab mode 0 is tried first; the first caption
    // containing a mode caption decides. No tabs, or no match, gives -1.
    for (const HistogramTab& tab : set.tabs)
        for (int mode = 0; mode < kDataKinds; ++mode)
            if (tab.caption.contains(kModeCaptions[mode]))
                return mode;
    return -1;
}

QString histogramTabCaption(int kind, int trace)
{
    const int k = kindIndex(kind);
    // For kind 0, trace 0 is the horizontal tab and every other trace is the vertical one.
    if (k == 0)
        return trace == 0 ? QStringLiteral("Angular Data (Horizontal)") : QStringLiteral("Angular Data (Vertical)");
    return kModeCaptions[k] + u' ' + traceLetter(k, trace);
}

double histogramYMax(qint64 maxHits)
{
    // Rounds up to a multiple of 5: 17 gives 20, 20 stays 20, and 0 stays 0.
    const qint64 rest = maxHits % 5;
    return static_cast<double>(rest == 0 ? maxHits : maxHits + 5 - rest);
}

double autoHistogramYMax(const HistogramTab& tab)
{
    // Unreadable values count as 0. The largest value is capped at kMaxReadings before ceil, so
    // the cast to qint64 holds it. For example, 17.2 becomes 18 and then 20, and an all-empty tab
    // gives the floor of 5.
    double largest = 0.0;
    for (const HistogramPoint& p : tab.points)
        largest = std::max(largest, charts::readValue(p.value).value_or(0.0));
    // Held to what a count can be before it becomes an integer.
    return std::max(5.0, histogramYMax(static_cast<qint64>(std::ceil(std::min(largest, kMaxReadings)))));
}

QString unableToDrawChartText(const QString& tabCaption)
{
    return QStringLiteral("Unable to draw chart:") + kCrLf + tabCaption + kCrLf + kCrLf
           + QStringLiteral("Too many points in Histogram.");
}

HistogramBuild buildHistogramCharts(const std::array<NoiseHistogram, kTraceCount>& histograms, int kind, int readings,
                                    const QLocale& locale)
{
    const int k = kindIndex(kind);
    const double scale = noiseScale(k);
    HistogramBuild build;
    build.set.dataMode = k;
    // A trace whose histogram is invalid, or whose figures or texts cannot be made, gets no tab at
    // all, so a tab's index need not equal its trace.
    for (int t = 0; t < visibleTraces(k); ++t) {
        const NoiseHistogram& h = histograms[t];
        if (!h.HistogramValid)
            continue;
        const std::optional<NoiseFigures> f = noiseFigures(h, k);
        const std::optional<NoiseInfoTexts> info = noiseInfoTexts(h, k, t, locale);
        if (!f || !info)
            continue;

        HistogramTab tab;
        tab.caption = histogramTabCaption(k, t);
        tab.title = QStringLiteral("Noise Distribution, based on ") + forms::plainNumber(readings) +
                    QStringLiteral(" Readings");
        tab.xTitle = tab.caption + QStringLiteral(", normalized to ") + forms::formatMask(scale, u"0", locale);
        tab.yTitle = QStringLiteral("Number of Readings");
        tab.yMax = histogramYMax(h.MaxHits);

        // The mode bin's index is clamped into the bins, and its value is divided by the kind's
        // scale to give the normalized value.
        const double modeValue = static_cast<double>(h.BinValue[std::clamp(h.ModeBin, 0, h.BinCount - 1)]) / scale;
        // This order must match histogramStatCaptions row by row, since the file writes each
        // figure beside the caption at the same index. A missing variance is shown as "#Div/0!".
        tab.stats = {
            forms::formatMask(static_cast<double>(f->readings), u"###,###,##0", locale),
            (*info)[1],
            (*info)[2],
            (*info)[3],
            forms::formatMask(modeValue, kFigureMask[k], locale),
            (*info)[4],
            (*info)[5],
            (*info)[6],
            (*info)[7],
            f->variance ? smallOrLarge(*f->variance, u"0.000000", u"0.000", locale) : QStringLiteral("#Div/0!"),
        };

        // 64 bits: the two ends of a 32-bit span can lie further apart than 32 bits hold.
        const qint64 first = h.BinValue.front();
        const qint64 last = h.BinValue[h.BinCount - 1];
        // A span too wide to draw keeps its tab and statistics but has no points and gets the
        // empty-chart title; its message goes into build.messages.
        if (last - first + 1 > kMaxHistogramPoints) {
            tab.title = QStringLiteral("Empty Chart (too many points in Histogram)");
            build.messages << unableToDrawChartText(tab.caption);
        } else {
            tab.points.reserve(static_cast<std::size_t>(last - first + 1));
            int bin = 0;
            // The bin index advances only when its value is reached, so the values between bins
            // get 0 hits: bins 3 and 5 with 2 and 4 hits give rows 3:2, 4:0 and 5:4.
            for (qint64 v = first; v <= last; ++v) {
                qint32 hits = 0;
                if (bin < h.BinCount && h.BinValue[bin] == v)
                    hits = h.BinHits[bin++];
                tab.points.push_back({forms::formatMask(static_cast<double>(v), u"0", locale),
                                      forms::formatMask(hits, u"0", locale)});
            }
        }
        build.set.tabs.push_back(std::move(tab));
    }
    return build;
}

QString histogramReadOut(const HistogramTab& tab, int row, int dataMode, const QLocale& locale)
{
    // An out-of-range row gives an empty text, which showBar ignores.
    if (row < 0 || row >= static_cast<int>(tab.points.size()))
        return {};
    const HistogramPoint& p = tab.points[row];
    const double count = charts::readValue(p.value, locale).value_or(0.0);
    // A label that is not a whole number falls back to the number at its start; the result is
    // divided by the set's mode scale.
    const double value = charts::readValue(p.label, locale).value_or(forms::numericStart(p.label)) /
                         scaleOfMode(dataMode);
    // Values smaller than 1 in magnitude get up to six decimals; larger ones get grouping and up
    // to three.
    const QStringView mask = std::abs(value) < 1.0 ? QStringView(u"#0.0#####") : QStringView(u"###,###,##0.0##");
    return QStringLiteral("Number of Readings: ") + forms::formatMask(count, u"###,###,##0", locale) + u'\n' +
           QStringLiteral("Value: ") + forms::formatMask(value, mask, locale);
}

// ---- file ------------------------------------------------------------------------

HistogramChartFileResult writeHistogramChartFile(QIODevice& device, const HistogramChartSet& set,
                                                 const QString& productName, const QDateTime& created,
                                                 const QLocale& locale)
{
    const HistogramStatTexts& captions = histogramStatCaptions();
    QString text;
    text += productName + QLatin1String(kHistogramChartHeaderTag) + kCrLf;
    text += charts::createdLine(created, locale) + kCrLf;
    text += kCrLf;
    // The mode written is the one read from the captions, not set.dataMode.
    text += charts::printedNumber(histogramDataMode(set)) + QStringLiteral("Data Mode") + kCrLf;
    text += charts::printedNumber(static_cast<double>(set.tabs.size())) + QStringLiteral("Visual Tabs") + kCrLf;
    for (const HistogramTab& tab : set.tabs) {
        for (int r = 0; r < kHistogramStatRows; ++r)
            text += tab.stats[r] + captions[r] + kCrLf;
        text += tab.caption + kCrLf;
        text += tab.title + kCrLf;
        text += tab.xTitle + kCrLf;
        text += tab.yTitle + kCrLf;
        text += charts::printedNumber(tab.yMax) + kCrLf;
        // The row count comes before the pairs so that the reader knows how many lines to take.
        text += charts::printedNumber(static_cast<double>(tab.points.size())) + kCrLf;
        for (const HistogramPoint& p : tab.points)
            text += charts::quotedPair(p.label, p.value) + kCrLf;
    }
    if (const std::optional<QString> error = charts::writeText(device, text))
        return failure(HistogramChartFileError::WriteFailed, 0, fileErrorOf(device), *error);
    return {};
}

HistogramChartFileResult saveHistogramChartFile(const QString& fileName, const HistogramChartSet& set,
                                                const QString& productName, const QDateTime& created,
                                                const QLocale& locale)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit; a failed write
    // is cancelled, leaving any existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return failure(HistogramChartFileError::WriteFailed, 0, file.error(), file.errorString());
    HistogramChartFileResult result = writeHistogramChartFile(file, set, productName, created, locale);
    if (!result.ok()) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        return failure(HistogramChartFileError::WriteFailed, 0, file.error(), file.errorString());
    return {};
}

HistogramChartFileResult readHistogramChartFile(QIODevice& device, HistogramChartSet& set)
{
    if (!device.isReadable())
        return failure(HistogramChartFileError::ReadFailed, 0, fileErrorOf(device), device.errorString());

    charts::LineReader reader(device);
    QString line;
    // A truncated file reports the line after the last one read; the other errors report the line
    // just read.
    auto truncated = [&] { return failure(HistogramChartFileError::Truncated, reader.number() + 1); };
    auto unexpected = [&] { return failure(HistogramChartFileError::UnexpectedCaption, reader.number()); };
    auto invalid = [&] { return failure(HistogramChartFileError::InvalidData, reader.number()); };

    // The first line only has to contain the tag; the created line and the blank line after it are
    // skipped unchecked.
    if (!reader.next(line) || !line.contains(QLatin1String(kHistogramChartHeaderTag)))
        return failure(HistogramChartFileError::BadHeader, 1);
    for (int skip = 0; skip < 2; ++skip)
        if (!reader.next(line))
            return truncated();

    HistogramChartSet staging;
    if (!reader.next(line))
        return truncated();
    if (!line.contains(QLatin1String("Data Mode")))
        return unexpected();
    // The mode is taken from the number at the start of the line and is not range-checked here.
    staging.dataMode = forms::roundToInt32(forms::numericStart(line));
    if (!reader.next(line))
        return truncated();
    if (!line.contains(QLatin1String("Visual Tabs")))
        return unexpected();
    const double tabCount = forms::numericStart(line);
    // The tab count must be a whole number from 0 to kMaxTabs.
    if (tabCount < 0 || tabCount > kMaxTabs || tabCount != std::floor(tabCount))
        return invalid();

    const HistogramStatTexts& captions = histogramStatCaptions();
    for (qint64 i = 0; i < static_cast<qint64>(tabCount); ++i) {
        HistogramTab tab;
        for (int r = 0; r < kHistogramStatRows; ++r) {
            if (!reader.next(line))
                return truncated();
            // Each statistics line must contain its caption, in caption order; the text before the
            // caption is the figure.
            const qsizetype at = line.indexOf(captions[r]);
            if (at < 0)
                return unexpected();
            tab.stats[r] = line.left(at);
        }
        // The four title lines are taken as they stand, in file order.
        std::array<QString*, 4> texts{&tab.caption, &tab.title, &tab.xTitle, &tab.yTitle};
        for (QString* text : texts)
            if (!reader.next(*text))
                return truncated();
        if (!reader.next(line))
            return truncated();
        // Any readable number is accepted as the maximum.
        const std::optional<double> yMax = charts::readValue(line.trimmed());
        if (!yMax)
            return invalid();
        tab.yMax = *yMax;
        if (!reader.next(line))
            return truncated();
        const std::optional<qint64> rows = wholeCount(line, kMaxRows);
        if (!rows)
            return invalid();
        // The reservation is capped at the drawable number of rows, so a large announced count
        // reserves no more than that before its lines are seen.
        tab.points.reserve(static_cast<std::size_t>(std::min<qint64>(*rows, kMaxHistogramPoints)));
        for (qint64 p = 0; p < *rows; ++p) {
            if (!reader.next(line))
                return truncated();
            const auto fields = charts::splitPair(line);
            if (!fields || !isReadingCount(fields->second))
                return invalid();
            tab.points.push_back({fields->first, fields->second});
        }
        staging.tabs.push_back(std::move(tab));
    }
    // The caller's set is replaced only after every tab has been read.
    set = std::move(staging);
    return {};
}

HistogramChartFileResult loadHistogramChartFile(const QString& fileName, HistogramChartSet& set)
{
    // A missing file gets its own message, checked before any open is tried.
    if (!QFileInfo::exists(fileName))
        return failure(HistogramChartFileError::Missing);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failure(HistogramChartFileError::ReadFailed, 0, file.error(), file.errorString());
    HistogramChartSet staging;
    HistogramChartFileResult result = readHistogramChartFile(file, staging);
    // A device error reported after reading turns an otherwise successful read into ReadFailed,
    // and the set is left alone.
    if (result.ok() && file.error() != QFileDevice::NoError)
        return failure(HistogramChartFileError::ReadFailed, 0, file.error(), file.errorString());
    if (result.ok())
        set = std::move(staging);
    return result;
}

HistogramChartFileMessage histogramChartFileMessage(const HistogramChartFileResult& result, const QString& fileName)
{
    const QString notValid = QStringLiteral("The selected Histogram Chart File is not valid:");
    const QString errorNotValid = QStringLiteral("An error occured. The Histogram Chart File is not valid:");
    // Every error yields a message with the warning flag; None falls through to an empty message.
    switch (result.error) {
    case HistogramChartFileError::None:
        break;
    case HistogramChartFileError::Missing:
        return {charts::fileMessage(QStringLiteral("The selected Histogram Chart File does not exist:"), fileName,
                                    QStringLiteral("Please select an existing file.")),
                true};
    case HistogramChartFileError::BadHeader:
        return {charts::fileMessage(notValid, fileName, QStringLiteral("Invalid header.")), true};
    case HistogramChartFileError::UnexpectedCaption:
        return {charts::fileMessage(errorNotValid, fileName, QStringLiteral("Unexpected item caption.")), true};
    case HistogramChartFileError::InvalidData:
        return {charts::fileMessage(notValid, fileName, QStringLiteral("Invalid data.")), true};
    case HistogramChartFileError::Truncated:
        return {charts::fileMessage(errorNotValid, fileName, QStringLiteral("Unexpected end of file.")), true};
    case HistogramChartFileError::ReadFailed:
    case HistogramChartFileError::WriteFailed:
        // Read and write failures show the device's error number and its description rather than
        // the file name.
        return {QStringLiteral("An error occured.") + kCrLf + QStringLiteral("Error number:")
                    + forms::plainNumber(result.errorNumber) + kCrLf + QStringLiteral("Error description: '")
                    + result.detail + u'\'',
                true};
    }
    return {};
}

bool isValidHistogramChartFileName(const QString& fileName)
{
    return charts::hasChartSuffix(fileName, QLatin1String(kHistogramChartSuffix));
}

QString invalidHistogramChartFileNameText(const QString& fileName)
{
    return charts::fileMessage(QStringLiteral("No or invalid Histogram Chart File selected:"), fileName,
                               QStringLiteral("Please select a valid filename with the suffix '.his'."));
}

QString histogramChartOverwriteQuestion(const QString& fileName)
{
    return charts::fileMessage(QStringLiteral("The selected Histogram Chart File already exists:"), fileName,
                               QStringLiteral("Do you want to overwrite the file?"));
}

} // namespace zl604

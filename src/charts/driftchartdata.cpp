/*
 * Turns a drift measurement into eight line charts and moves that chart set to and from the .dri
 * text file. buildDriftCharts labels each closed slot with its time from driftTimeAxis and puts
 * each visible trace's drift against slot 0 into the Channel's chart. driftChartScale then sizes
 * the value scale. writeDriftChartFile lays the set out as a header, then seven head lines per
 * chart and a six-line block per series followed by its data lines. readDriftChartFile expects
 * exactly that order, and any failure becomes a DriftChartFileResult that driftChartFileMessage
 * turns into text.
 */
#include "charts/driftchartdata.h"

#include "charts/chartfiletext.h"
#include "core/numberforms.h"
#include "processing/driftmeasurement.h"
#include "properties/displayproperties.h"
#include "views/plotmenu.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zl604 {

namespace {

using charts::kCrLf;

// A Datapoints line asking for more points than this cannot be one of ours
// (a measurement has 61 slots); reading it would only exhaust memory.
constexpr qint64 kMaxPoints = 1'000'000;

// Indexed through kindIndex; these names form the chart titles and the Vector series labels.
const std::array<QString, kDataKinds> kKindNames{QStringLiteral("Angular Data"), QStringLiteral("Vector Length"),
                                                 QStringLiteral("Vector Angle")};

// An out-of-range kind is treated as the nearest end of kKindNames' index range rather than
// reading past the array, in every function here that takes a kind.
int kindIndex(int kind) { return std::clamp(kind, 0, kDataKinds - 1); }

// The drift as the chart takes it: the single-precision difference with the
// seven digits it has, so the file does not show digits the measurement never had.
double chartValue(float drift)
{
    // Going through the shortest text of the single and reading it back drops the binary tail a
    // float gains when widened: 0.1f is 0.100000001490116... as a double but comes back as 0.1.
    return forms::numericStart(forms::singleText(drift, QLocale::c()));
}

// A value of 15 significant digits: steps like 3 × 0.0002 come out as 0.0006.
double tidy(double value)
{
    return forms::numericStart(forms::doubleText(value, QLocale::c()));
}

// A colour component of the file: a number that rounds to 0..255.
std::optional<int> colourComponent(double value)
{
    // Written as a negated range test so that NaN, for which every comparison is false, is refused
    // too; the open bounds keep the rounded result within 0..255.
    if (!(value > -0.5 && value < 255.5))
        return std::nullopt;
    return forms::roundToInt32(value);
}

// A plot value kept in single precision: a finite number a single holds.
std::optional<float> singleValue(double value)
{
    // NaN, both infinities and finite values too large for a float all fail this test, so the cast
    // below cannot overflow.
    if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max())))
        return std::nullopt;
    return static_cast<float>(value);
}

DriftChartFileResult failure(DriftChartFileError error, int line = 0, QString detail = {})
{
    return DriftChartFileResult{error, line, std::move(detail)};
}

} // namespace

bool DriftChart::isAngularData() const
{
    // Decided from the series labels alone, so a chart read from a file counts as Angular Data
    // whenever any label holds either word.
    return std::any_of(series.begin(), series.end(), [](const DriftChartSeries& s) {
        return s.label.contains(QLatin1String("Horizontal")) || s.label.contains(QLatin1String("Vertical"));
    });
}

QString DriftChart::unit() const { return isAngularData() ? QStringLiteral("°") : QString(); }

QString driftSeriesLabel(int kind, int trace)
{
    const int k = kindIndex(kind);
    // Traces at or beyond the kind's visible count get an empty label.
    if (trace < 0 || trace >= visibleTraces(k))
        return {};
    if (k == 0)
        return trace == 0 ? QStringLiteral("Angular Data (Horizontal)") : QStringLiteral("Angular Data (Vertical)");
    return kKindNames[k] + u' ' + traceLetter(k, trace);
}

DriftTimeAxis driftTimeAxis(int slotCount, qint32 intervalMs)
{
    // The product is formed in double, so it cannot overflow qint32. For example, 61 slots of 1000
    // ms give 61 s, which is past 60, so the axis reads minutes with divisor 60 and the mask
    // "0.0#".
    const double total = static_cast<double>(slotCount) * intervalMs / 1000.0;
    DriftTimeAxis axis;
    if (total <= 60.0) {
        axis.title = QStringLiteral("Time (Seconds)");
        axis.divisor = 1.0;
    } else {
        axis.title = QStringLiteral("Time (Minutes)");
        axis.divisor = 60.0;
    }
    // The decimals follow the length of the whole measurement in seconds.
    if (total >= 1000.0)
        axis.labelMask = QStringLiteral("0");
    else if (total >= 100.0)
        axis.labelMask = QStringLiteral("0.0");
    else if (total >= 10.0)
        axis.labelMask = QStringLiteral("0.0#");
    else
        axis.labelMask = QStringLiteral("0.0##");
    return axis;
}

DriftScale driftChartScale(double lo, double hi, int kind)
{
    // Flat, reversed or non-finite bounds fall back to the drift plot's default range for the
    // kind. This includes the infinities buildDriftCharts passes when no point was finite.
    if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi)) {
        const PlotRange range = plotDefaultRange(PlotView::Drift, kind);
        return {chartValue(range.min), chartValue(range.max)};
    }
    // Aims at about five divisions rounded up to 1, 2, 5 or 10 times a power of ten. For example,
    // lo -0.0013 and hi 0.0021 give raw 0.00068, magnitude 0.0001, norm 6.8 and step 0.001, so the
    // scale runs from -0.002 to 0.003.
    const double raw = (hi - lo) / 5.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / magnitude;
    const double step = (norm <= 1.0 ? 1.0 : norm <= 2.0 ? 2.0 : norm <= 5.0 ? 5.0 : 10.0) * magnitude;
    // A bound that lies on a step already (up to the rounding of the division)
    // stays where it is instead of moving a whole step outwards.
    constexpr double kSlack = 1e-9;
    return {tidy(std::floor(lo / step + kSlack) * step), tidy(std::ceil(hi / step - kSlack) * step)};
}

DriftChartSet buildDriftCharts(const DriftMeasurement& measurement, const DriftProperties& properties, int kind,
                               const QLocale& locale)
{
    const int k = kindIndex(kind);
    const qint32 interval = measurement.intervalMs();
    DriftChartSet set;
    for (int c = 0; c < kDriftChartCount; ++c) {
        DriftChart& chart = set.charts[c];
        // The measurement's slot index for this kind and Channel is used as the count of closed
        // slots. It is kept within kDriftSlots so the loops below stay inside the slot means.
        const int n = std::clamp(measurement.slotIndex(k, c), 0, kDriftSlots);
        const DriftTimeAxis axis = driftTimeAxis(n, interval);
        chart.title = channelPrefix(c) + QStringLiteral(": Drift of ") + kKindNames[k];
        chart.xTitle = axis.title;
        chart.yTitle = k == 0 ? QStringLiteral("Drift (°)") : QStringLiteral("Drift");

        QStringList rowLabels;
        for (int p = 0; p < n; ++p)
            rowLabels << forms::formatMask(p * (interval / 1000.0) / axis.divisor, axis.labelMask, locale);

        double lo = std::numeric_limits<double>::infinity();
        double hi = -std::numeric_limits<double>::infinity();
        for (int t = 0; t < kDriftSeriesCount; ++t) {
            DriftChartSeries& series = chart.series[t];
            const Colour colour = properties.ColTrace[k][t];
            series.label = driftSeriesLabel(k, t);
            // The colour holds red in its lowest byte, green in the next and blue in the third:
            // 0x00FF8000 gives red 0, green 128 and blue 255.
            series.red = static_cast<int>(colour & 0xFFU);
            series.green = static_cast<int>((colour / 256U) & 0xFFU);
            series.blue = static_cast<int>((colour / 65536U) & 0xFFU);
            series.visible = t < visibleTraces(k);
            // Hidden series keep the label and colour, which the file still writes, but get no
            // points.
            if (!series.visible)
                continue;
            const DriftSlotMeans& means = measurement.means(k, t, c);
            for (int p = 0; p < n; ++p) {
                // Each point is the slot mean minus slot 0's mean, so the first point is 0
                // whenever slot 0's mean is finite.
                const double value = chartValue(means[p] - means[0]);
                series.points.push_back({value, rowLabels[p]});
                // Only finite values widen the range, so a NaN slot stays in the series without
                // spoiling the scale.
                if (std::isfinite(value)) {
                    lo = std::min(lo, value);
                    hi = std::max(hi, value);
                }
            }
        }
        const DriftScale scale = driftChartScale(lo, hi, k);
        chart.bottom = scale.bottom;
        chart.top = scale.top;
    }
    return set;
}

DriftBoundEdit checkDriftBound(const DriftChart& chart, DriftBound bound, const QString& typed, const QLocale& locale)
{
    const QString header = QStringLiteral("Invalid setting for Vertical Axis.");
    // The locale's form is tried before the "." form, the reverse of readValue's order. Infinities
    // and NaN are refused as not numeric.
    std::optional<double> value = forms::parseNumber(typed, locale);
    if (!value)
        value = forms::parseNumber(typed, QLocale::c());
    if (!value || !std::isfinite(*value))
        return {std::nullopt, header + kCrLf + QStringLiteral("Please enter a numeric value.")};
    const bool top = bound == DriftBound::Top;
    // Equal bounds are refused too: the top must stay strictly above the current bottom, and the
    // bottom strictly below the current top.
    if (top ? *value <= chart.bottom : *value >= chart.top) {
        const QString condition =
            top ? QStringLiteral("Y-Axis Top > Y-Axis Bot") : QStringLiteral("Y-Axis Bot < Y-Axis Top");
        return {std::nullopt,
                header + kCrLf + kCrLf + QStringLiteral("Please meet the following condition:") + kCrLf + condition};
    }
    return {value, {}};
}

QString driftPointText(const DriftChart& chart, int series, int row, const QLocale& locale)
{
    // An out-of-range series or row yields empty text.
    if (series < 0 || series >= kDriftSeriesCount)
        return {};
    const DriftChartSeries& s = chart.series[series];
    if (row < 0 || row >= static_cast<int>(s.points.size()))
        return {};
    const DriftChartPoint& point = s.points[row];
    // The time in the unit of the row labels (seconds or minutes), with as many
    // decimals as a label can carry: a whole-number form would read minute
    // labels as 0 or 1.
    const double time = forms::parseNumber(point.rowLabel, locale).value_or(forms::numericStart(point.rowLabel));
    // Values up to 10, which includes every negative drift, get up to six decimals; larger values
    // are grouped and get one decimal.
    const QStringView mask = point.value <= 10.0 ? QStringView(u"#0.0##### ") : QStringView(u"###,###,##0.0 ");
    return QStringLiteral("Trace: ") + s.label + u'\n' + QStringLiteral("Time: ") +
           forms::formatMask(time, u"###,##0.###", locale) + u'\n' + QStringLiteral("Drift: ") +
           forms::formatMask(point.value, mask, locale) + chart.unit();
}

// ---- file ------------------------------------------------------------------------

DriftChartFileResult writeDriftChartFile(QIODevice& device, const DriftChartSet& set, const QString& productName,
                                         const QDateTime& created, const QLocale& locale)
{
    // The whole file is assembled first and handed to writeText once. Its order is exactly what
    // readDriftChartFile reads back: the header, the creation line and an empty line, then for
    // each chart its titles, top, bottom, both view angles and three series blocks.
    QString text;
    text += productName + QLatin1String(kDriftChartHeaderTag) + kCrLf;
    text += charts::createdLine(created, locale) + kCrLf;
    text += kCrLf;
    for (const DriftChart& chart : set.charts) {
        text += chart.title + kCrLf;
        text += chart.xTitle + kCrLf;
        text += chart.yTitle + kCrLf;
        text += charts::printedNumber(chart.top) + kCrLf;
        text += charts::printedNumber(chart.bottom) + kCrLf;
        text += charts::printedSingle(chart.viewElevation) + kCrLf;
        text += charts::printedSingle(chart.viewRotation) + kCrLf;
        for (int s = 0; s < kDriftSeriesCount; ++s) {
            const DriftChartSeries& series = chart.series[s];
            text += series.label + kCrLf;
            text += charts::printedNumber(series.red) + QStringLiteral("Col R") + kCrLf;
            text += charts::printedNumber(series.green) + QStringLiteral("Col G") + kCrLf;
            text += charts::printedNumber(series.blue) + QStringLiteral("Col B") + kCrLf;
            // The reader takes the leading flag as the visibility and checks only this caption;
            // the series number behind it is not read back.
            text += charts::printedNumber(series.visible ? 1 : 0) + QStringLiteral("Visual Series") +
                    charts::printedNumber(s + 1) + kCrLf;
            text += charts::printedNumber(static_cast<double>(series.points.size())) + QStringLiteral("Datapoints") +
                    kCrLf;
            for (const DriftChartPoint& point : series.points)
                text += charts::quotedPair(charts::valueText(point.value), point.rowLabel) + kCrLf;
        }
    }
    if (const std::optional<QString> error = charts::writeText(device, text))
        return failure(DriftChartFileError::WriteFailed, 0, *error);
    return {};
}

DriftChartFileResult saveDriftChartFile(const QString& fileName, const DriftChartSet& set, const QString& productName,
                                        const QDateTime& created, const QLocale& locale)
{
    // QSaveFile writes to a temporary file; cancelWriting discards it, and only commit replaces
    // the named file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return failure(DriftChartFileError::WriteFailed, 0, file.errorString());
    DriftChartFileResult result = writeDriftChartFile(file, set, productName, created, locale);
    if (!result.ok()) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        return failure(DriftChartFileError::WriteFailed, 0, file.errorString());
    return {};
}

DriftChartFileResult readDriftChartFile(QIODevice& device, DriftChartSet& set)
{
    if (!device.isReadable())
        return failure(DriftChartFileError::ReadFailed, 0, device.errorString());

    charts::LineReader reader(device);
    QString line;
    if (!reader.next(line) || !line.contains(QLatin1String(kDriftChartHeaderTag)))
        return failure(DriftChartFileError::BadHeader, 1);
    // The date line and the empty line.
    for (int skip = 0; skip < 2; ++skip)
        if (!reader.next(line))
            return failure(DriftChartFileError::Truncated, reader.number() + 1);

    DriftChartSet staging;
    for (DriftChart& chart : staging.charts) {
        std::array<QString, 7> head;
        for (QString& h : head)
            if (!reader.next(h))
                return failure(DriftChartFileError::Truncated, reader.number() + 1);
        chart.title = head[0];
        chart.xTitle = head[1];
        chart.yTitle = head[2];
        // The head's last line is read; its number lines lie 3..0 back. An
        // exponent beyond the double range reads as an infinity.
        const auto invalidHead = [&](int index) {
            return failure(DriftChartFileError::InvalidData, reader.number() - 6 + index);
        };
        // Top and bottom are taken as read; nothing here checks that the top lies above the
        // bottom.
        chart.top = forms::numericStart(head[3]);
        chart.bottom = forms::numericStart(head[4]);
        if (!std::isfinite(chart.top))
            return invalidHead(3);
        if (!std::isfinite(chart.bottom))
            return invalidHead(4);
        const std::optional<float> elevation = singleValue(forms::numericStart(head[5]));
        if (!elevation)
            return invalidHead(5);
        const std::optional<float> rotation = singleValue(forms::numericStart(head[6]));
        if (!rotation)
            return invalidHead(6);
        chart.viewElevation = *elevation;
        chart.viewRotation = *rotation;

        for (DriftChartSeries& series : chart.series) {
            std::array<QString, 6> block;
            for (QString& b : block)
                if (!reader.next(b))
                    return failure(DriftChartFileError::Truncated, reader.number() + 1);
            series.label = block[0];
            // Only this caption is checked; the colour lines and the count line are read through
            // numericStart without looking at their captions.
            if (!block[4].contains(QLatin1String("Visual Series")))
                return failure(DriftChartFileError::UnexpectedCaption, reader.number() - 1);
            std::array<int*, 3> components{&series.red, &series.green, &series.blue};
            for (int i = 0; i < 3; ++i) {
                const std::optional<int> component = colourComponent(forms::numericStart(block[1 + i]));
                if (!component)  // the block's last line is read, its colour lines lie 4..2 back
                    return failure(DriftChartFileError::InvalidData, reader.number() - 4 + i);
                *components[i] = *component;
            }
            series.visible = forms::numericStart(block[4]) != 0.0;
            const double count = forms::numericStart(block[5]);
            // Refuses negative, fractional and oversized counts; NaN fails the last test because
            // it differs from itself.
            if (count < 0 || count > kMaxPoints || count != std::floor(count))
                return failure(DriftChartFileError::InvalidData, reader.number());
            // The reservation is capped at the slot count, so a large count still allocates only
            // as lines actually arrive.
            series.points.reserve(static_cast<std::size_t>(std::min<double>(count, kDriftSlots)));
            for (qint64 p = 0; p < static_cast<qint64>(count); ++p) {
                if (!reader.next(line))
                    return failure(DriftChartFileError::Truncated, reader.number() + 1);
                const auto fields = charts::splitPair(line);
                // A line that does not split into two fields, or whose first field is no number in
                // the "." form or the system locale's form, is reported as invalid data at its own
                // line.
                const std::optional<double> value = fields ? charts::readValue(fields->first) : std::nullopt;
                if (!value)
                    return failure(DriftChartFileError::InvalidData, reader.number());
                // The second field is kept verbatim as the row label; driftPointText later reads
                // the time from it.
                series.points.push_back({*value, fields->second});
            }
        }
    }
    // Lines after the eighth chart are not read.
    set = std::move(staging);
    return {};
}

DriftChartFileResult loadDriftChartFile(const QString& fileName, DriftChartSet& set)
{
    // Checked before opening, so a missing file is told apart from one that exists but cannot be
    // opened.
    if (!QFileInfo::exists(fileName))
        return failure(DriftChartFileError::Missing);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failure(DriftChartFileError::ReadFailed, 0, file.errorString());
    DriftChartSet staging;
    DriftChartFileResult result = readDriftChartFile(file, staging);
    // A device error found after a clean parse still fails the load, and the staging set keeps
    // `set` unchanged on any failure.
    if (result.ok() && file.error() != QFileDevice::NoError)
        return failure(DriftChartFileError::ReadFailed, 0, file.errorString());
    if (result.ok())
        set = std::move(staging);
    return result;
}

DriftChartFileMessage driftChartFileMessage(const DriftChartFileResult& result, const QString& fileName)
{
    const QString invalid = QStringLiteral("An error occured. The Drift Chart File is not valid:");
    switch (result.error) {
    case DriftChartFileError::None:
        break;
    case DriftChartFileError::Missing:
        return {charts::fileMessage(QStringLiteral("The selected Drift Chart File does not exist:"), fileName,
                                    QStringLiteral("Please select an existing file.")),
                true};
    case DriftChartFileError::BadHeader:
        return {charts::fileMessage(QStringLiteral("The selected Drift Chart File is not valid:"), fileName,
                                    QStringLiteral("Invalid header.")),
                true};
    case DriftChartFileError::UnexpectedCaption:
        return {charts::fileMessage(invalid, fileName, QStringLiteral("Unexpected item caption.")), true};
    case DriftChartFileError::InvalidData:
        return {charts::fileMessage(invalid, fileName, QStringLiteral("Invalid data.")), true};
    case DriftChartFileError::Truncated:
        return {charts::fileMessage(invalid, fileName, QStringLiteral("Unexpected end of file.")), true};
    // Read and write failures show the system's reason as the last line instead of a fixed hint.
    case DriftChartFileError::ReadFailed:
        return {charts::fileMessage(QStringLiteral("An error occured. The Drift Chart File could not be read:"),
                                    fileName, result.detail),
                true};
    case DriftChartFileError::WriteFailed:
        return {charts::fileMessage(QStringLiteral("An error occured. The Drift Chart File could not be written:"),
                                    fileName, result.detail),
                true};
    }
    return {};
}

bool isValidDriftChartFileName(const QString& fileName)
{
    // Under this rule "a.dri", with five characters, passes and ".dri" does not.
    return charts::hasChartSuffix(fileName, QLatin1String(kDriftChartSuffix));
}

QString invalidDriftChartFileNameText(const QString& fileName)
{
    return charts::fileMessage(QStringLiteral("No or invalid Drift Chart File selected:"), fileName,
                               QStringLiteral("Please select a valid filename with the suffix '.dri'."));
}

QString driftChartOverwriteQuestion(const QString& fileName)
{
    return charts::fileMessage(QStringLiteral("The selected Drift Chart File already exists:"), fileName,
                               QStringLiteral("Do you want to overwrite the file?"));
}

} // namespace zl604

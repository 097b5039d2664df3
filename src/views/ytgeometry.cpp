#include "views/ytgeometry.h"

#include "core/numberforms.h"
#include "link/inconsistencycounter.h"
#include "properties/displayproperties.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zl604 {

namespace {
// Units per pixel when a range has no width: small enough that any real
// deviation still leaves the strip, and it puts a flat trace on the bottom row.
constexpr float kFlatScale = 0.0001F;

constexpr std::array<QStringView, 3> kAmplMasks{u"##0.000", u"#,###,##0.0", u"0.0000"};
constexpr QStringView kTimeMask = u"###,###,##0";

QString rowHead(int kind, int trace)
{
    if (kind == 0)
        return trace == 0 ? QStringLiteral("A (\u00B0)") : trace == 1 ? QStringLiteral("B (\u00B0)") : QStringLiteral("-");
    return QString(traceLetter(kind, trace));
}
} // namespace

QString ScaleLabelFormat(double v)
{
    const double a = std::fabs(v);
    if (a >= 10000.0)
        return QStringLiteral("0");
    if (a >= 1000.0)
        return QStringLiteral("0.0");
    if (a >= 100.0)
        return QStringLiteral("0.00");
    if (a >= 10.0)
        return QStringLiteral("0.000");
    return QStringLiteral("0.0000");
}

QString ytScaleLabelText(int kind, int trace, double value, const QLocale& locale)
{
    return QString(traceLetter(kind, trace)) + QLatin1Char(':') + forms::formatMask(value, ScaleLabelFormat(value), locale);
}

float ytPointStep(int width)
{
    return static_cast<float>(static_cast<double>(width - 1) / kYtLastPoint);
}

qint32 ytPointColumn(int point, float step)
{
    const float x = static_cast<float>(point) * step;
    return forms::roundToInt32(x);
}

qint32 YtRowMapping::row(double value) const
{
    return forms::roundToInt32(static_cast<double>(height - 1) - (value - rangeMin) / static_cast<double>(scale));
}

float ytUnitsPerPixel(double rangeMin, double rangeMax, int height)
{
    // A strip of one row (or none, while the window is collapsed) has no
    // vertical extent to divide by; treat it as one pixel step.
    const int steps = std::max(1, height - 1);
    return static_cast<float>((rangeMax - rangeMin) / steps);
}

YtRowMapping ytRowMapping(double rangeMin, double rangeMax, int height)
{
    YtRowMapping m;
    m.rangeMin = rangeMin;
    m.height = height;
    m.scale = ytUnitsPerPixel(rangeMin, rangeMax, height);
    if (m.scale == 0.0F)
        m.scale = kFlatScale;
    return m;
}

std::array<qint32, kYtSweepPoints> ytRelativeTimes(const std::array<qint32, kYtSweepPoints>& timeStamps)
{
    std::array<qint32, kYtSweepPoints> rel{};
    for (int i = 1; i < kYtSweepPoints; ++i) {
        qint64 d = static_cast<qint64>(timeStamps[i]) - timeStamps[0];
        if (d < 0)
            d += kTimeStampWrap;
        // Stamps outside the System's range (a corrupted record) must not wrap around.
        d = std::clamp<qint64>(d, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
        rel[i] = static_cast<qint32>(d);
    }
    return rel;
}

qint32 ytSnapIndex(float x, float step)
{
    if (!(step > 0.0F))
        return 0;
    const float q = x / step;
    return static_cast<qint32>(std::clamp<qint64>(forms::roundHalfEven(q), 0, kYtLastPoint));
}

YtCursorDrag ytGrabTest(const YtCursorLines& lines, float x, float y)
{
    const auto within = [](float line, float at) { return line - kYtGrabReach <= at && at <= line + kYtGrabReach; };
    if (within(lines.y1y, y))
        return YtCursorDrag::AmplitudeY1;
    if (within(lines.y2y, y))
        return YtCursorDrag::AmplitudeY2;
    if (within(lines.t1x, x))
        return YtCursorDrag::TimeT1;
    if (within(lines.t2x, x))
        return YtCursorDrag::TimeT2;
    return YtCursorDrag::None;
}

double ytCursorValue(double rangeMin, double rangeMax, int height, float row)
{
    // As in ytUnitsPerPixel, a strip of one row counts as one pixel step.
    const int steps = std::max(1, height - 1);
    const double unitsPerPixel = (rangeMax - rangeMin) / steps;
    const double fromBottom = static_cast<double>(height - 1) - static_cast<double>(row);
    return fromBottom * unitsPerPixel + rangeMin;
}

YtCursorWindowTexts ytCursorWindowTexts(const YtCursorReadout& r, const QLocale& locale)
{
    YtCursorWindowTexts texts;
    texts.caption = r.productName + QStringLiteral(" Plot Y/t Cursors - ") + r.kindName + QStringLiteral(", Channel") +
                    QLatin1Char(' ') + QString::number(r.channel + 1);

    texts.time[0] = {QStringLiteral("Horizontal"), QStringLiteral("Cursor 1"), QStringLiteral("Cursor 2"),
                     QStringLiteral("Cursor 2 - 1")};
    texts.time[1][0] = QStringLiteral("Time (us)");
    if (r.timeValid) {
        texts.time[1][1] = forms::formatMask(r.time1, kTimeMask, locale);
        texts.time[1][2] = forms::formatMask(r.time2, kTimeMask, locale);
        texts.time[1][3] = forms::formatMask(static_cast<double>(r.time2) - r.time1, kTimeMask, locale);
    } else {
        texts.time[1][1] = texts.time[1][2] = texts.time[1][3] = QStringLiteral("?");
    }

    texts.ampl[0] = {QStringLiteral("Vertical"), QStringLiteral("Cursor 1"), QStringLiteral("Cursor 2"),
                     QStringLiteral("Cursor 1 - 2")};
    const int kind = std::clamp(r.kind, 0, 2);
    const QStringView mask = kAmplMasks[kind];
    for (int t = 0; t < 3; ++t) {
        auto& row = texts.ampl[t + 1];
        row[0] = rowHead(kind, t);
        if (kind == 0 && t == 2) {
            row[1] = row[2] = row[3] = QStringLiteral("-");
            continue;
        }
        // The read-out takes the range as it is: a range of no width reads its
        // one value at every row (the drawing's fallback scale is not wanted here).
        const double v1 = ytCursorValue(r.rangeMin[t], r.rangeMax[t], r.stripHeight, r.cursorY1);
        const double v2 = ytCursorValue(r.rangeMin[t], r.rangeMax[t], r.stripHeight, r.cursorY2);
        row[1] = forms::formatMask(v1, mask, locale);
        row[2] = forms::formatMask(v2, mask, locale);
        row[3] = forms::formatMask(v1 - v2, mask, locale);
    }
    return texts;
}

} // namespace zl604

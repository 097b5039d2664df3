/*
 * Builds the export dialog's filter, checks a chosen name against it, reads the scale and turns
 * captions into file stems. The filter and the suffix check both walk the one kFormats table
 * through offers(), so a format is listed exactly when a name with its suffix is accepted. The
 * message texts carry the same PNG/SVG/PDF choice and the scale limits, so they match what was
 * checked.
 */
#include "views/imageexport.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace zl604 {

namespace {
struct FormatEntry {
    ImageFormat format;
    const char* suffix;
    const char* description;
};
// The order here is the order of the filter's entries. PNG and SVG are always offered; PDF only
// when the caller asks for it.
constexpr FormatEntry kFormats[] = {{ImageFormat::Png, "png", "PNG Image"},
                                    {ImageFormat::Svg, "svg", "SVG Image"},
                                    {ImageFormat::Pdf, "pdf", "PDF Document"}};

// Only PDF depends on the offer; any other format passes.
bool offers(ImageFormats offered, ImageFormat format) { return format != ImageFormat::Pdf || offered.pdf; }
} // namespace

QString imageFileFilter(ImageFormats offered)
{
    QStringList parts;
    for (const FormatEntry& f : kFormats) {
        if (!offers(offered, f.format))
            continue;
        const QString pattern = QStringLiteral("*.") + QLatin1String(f.suffix);
        // Each format adds two '|'-separated parts, label then pattern: "PNG Image (*.png)"
        // followed by "*.png".
        parts << QLatin1String(f.description) + QStringLiteral(" (") + pattern + u')' << pattern;
    }
    return parts.join(u'|');
}

std::optional<ImageFormat> imageFormatOf(const QString& fileName, ImageFormats offered)
{
    // The name is trimmed and its suffix lower-cased, so " Plot.PNG " gives Png. A name that is
    // only the suffix, such as ".png", has an empty base name and is refused. In "a.tar.png" the
    // suffix is "png" and the base "a.tar", so it is accepted.
    const QString suffix = QFileInfo(fileName.trimmed()).suffix().toLower();
    for (const FormatEntry& f : kFormats) {
        if (suffix == QLatin1String(f.suffix) && offers(offered, f.format) &&
            QFileInfo(fileName.trimmed()).completeBaseName().size() > 0)
            return f.format;
    }
    return std::nullopt;
}

QString invalidImageFileNameText(const QString& fileName, ImageFormats offered)
{
    const QString suffixes = offered.pdf ? QStringLiteral("'.png', '.svg' or '.pdf'") : QStringLiteral("'.png' or '.svg'");
    return QStringLiteral("No or invalid Image File selected:\n") + fileName +
           QStringLiteral("\n\nPlease select a valid filename with the suffix ") + suffixes + u'.';
}

QString imageOverwriteQuestion(const QString& fileName)
{
    return QStringLiteral("The selected Image File already exists:\n") + fileName +
           QStringLiteral("\n\nDo you want to overwrite the file?");
}

QString imageWriteFailedText(const QString& fileName)
{
    return QStringLiteral("The Image File could not be written:\n") + fileName +
           QStringLiteral("\n\nPlease check the folder and the free space.");
}

QString imageScalePrompt() { return QStringLiteral("Please enter the scale of the image (1 = size on the screen):"); }

std::optional<double> parseImageScale(const QString& text, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    // The user's locale is tried first, then the C locale, so "1.5" is read even where the
    // separator is a comma.
    double value = locale.toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    // Both limits are accepted (0.25 and 4). NaN, infinity and text that is not a number give no
    // value.
    if (!ok || !std::isfinite(value) || value < kMinImageScale || value > kMaxImageScale)
        return std::nullopt;
    return value;
}

QString invalidImageScaleText(const QString& text)
{
    return QStringLiteral("No or invalid scale entered:\n") + text + QStringLiteral("\n\nPlease enter a number from ") +
           QLocale().toString(kMinImageScale) + QStringLiteral(" to ") + QLocale().toString(kMaxImageScale) + u'.';
}

QSize scaledImageSize(const QSize& onScreen, double scale)
{
    // Pixels round to the nearest, ties to even, as everywhere in the program.
    return {std::max(1, static_cast<int>(std::nearbyint(onScreen.width() * scale))),
            std::max(1, static_cast<int>(std::nearbyint(onScreen.height() * scale)))};
}

QString imageFileStem(const QString& caption)
{
    QString stem = caption.trimmed();
    for (QChar& ch : stem) {
        if (ch.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(ch))
            ch = u'_';
    }
    return stem.isEmpty() ? QStringLiteral("Image") : stem;
}

QString viewImageStem(ViewMode mode)
{
    switch (mode) {
    case ViewMode::Text: return QStringLiteral("Text");
    case ViewMode::PlotYt: return QStringLiteral("Plot Yt");
    case ViewMode::Histogram: return QStringLiteral("Histogram");
    case ViewMode::PlotDrift: return QStringLiteral("Plot Drift");
    case ViewMode::View3D: return QStringLiteral("3D View");
    }
    // Reached only by a value outside the enum.
    return QStringLiteral("Image");
}

} // namespace zl604

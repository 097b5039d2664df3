#pragma once
// Exporting what a window shows as an image file: the formats and their file
// names, the scale against the size on the screen, and the texts of the
// command's dialogs and messages. The widgets draw; these are the rules.

#include "processing/measurementrecord.h"

#include <QLocale>
#include <QSize>
#include <QString>

#include <optional>

namespace zl604 {

enum class ImageFormat { Png, Svg, Pdf };

// What an export offers: the main window's views PNG and SVG, the chart windows also PDF.
struct ImageFormats {
    bool pdf = false;
};

// "PNG Image (*.png)|*.png|SVG Image (*.svg)|*.svg" (and "|PDF Document (*.pdf)|*.pdf").
[[nodiscard]] QString imageFileFilter(ImageFormats offered);
// The format of the name's suffix (any case); none for another suffix or one not offered.
[[nodiscard]] std::optional<ImageFormat> imageFormatOf(const QString& fileName, ImageFormats offered);

[[nodiscard]] QString invalidImageFileNameText(const QString& fileName, ImageFormats offered);
[[nodiscard]] QString imageOverwriteQuestion(const QString& fileName);
[[nodiscard]] QString imageWriteFailedText(const QString& fileName);

// The scale of the image against the size on the screen: a number from
// kMinImageScale to kMaxImageScale, with the user's or the C decimal separator.
inline constexpr double kMinImageScale = 0.25;
inline constexpr double kMaxImageScale = 4.0;
[[nodiscard]] QString imageScalePrompt();
[[nodiscard]] std::optional<double> parseImageScale(const QString& text, const QLocale& locale = QLocale());
[[nodiscard]] QString invalidImageScaleText(const QString& text);
// The size on the screen times the scale, rounded, at least one pixel each way.
[[nodiscard]] QSize scaledImageSize(const QSize& onScreen, double scale);

// A file name stem from a caption: characters that file systems refuse become '_'.
[[nodiscard]] QString imageFileStem(const QString& caption);
// The stem an export of a view suggests: "Text", "Plot Yt", "Histogram", "Plot Drift", "3D View".
[[nodiscard]] QString viewImageStem(ViewMode mode);

} // namespace zl604

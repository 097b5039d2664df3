/*
 * Writes a widget's look on the screen into a PNG, SVG or PDF file at a chosen scale, and runs the
 * dialogs around it. run asks for the file name, checks it against the allowed formats, confirms
 * any overwrite, asks for the scale and then calls writeWidgetImage. Any cancel or failure ends
 * with an empty result. The accepted scale text and, after a successful write, the folder are kept
 * for the next run.
 */
#include "views/gui/imageexportcommand.h"

#include "core/gui/lineinput.h"
#include "core/gui/prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QWidget>

namespace zl604 {

namespace {
// The most characters the scale input accepts.
constexpr int kScaleLength = 8;
// PDF page sizes are given in points, 72 to the inch.
constexpr double kPointsPerInch = 72.0;

void drawScaled(QPainter& painter, QWidget& source, const QSize& size)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // render draws at the widget's own size, so scaling the painter by target over source size
    // fills the target. For example, a 400×300 widget at scale 2 gives factors 2.0 and 2.0.
    painter.scale(static_cast<double>(size.width()) / source.width(),
                  static_cast<double>(size.height()) / source.height());
    source.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
}

bool writeVector(QPaintDevice& device, QWidget& source, const QSize& size)
{
    QPainter painter;
    // A device that cannot be opened gives false here; end() tells whether the output was
    // finished.
    if (!painter.begin(&device))
        return false;
    drawScaled(painter, source, size);
    return painter.end();
}
} // namespace

bool writeWidgetImage(QWidget& source, const QString& path, ImageFormat format, double scale, const QString& title)
{
    const QSize size = scaledImageSize(source.size(), scale);
    // Fonts keep their size against the widgets when the file has the screen's resolution.
    const int dpi = source.logicalDpiX();
    switch (format) {
    case ImageFormat::Png: {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // The window colour is filled first, so areas the widget does not paint are not left
        // transparent in the PNG.
        image.fill(source.palette().color(QPalette::Window));
        {
            // The painter is scoped so it has finished before save reads the image.
            QPainter painter(&image);
            drawScaled(painter, source, size);
        }
        return image.save(path, "PNG");
    }
    case ImageFormat::Svg: {
        QSvgGenerator generator;
        generator.setFileName(path);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setResolution(dpi);
        generator.setTitle(title);
        return writeVector(generator, source, size);
    }
    case ImageFormat::Pdf: {
        QPdfWriter writer(path);
        writer.setResolution(dpi);
        // The page is the image size converted from pixels at the widget's dpi to points. For
        // example, 960 pixels at 96 dpi are 10 inches, which is 720 points.
        writer.setPageSize(QPageSize(QSizeF(size) * kPointsPerInch / dpi, QPageSize::Point, QString(),
                                     QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(title);
        return writeVector(writer, source, size);
    }
    }
    // Reached only for a format value outside the three cases.
    return false;
}

ImageExportCommand::ImageExportCommand(Prompter& prompter, LineInput& lineInput)
    : m_prompter(prompter), m_lineInput(lineInput)
{
}

QString ImageExportCommand::run(QWidget* parent, QWidget& source, const ImageExportRequest& request)
{
    FileDialogRequest dialog;
    dialog.title = request.dialogTitle;
    dialog.filter = imageFileFilter(request.formats);
    // After the first export, only the suggested file name is kept and it is moved into the last
    // folder used.
    dialog.start = m_lastFolder.isEmpty() ? request.start
                                          : QDir(m_lastFolder).filePath(QFileInfo(request.start).fileName());
    const QString path = m_prompter.saveFileName(parent, dialog);
    // An empty name from the dialog means the user cancelled; nothing is written and no message is
    // shown.
    if (path.isEmpty())
        return {};

    const std::optional<ImageFormat> format = imageFormatOf(path, request.formats);
    // A name that maps to none of the request's formats is reported, and nothing is written.
    if (!format) {
        m_prompter.ask(parent, information(request.title, invalidImageFileNameText(path, request.formats)));
        return {};
    }
    // An existing file is replaced only after an explicit Yes; any other answer ends the command.
    if (QFileInfo::exists(path) &&
        m_prompter.ask(parent, yesNoQuestion(request.title, imageOverwriteQuestion(path))) != PromptAnswer::Yes)
        return {};

    LineInputRequest scaleRequest;
    scaleRequest.caption = request.title;
    scaleRequest.prompt = imageScalePrompt();
    scaleRequest.initial = m_lastScale;
    scaleRequest.maxLength = kScaleLength;
    const std::optional<QString> scaleText = m_lineInput.inputLine(parent, scaleRequest);
    // An empty optional from the line input ends the command without a message.
    if (!scaleText)
        return {};
    const std::optional<double> scale = parseImageScale(*scaleText);
    if (!scale) {
        m_prompter.ask(parent, exclamation(request.title, invalidImageScaleText(*scaleText)));
        return {};
    }
    // Stored trimmed, so the next scale dialog starts with the last accepted text.
    m_lastScale = scaleText->trimmed();

    if (!writeWidgetImage(source, path, *format, *scale, request.title)) {
        m_prompter.ask(parent, exclamation(request.title, imageWriteFailedText(path)));
        return {};
    }
    // The folder is remembered only once the file has been written.
    m_lastFolder = QFileInfo(path).absolutePath();
    return path;
}

} // namespace zl604

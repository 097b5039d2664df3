#pragma once
// The Export Image command of the main window and of the chart windows: the
// save dialog, the name check, the overwrite question, the scale, and the
// widget drawn into the file as it is on the screen. Dialogs and messages go
// through the prompter and the one-line input.

#include "views/imageexport.h"

#include <QString>

class QWidget;

namespace zl604 {

class LineInput;
class Prompter;

struct ImageExportRequest {
    QString title;        // the window's caption: message titles and the scale dialog's caption
    QString dialogTitle;  // the save dialog's title
    QString start;        // the file the dialog suggests (a later export starts in the last folder)
    ImageFormats formats;
};

class ImageExportCommand {
public:
    ImageExportCommand(Prompter& prompter, LineInput& lineInput);

    // The file written; empty when the user cancelled or the file was refused
    // or could not be written (each said in a message).
    QString run(QWidget* parent, QWidget& source, const ImageExportRequest& request);

private:
    Prompter& m_prompter;
    LineInput& m_lineInput;
    QString m_lastFolder;
    QString m_lastScale = QStringLiteral("1");
};

// Draws `source` with its children as on the screen into the file, `scale`
// times its size: pixels for PNG, the drawing itself for SVG and PDF (one page
// of the image's size). False when the file could not be written.
[[nodiscard]] bool writeWidgetImage(QWidget& source, const QString& path, ImageFormat format, double scale,
                                    const QString& title);

} // namespace zl604

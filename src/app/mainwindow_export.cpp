// frmMain's File -> "Export Image..." (the shown view as a PNG or SVG file) and
// Edit -> "Copy" (the Text view's grids or the noise information grids as
// tab-separated text for spreadsheets).
#include "app/mainwindow.h"

#include "core/userfolders.h"
#include "core/versioninfo.h"
#include "views/copytext.h"
#include "views/gui/imageexportcommand.h"
#include "views/gui/noiseview.h"
#include "views/gui/textview.h"
#include "views/viewtable.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace zl604 {

// The export command needs the line input, which buildCharts fills in with its own when none was
// given, so this step must run after buildCharts.
void MainWindow::buildExport()
{
    m_imageExport = std::make_unique<ImageExportCommand>(*m_deps.prompter, *m_deps.lineInput);

    // Relies on the menu mnuFile and the item mnuFileLeerReplay already existing. The new item
    // goes just before that item.
    QMenu* file = findChild<QMenu*>(QStringLiteral("mnuFile"));
    m_mnuFileExportImage = new QAction(QStringLiteral("&Export Image..."), this);
    m_mnuFileExportImage->setObjectName(QStringLiteral("mnuFileExportImage"));
    file->insertAction(findChild<QAction*>(QStringLiteral("mnuFileLeerReplay")), m_mnuFileExportImage);
    connect(m_mnuFileExportImage, &QAction::triggered, this, &MainWindow::onExportImage);

    auto* edit = new QMenu(QStringLiteral("&Edit"), this);
    edit->setObjectName(QStringLiteral("mnuEdit"));
    // The Edit menu goes just before the Device menu. If there is no menu named mnuDevice, this
    // line dereferences a null pointer.
    menuBar()->insertMenu(findChild<QMenu*>(QStringLiteral("mnuDevice"))->menuAction(), edit);
    m_mnuEditCopyText = edit->addAction(QStringLiteral("&Copy"));
    m_mnuEditCopyText->setObjectName(QStringLiteral("mnuEditCopyText"));
    // Uses the platform's standard Copy shortcut.
    m_mnuEditCopyText->setShortcut(QKeySequence::Copy);
    connect(m_mnuEditCopyText, &QAction::triggered, this, &MainWindow::onCopy);
}

void MainWindow::onExportImage()
{
    // Suggests the shown view's stem with a .png extension, placed in the user's documents folder.
    const QString stem = viewImageStem(m_view.viewMode()) + QStringLiteral(".png");
    ImageExportRequest request;
    request.title = windowTitle();
    request.dialogTitle = versionInfo().productName + QStringLiteral(" Export Image");
    request.start = QDir(userDocumentsFolder()).filePath(stem);
    // Exports whichever area belongs to the current view mode.
    m_imageExport->run(this, *m_areas->view(m_view.viewMode()), request);
}

// Only the Text and Histogram views have anything to copy. Every other view returns without
// touching the clipboard.
void MainWindow::onCopy()
{
    TextTable table;
    if (m_view.viewMode() == ViewMode::Text) {
        QList<TextTable> grids;
        // One grid per channel, in channel order.
        for (int c = 0; c < kChannelCount; ++c)
            grids << m_areas->textView()->gridTexts(c);
        table = textViewTable(grids);
    } else if (m_view.viewMode() == ViewMode::Histogram) {
        // The figures are written only while the grids are shown; the copy takes them anyway.
        m_areas->noiseView()->refreshInfo();
        QStringList captions;
        QList<TextTable> grids;
        // One caption and one grid for each trace visible for the current data kind.
        for (int t = 0; t < visibleTraces(m_view.dataKind()); ++t) {
            captions << m_areas->noiseView()->traceCaption(t);
            grids << m_areas->noiseView()->infoTexts(t);
        }
        table = noiseInfoTable(captions, grids);
    } else {
        return;
    }
    // The combined table replaces the clipboard's text as tab-separated lines.
    QGuiApplication::clipboard()->setText(tabSeparatedText(table));
}

} // namespace zl604

// The main window's File -> "Export Image..." for every view (the view's pixels
// at its size on the screen or scaled, and SVG) and Edit -> "Copy" (the Text
// view's grids and the noise information grids as tab-separated text).
#include "exportchecks.h"
#include "mainwindowfixture.h"
#include "qtprinters.h"

#include "core/versioninfo.h"
#include "views/imageexport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

using namespace zl604;

namespace {

class MainWindowExportTest : public zl604::testing::MainWindowFixture {
protected:
    MainWindowExportTest() : MainWindowFixture(QStringLiteral(ZL604_SOURCE_DIR "/resources")) {}

    // Queues the file name for the file dialog and the scale for the line input before triggering.
    // The checks that follow read the file as soon as trigger() returns, so the command must take
    // both answers and finish writing within that call.
    void exportImage(const QString& path, const QString& scale)
    {
        prompter.files << path;
        lineInput.answers.push_back(scale);
        action("mnuFileExportImage")->trigger();
    }
    QString clipboardAfterCopy()
    {
        // Seeds the clipboard with a known text so that a copy that writes nothing shows up as
        // "before" instead of passing on text left over from an earlier copy.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        action("mnuEditCopyText")->trigger();
        return QGuiApplication::clipboard()->text();
    }
};

// One row per exported view. PlotYt and PlotDrift name the same widget, so both export
// picYtStrips.
struct ViewCase {
    ViewMode mode;
    const char* widget;  // what is exported
    int instants;        // enough records for the view to draw
};

TEST_F(MainWindowExportTest, EveryViewAsPngOfWhatIsOnTheScreenScaledAndAsSvg)
{
    connectSystem();
    // The streamed counts differ per view. The Histogram row streams the most records and the
    // Drift row the fewest.
    const ViewCase cases[] = {{ViewMode::Text, "picDisplayText", 60},
                              {ViewMode::PlotYt, "picYtStrips", 70},
                              {ViewMode::Histogram, "picDisplayNoiseAnalysis", 210},
                              {ViewMode::PlotDrift, "picYtStrips", 10},
                              {ViewMode::View3D, "picDisplay3D", 60}};
    action("mnuDispInfo")->trigger();  // the noise pictures with their grids
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.widget);
        showView(c.mode);
        stream(c.instants);
        // The widget is looked up by its object name. Its size and its grab() are the reference
        // for every check below.
        QWidget* view = child<QWidget>(QString::fromLatin1(c.widget));
        // The stem comes from viewImageStem, so the last case, View3D, leads to the "3D View.png"
        // start path checked after the loop.
        const QString stem = dir.filePath(viewImageStem(c.mode));

        exportImage(stem + QStringLiteral(".png"), QStringLiteral("1"));
        const QImage image(stem + QStringLiteral(".png"));
        ASSERT_FALSE(image.isNull());
        // At scale "1" the PNG has the widget's size on the screen.
        EXPECT_EQ(image.size(), view->size());
        // Both sides are converted to RGB32 so that a difference in pixel format or alpha does not
        // count, only the pixels themselves.
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), view->grab().toImage().convertToFormat(QImage::Format_RGB32));
        // At least three colours, so an export that is blank or a single colour fails.
        EXPECT_GE(zl604::testing::colourCount(image), 3);

        exportImage(stem + QStringLiteral("-large.png"), QStringLiteral("2"));
        // Scale "2" doubles both sides, for example a 400x300 widget gives 800x600.
        EXPECT_EQ(QImage(stem + QStringLiteral("-large.png")).size(), view->size() * 2);

        exportImage(stem + QStringLiteral(".svg"), QStringLiteral("1"));
        // svgProblem returns an empty string when the SVG matches the widget size. Any other text
        // names what is wrong.
        EXPECT_EQ(zl604::testing::svgProblem(stem + QStringLiteral(".svg"), view->size()), QString());
    }
    // None of the fifteen exports raised a message.
    EXPECT_TRUE(prompter.asked.isEmpty());
    ASSERT_FALSE(prompter.fileDialogs.isEmpty());
    // fileDialogs[0] is the dialog of the first export, the Text view's PNG.
    EXPECT_EQ(prompter.fileDialogs[0].title, versionInfo().productName + QStringLiteral(" Export Image"));
    EXPECT_EQ(prompter.fileDialogs[0].filter, QStringLiteral("PNG Image (*.png)|*.png|SVG Image (*.svg)|*.svg"));
    EXPECT_TRUE(prompter.fileDialogs[0].start.endsWith(QStringLiteral("/Text.png")));
    // The last dialog is the SVG export of View3D, and it starts at that view's PNG name inside
    // dir.
    EXPECT_EQ(prompter.fileDialogs.last().start, dir.filePath(QStringLiteral("3D View.png")));
    EXPECT_EQ(lineInput.asked[0].caption, window->windowTitle());
}

TEST_F(MainWindowExportTest, PdfIsForTheChartWindowsOnly)
{
    // No System is connected and no view is chosen. The ".pdf" suffix is refused with one message,
    // and no file is written.
    exportImage(dir.filePath(QStringLiteral("text.pdf")), QStringLiteral("1"));
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_TRUE(prompter.asked[0].text.endsWith(QStringLiteral("with the suffix '.png' or '.svg'.")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("text.pdf"))));
    // The scale is never asked, because the suffix is checked before it.
    EXPECT_TRUE(lineInput.asked.isEmpty());
}

TEST_F(MainWindowExportTest, MenusOfTheNewCommands)
{
    const QList<QAction*> menus = window->menuBar()->actions();
    ASSERT_GE(menus.size(), 3);
    EXPECT_EQ(menus[0]->menu()->objectName(), QStringLiteral("mnuFile"));
    EXPECT_EQ(menus[1]->menu()->objectName(), QStringLiteral("mnuEdit"));
    EXPECT_EQ(menus[2]->menu()->objectName(), QStringLiteral("mnuDevice"));
    const QList<QAction*> file = child<QMenu>(QStringLiteral("mnuFile"))->actions();
    // Export Image sits directly after Open in the File menu.
    EXPECT_EQ(file.indexOf(action("mnuFileExportImage")), file.indexOf(action("mnuFileOpen")) + 1);
    EXPECT_EQ(action("mnuEditCopyText")->shortcut().toString(), QStringLiteral("Ctrl+C"));
}

TEST_F(MainWindowExportTest, CopyOfTheTextViewIsOneTableOfAllChannels)
{
    connectSystem();
    stream(60);
    const QString text = clipboardAfterCopy();
    const QStringList lines = text.split(u'\n');
    // 1 heading + 8 Channels x 3 rows + 1 empty piece after the final newline = 26.
    ASSERT_EQ(lines.size(), 1 + 8 * 3 + 1) << text.toStdString();  // heading, 3 rows per Channel, the last line end
    EXPECT_EQ(lines[0], QStringLiteral("Channel\tStatistic\tA\tB"));
    // MSFlexGridText_4 is the grid of CH 5. lines[1 + 4*3 + 1] = lines[14] is the second row of CH
    // 5, "Min", which row 2 of the grid holds in columns 1 and 2.
    auto* grid = child<QTableWidget>(QStringLiteral("MSFlexGridText_4"));
    EXPECT_EQ(lines[1 + 4 * 3 + 1], QStringLiteral("CH 5\tMin\t") + grid->item(2, 1)->text() + u'\t' +
                                          grid->item(2, 2)->text());
    // Streamed data has replaced the "?" shown before any record, so the match above compares real
    // figures.
    EXPECT_NE(grid->item(2, 1)->text(), QStringLiteral("?"));
    EXPECT_TRUE(lines.last().isEmpty());

    // Vector Length has three traces.
    list("cboDisplayData")->setCurrentIndex(1);
    // After the switch to Vector Length the heading has one column per trace, X, Y and Z.
    EXPECT_TRUE(clipboardAfterCopy().startsWith(QStringLiteral("Channel\tStatistic\tX\tY\tZ\nCH 1\tAvg\t")));
}

TEST_F(MainWindowExportTest, CopyOfTheNoiseGridsAlsoWhileTheyAreHidden)
{
    connectSystem();
    // Index 2 selects Channel 3, which the heading names.
    list("cboNoiseAnalysisCh")->setCurrentIndex(2);
    showView(ViewMode::Histogram);
    stream(210);
    // The grids stay hidden during the copy. The information is taken from the analysis even when
    // no grid is shown.
    ASSERT_FALSE(action("mnuDispInfo")->isChecked());
    const QStringList lines = clipboardAfterCopy().split(u'\n');
    // 1 heading + 8 rows + 1 empty piece after the final newline.
    ASSERT_EQ(lines.size(), 1 + 8 + 1);
    // The heading's first cell is empty above the captions, followed by one column per trace.
    EXPECT_EQ(lines[0], QStringLiteral("\tAngular Data Channel 3 Trace A\tAngular Data Channel 3 Trace B"));
    // The same figures the grids show once they are switched on.
    action("mnuDispInfo")->trigger();
    // Grid t supplies column 1 + t. Column 0, the caption, must match in both grids.
    for (int t = 0; t < 2; ++t) {
        auto* grid = child<QTableWidget>(QStringLiteral("MSFlexGridNoiseAnalysisInfo_%1").arg(t));
        for (int row = 0; row < 8; ++row) {
            const QStringList cells = lines[1 + row].split(u'\t');
            ASSERT_EQ(cells.size(), 3);
            EXPECT_EQ(cells[0], grid->item(row, 0)->text());
            EXPECT_EQ(cells[1 + t], grid->item(row, 1)->text());
            EXPECT_FALSE(cells[1 + t].isEmpty()) << row;
        }
    }
    // lines[8] is the eighth and last data row.
    EXPECT_EQ(lines[8].split(u'\t').value(0), QStringLiteral("RMS Noise"));
}

TEST_F(MainWindowExportTest, CopyOnlyWhereThereAreGridsAndWithCtrlC)
{
    // None of these views has grids, so Copy is disabled there.
    for (ViewMode mode : {ViewMode::PlotYt, ViewMode::PlotDrift, ViewMode::View3D}) {
        showView(mode);
        EXPECT_FALSE(action("mnuEditCopyText")->isEnabled()) << static_cast<int>(mode);
    }
    showView(ViewMode::Text);
    EXPECT_TRUE(action("mnuEditCopyText")->isEnabled());
    // The window must be active for the Ctrl+C shortcut to reach the Copy action.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keySequence(window.get(), QKeySequence::Copy);
    // Without a connection the Text grid still shows "?", yet the copy writes the table with its
    // heading.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Channel\tStatistic\tA\tB\nCH 1\tAvg\t?")));
}

} // namespace

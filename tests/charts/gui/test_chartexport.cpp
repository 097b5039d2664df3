// Edit -> "Export Chart Image..." of both chart windows: the current chart as
// PNG (the pixels on the screen, at a chosen scale), SVG and PDF, and the
// refusals and questions of the command.
#include "charts/gui/driftchartswindow.h"
#include "charts/gui/histogramchartswindow.h"
#include "core/userfolders.h"
#include "core/versioninfo.h"
#include "processing/driftmeasurement.h"
#include "properties/displayproperties.h"
#include "exportchecks.h"
#include "qtprinters.h"
#include "scriptedlineinput.h"
#include "scriptedprompter.h"

#include <QAction>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace zl604;
using zl604::testing::ScriptedLineInput;
using zl604::testing::ScriptedPrompter;

namespace {

NoiseHistogram histogram(std::vector<qint32> samples)
{
    // The samples are sorted before the histogram is built. Built this way, the histogram is
    // marked valid so the window will chart it.
    std::sort(samples.begin(), samples.end());
    NoiseHistogram h = buildNoiseHistogram(samples);
    h.HistogramValid = true;
    return h;
}

class ChartExportTest : public ::testing::Test {
protected:
    // Members are set up in declaration order. props comes before drift, which takes props.Drift.
    // The scripted prompter and line input come before both windows, which answer their dialogs
    // from them.
    ChartExportTest()
        : props(defaultDisplayProperties(QStringLiteral("/tmp"))), drift(props.Drift),
          histograms(prompter, lineInput), drifts(prompter, lineInput)
    {
        // A fixed English locale makes scale texts such as 0.5 and 1.5 read with a decimal point.
        // The destructor puts the system locale back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Two of the three traces get samples, and the third stays a default, empty histogram.
        const std::array<NoiseHistogram, kTraceCount> noise{histogram({5800, 5800, 5800, 11600, 2900}),
                                                            histogram({0, 1, 1, 2, 2, 2}), {}};
        histograms.newFromNoise(noise, 0, 200, QStringLiteral("Main"));
        drift.setDataKind(0);
        drift.setIntervalIndex(0);
        drift.start(0);
        // One record is added per drift slot, at times 1000, 2000 and so on. Angle A rises by 0.01
        // per slot and angle B falls by 0.02, so the drift charts have sloped lines.
        for (int p = 0; p < kDriftSlots; ++p) {
            MeasurementRecord r;
            r.AngularDataA = static_cast<float>(10.0 + 0.01 * p);
            r.AngularDataB = static_cast<float>(20.0 - 0.02 * p);
            drift.accumulateDriftRecord(r, (p + 1) * 1000);
        }
        drifts.newFromDrift(drift, props.Drift, 0);
        // Both windows are shown at 700x500 and waited on until exposed. The chart views then have
        // real sizes, and grab() returns drawn pixels.
        for (QWidget* w : {static_cast<QWidget*>(&histograms), static_cast<QWidget*>(&drifts)}) {
            w->resize(700, 500);
            w->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        }
    }
    ~ChartExportTest() override { QLocale::setDefault(QLocale::system()); }

    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    static QChartView* currentView(QWidget& window)
    {
        // The current chart is the one on the selected tab of SmartTab1. Its view is named after
        // the tab index, so tab 3 is MSChart_3.
        const int tab = window.findChild<QTabWidget*>(QStringLiteral("SmartTab1"))->currentIndex();
        return window.findChild<QChartView*>(QStringLiteral("MSChart_%1").arg(tab));
    }
    // The export with a scripted file name and scale.
    void exportFrom(QWidget& window, const QString& path, const QString& scale)
    {
        // The file name is queued before the scale because the command asks for them in that
        // order. A refused file name ends the command before the scale is asked, so a queued scale
        // answer stays unused.
        prompter.files << path;
        lineInput.answers.push_back(scale);
        window.findChild<QAction*>(QStringLiteral("mnuEditExport"))->trigger();
    }

    ScriptedPrompter prompter;
    ScriptedLineInput lineInput;
    DisplayProperties props;
    DriftMeasurement drift;
    HistogramChartsWindow histograms;
    DriftChartsWindow drifts;
    QTemporaryDir dir;
};

TEST_F(ChartExportTest, PngHasThePixelsOfTheChartOnTheScreen)
{
    // Each window's current chart is exported at scale 1. The image must match the view's size and
    // its on-screen grab. Both sides are converted to RGB32 so that only the pixel colours are
    // compared.
    for (QWidget* window : {static_cast<QWidget*>(&histograms), static_cast<QWidget*>(&drifts)}) {
        QChartView* view = currentView(*window);
        ASSERT_NE(view, nullptr);
        const QString path = file("chart.png");
        // The file is removed first. Otherwise the second window's export would find it and ask
        // the overwrite question, which has no scripted answer.
        QFile::remove(path);
        exportFrom(*window, path, QStringLiteral("1"));
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << window->objectName().toStdString();
        EXPECT_EQ(image.size(), view->size());
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), view->grab().toImage().convertToFormat(QImage::Format_RGB32))
            << window->objectName().toStdString();
    }
    EXPECT_TRUE(prompter.asked.isEmpty());
}

TEST_F(ChartExportTest, ScaledPngSvgAndPdfOfTheCurrentChart)
{
    // Chart index 3 is the fourth chart. Its default file name is therefore "Channel 4.png".
    drifts.setCurrentChart(3);
    QChartView* view = currentView(drifts);
    ASSERT_EQ(view->objectName(), QStringLiteral("MSChart_3"));
    const QSize size = view->size();

    exportFrom(drifts, file("drift.PNG"), QStringLiteral("2"));
    EXPECT_EQ(QImage(file("drift.PNG")).size(), size * 2);
    exportFrom(drifts, file("drift.svg"), QStringLiteral("0.5"));
    EXPECT_EQ(zl604::testing::svgProblem(file("drift.svg"), scaledImageSize(size, 0.5)), QString());
    // The PDF is checked in points. The scaled pixel size is multiplied by 72 and divided by the
    // screen's dpi. For example, 600 pixels at 96 dpi give 450 points.
    exportFrom(histograms, file("noise.pdf"), QStringLiteral("1.5"));
    const QSize pdfSize = scaledImageSize(currentView(histograms)->size(), 1.5);
    const double dpi = currentView(histograms)->logicalDpiX();
    EXPECT_EQ(zl604::testing::pdfProblem(file("noise.pdf"), QSizeF(pdfSize) * 72.0 / dpi), QString());
    EXPECT_TRUE(prompter.asked.isEmpty());

    // What the dialogs were asked: the formats, the chart's own name, the window's caption.
    ASSERT_EQ(prompter.fileDialogs.size(), 3);
    EXPECT_EQ(prompter.fileDialogs[0].title, versionInfo().productName + QStringLiteral(" Drift Charts - Export Image"));
    EXPECT_EQ(prompter.fileDialogs[0].filter,
              QStringLiteral("PNG Image (*.png)|*.png|SVG Image (*.svg)|*.svg|PDF Document (*.pdf)|*.pdf"));
    // The first dialog starts in a folder not shown here. Only the file name, built from the
    // current chart, is fixed.
    EXPECT_TRUE(prompter.fileDialogs[0].start.endsWith(QStringLiteral("/Channel 4.png")))
        << prompter.fileDialogs[0].start.toStdString();
    // The next export starts in the folder of the last one.
    EXPECT_EQ(prompter.fileDialogs[1].start, dir.filePath(QStringLiteral("Channel 4.png")));
    // Each window remembers its own folder; the first export of one starts in the documents folder.
    EXPECT_EQ(prompter.fileDialogs[2].start,
              QDir(userDocumentsFolder()).filePath(QStringLiteral("Angular Data (Horizontal).png")));
    // One scale question per export. The first offers 1, and the next offers the scale last
    // entered, 2.
    ASSERT_EQ(lineInput.asked.size(), 3);
    EXPECT_EQ(lineInput.asked[0].caption, drifts.windowTitle());
    EXPECT_EQ(lineInput.asked[0].prompt, QStringLiteral("Please enter the scale of the image (1 = size on the screen):"));
    EXPECT_EQ(lineInput.asked[0].initial, QStringLiteral("1"));
    EXPECT_EQ(lineInput.asked[1].initial, QStringLiteral("2")) << "the last scale is offered again";
}

TEST_F(ChartExportTest, RefusalsWriteNothing)
{
    const QString title = histograms.windowTitle();
    auto trigger = [this] { histograms.findChild<QAction*>(QStringLiteral("mnuEditExport"))->trigger(); };

    // Nothing is queued for the file dialog, so it returns as cancelled. Neither the scale nor any
    // message is asked.
    trigger();  // dialog cancelled
    EXPECT_TRUE(lineInput.asked.isEmpty());
    EXPECT_TRUE(prompter.asked.isEmpty());

    // A .jpg name is refused with an Information message before the scale is asked.
    prompter.files << file("chart.jpg");
    trigger();
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].title, title);
    EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompter.asked[0].text, QStringLiteral("No or invalid Image File selected:\n") + file("chart.jpg") +
                                          QStringLiteral("\n\nPlease select a valid filename with the suffix "
                                                         "'.png', '.svg' or '.pdf'."));
    EXPECT_TRUE(lineInput.asked.isEmpty());

    // An existing file, and No to the question: the file stays as it was.
    {
        // The file is closed when this block ends, so the later read sees the three bytes on disk.
        QFile old(file("old.png"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    prompter.files << file("old.png");
    // The overwrite question defaults to No. Answering No must leave the old contents untouched.
    prompter.answers.push_back(PromptAnswer::No);
    trigger();
    ASSERT_EQ(prompter.asked.size(), 2);
    EXPECT_EQ(prompter.asked[1].buttons, PromptButtons::YesNo);
    EXPECT_EQ(prompter.asked[1].defaultButton, PromptAnswer::No);
    EXPECT_TRUE(prompter.asked[1].text.startsWith(QStringLiteral("The selected Image File already exists:\n")));
    QFile old(file("old.png"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));

    // A scale outside 0.25 .. 4, and a cancelled scale.
    exportFrom(histograms, file("big.png"), QStringLiteral("5"));
    // A scale of 5 is refused with an Exclamation message. The next trigger queues a name but no
    // scale, which counts as a cancelled scale. Neither attempt creates big.png.
    ASSERT_EQ(prompter.asked.size(), 3);
    EXPECT_EQ(prompter.asked[2].icon, PromptIcon::Exclamation);
    EXPECT_EQ(prompter.asked[2].text,
              QStringLiteral("No or invalid scale entered:\n5\n\nPlease enter a number from 0.25 to 4."));
    prompter.files << file("big.png");
    trigger();
    EXPECT_FALSE(QFile::exists(file("big.png")));

    // A folder that does not exist.
    exportFrom(histograms, file("missing/chart.png"), QStringLiteral("1"));
    // A folder that does not exist fails at writing time for each of the three formats. Each
    // failure adds the same kind of message, six messages in all.
    ASSERT_EQ(prompter.asked.size(), 4);
    EXPECT_EQ(prompter.asked[3].text, QStringLiteral("The Image File could not be written:\n") +
                                          file("missing/chart.png") +
                                          QStringLiteral("\n\nPlease check the folder and the free space."));
    for (const char* format : {"missing/chart.svg", "missing/chart.pdf"}) {
        exportFrom(histograms, file(format), QStringLiteral("1"));
        EXPECT_TRUE(prompter.asked.last().text.startsWith(QStringLiteral("The Image File could not be written:")))
            << format;
    }
    EXPECT_EQ(prompter.asked.size(), 6);
}

} // namespace

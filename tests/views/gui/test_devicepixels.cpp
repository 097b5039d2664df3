// The views' off-screen pictures on a screen of two device pixels per logical
// pixel: drawn at the device pixels (twice the widget's size, the ratio set,
// so they fill their widget sharp), with the pixel rules counted in logical
// pixels, and nothing blended between the colours the views draw with. The
// scale factor must be set before the application starts, so the test runs
// this program again with QT_SCALE_FACTOR=2 for the cases under the Scaled suite.
#include "core/gui/colors.h"
#include "core/tickclock.h"
#include "processing/packetintake.h"
#include "properties/displayproperties.h"
#include "views/gui/deviceimage.h"
#include "views/gui/noiseview.h"
#include "views/gui/view3d.h"
#include "views/gui/ytview.h"
#include "views/ytsweep.h"

#include "nullintakeviews.h"
#include "scriptedprompter.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace zl604;

namespace {

bool scaled() { return qgetenv("QT_SCALE_FACTOR") == "2"; }

// The distinct colours of a picture.
QSet<QRgb> coloursOf(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) | 0xFF000000U);
    return colours;
}

class Forwarding final : public zl604::testing::NullIntakeViews {
public:
    YtView* yt = nullptr;
    NoiseView* noise = nullptr;
    void clearYtStrip(int c) override { yt->clearStrip(c); }
    void drawYtBlock(int k, int c) override { yt->drawBlock(k, c); }
    void refreshYtStrip(int c) override { yt->refreshStrip(c); }
    void drawHistogram(int t) override { noise->drawHistogram(t); }
};

class Scaled : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!scaled())
            GTEST_SKIP() << "runs with QT_SCALE_FACTOR=2 (see DevicePixels.AtScaleFactorTwo)";
        props = defaultDisplayProperties(QStringLiteral(ZL604_SOURCE_DIR) + QStringLiteral("/resources"));
        intake = std::make_unique<PacketIntake>(props, clock, views);
    }

    // Readings of Channel 0 whose traces rise along the sweep.
    void feed(int count)
    {
        std::vector<MeasurementRecord> batch;
        for (int i = 0; i < count; ++i) {
            MeasurementRecord r;
            r.Channel = 0;
            r.AngularDataA = static_cast<float>(10.0 + i % 64);
            r.AngularDataB = static_cast<float>(100.0 - i % 64);
            batch.push_back(r);
        }
        intake->processBatch(batch);
    }

    DisplayProperties props;
    ManualClock clock;
    Forwarding views;
    std::unique_ptr<PacketIntake> intake;
};

} // namespace

TEST(DevicePixels, PicturesFollowTheRatioAndCountLogicalPixels)
{
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        const QImage image = deviceImage(QSize(101, 40), ratio);
        EXPECT_EQ(image.devicePixelRatio(), ratio);
        EXPECT_EQ(image.size(), QSize(static_cast<int>(std::ceil(101 * ratio)), static_cast<int>(std::ceil(40 * ratio))));
        EXPECT_EQ(logicalSize(image), QSize(101, 40)) << ratio;
        EXPECT_TRUE(fitsDevice(image, QSize(101, 40), ratio));
        EXPECT_FALSE(fitsDevice(image, QSize(100, 40), ratio));
    }
    EXPECT_FALSE(fitsDevice(deviceImage(QSize(10, 10), 1.0), QSize(10, 10), 2.0));
}

TEST(DevicePixels, AtScaleFactorTwo)
{
    if (scaled())
        GTEST_SKIP() << "already scaled";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Scaled.*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << qPrintable(output);
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 3 tests"))) << qPrintable(output);
}

TEST_F(Scaled, YtStripsAreDrawnAtDevicePixelsWithoutBlending)
{
    YtView view(props, *intake);
    views.yt = &view;
    intake->setViewMode(ViewMode::PlotYt);
    intake->setRefreshRateYt(1);
    view.resize(600, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_EQ(view.devicePixelRatio(), 2.0);
    feed(64);

    const QImage& image = view.stripImage(0);
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_EQ(image.size(), 2 * view.strip(0)->size());
    EXPECT_EQ(view.stripSize(0), view.strip(0)->size());
    // Background and the two trace colours, nothing in between.
    const QSet<QRgb> expected{toQColor(props.PlotYt.ColPlotB[0]).rgb(), toQColor(props.PlotYt.ColTrace[0][0]).rgb(),
                              toQColor(props.PlotYt.ColTrace[0][1]).rgb()};
    EXPECT_EQ(coloursOf(image), expected);
    // Each pixel of the sweep's pixel rule is a whole square of 2 x 2 device
    // pixels in the trace's colour, neither shifted nor blurred.
    for (int t = 0; t < 2; ++t) {
        const std::vector<QPoint> pixels =
            ytTracePixels(view.sweep(), props.PlotYt, 0, 0, t, YtMode::Mean, view.stripSize(0));
        ASSERT_FALSE(pixels.empty());
        const std::vector<QPoint> later =
            t == 0 ? ytTracePixels(view.sweep(), props.PlotYt, 0, 0, 1, YtMode::Mean, view.stripSize(0))
                   : std::vector<QPoint>{};
        const QRgb colour = toQColor(props.PlotYt.ColTrace[0][t]).rgb();
        for (const QPoint& p : pixels) {
            if (std::find(later.begin(), later.end(), p) != later.end())
                continue;  // drawn over by the next trace
            for (const QPoint& d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                EXPECT_EQ(image.pixel(2 * p + d) | 0xFF000000U, colour) << t << " " << p.x() << "," << p.y();
        }
    }
}

TEST_F(Scaled, NoisePicturesAreDrawnAtDevicePixelsWithoutBlending)
{
    NoiseView view(props, *intake);
    views.noise = &view;
    intake->setViewMode(ViewMode::Histogram);
    intake->setRefreshRateNoise(200);
    view.resize(600, 500);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    feed(200);

    const QImage& image = view.pictureImage(0);
    ASSERT_TRUE(view.histogram(0).HistogramValid);
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_EQ(logicalSize(image), view.findChild<QWidget*>(QStringLiteral("picNoiseAnalysis_0"))->size() - QSize(2, 2));
    const QSet<QRgb> expected{toQColor(props.Histogram.ColPlotB[0]).rgb(),
                              toQColor(props.Histogram.ColTrace[0][0]).rgb()};
    EXPECT_EQ(coloursOf(image), expected);
}

TEST_F(Scaled, CubePicturesAreDrawnAtDevicePixels)
{
    zl604::testing::ScriptedPrompter prompter;
    View3D view(props, prompter);
    view.resize(800, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(view.init3D());
    const QWidget* picture = view.findChild<QWidget*>(QStringLiteral("pic3D_0"));
    const QImage& image = view.image(0);
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_EQ(image.size(), 2 * picture->size());
    // The cube is drawn in the middle of the picture, at the device pixels.
    const QRgb background = QColor::fromRgb(props.View3D.ColBackRenderer).rgb();
    EXPECT_NE(image.pixel(image.width() / 2, image.height() / 2) | 0xFF000000U, background | 0xFF000000U);
    EXPECT_EQ(image.pixel(1, 1) | 0xFF000000U, background | 0xFF000000U);
}

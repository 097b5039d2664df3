// The drift plot drawn into the shared strips by records running through the
// intake: the pixels of a drift sweep on a strip of known size (marker at the
// left edge, the pen stopping short of slot 60's column), hidden traces, the
// auto-range labels, the Update flag, redraws after a property change and the
// cleared strips after a reset.
#include "core/gui/colors.h"
#include "core/tickclock.h"
#include "processing/driftmeasurement.h"
#include "processing/packetintake.h"
#include "properties/displayproperties.h"
#include "views/driftsweep.h"
#include "views/gui/driftplot.h"
#include "views/gui/ytview.h"

#include "nullintakeviews.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

using namespace zl604;

namespace {

using PixelSet = std::set<std::pair<int, int>>;

const Colour kRed = 0x0000FF;    // trace A / X
const Colour kGreen = 0x00FF00;  // trace Y
const Colour kBlue = 0xFF0000;   // trace B (Angular Data)
const Colour kBackground = 0x000000;

// Hands the measurement's slot notices to the plot, as the main window does.
class ForwardingDriftViews final : public DriftViews {
public:
    DriftPlot* plot = nullptr;
    void driftSlotCompleted(int kind, int channel) override { plot->slotCompleted(kind, channel); }
    void driftMeasurementComplete() override {}
};

class DriftPlotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        props = defaultDisplayProperties(QStringLiteral("/tmp"));
        props.Drift.ColPlotB.fill(kBackground);
        intake = std::make_unique<PacketIntake>(props, clock, intakeViews);
        intake->setViewMode(ViewMode::PlotDrift);
        intake->switches().driftRunning = true;
        measurement = std::make_unique<DriftMeasurement>(props.Drift, &driftViews);
        intake->setDriftSink(measurement.get());
        view = std::make_unique<YtView>(props, *intake);
        view->setDriftMode(true);
        plot = std::make_unique<DriftPlot>(props, *measurement, *view);
        driftViews.plot = plot.get();
        view->resize(600, 700);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        measurement->start(clock.nowMs());
    }
    void TearDown() override
    {
        intake->setDriftSink(nullptr);
        driftViews.plot = nullptr;
        plot.reset();
        view.reset();
        QLocale::setDefault(m_savedLocale);
    }

    void setKind(int kind)
    {
        intake->setDataKind(kind);
        measurement->setDataKind(kind);
        view->setDataKind(kind);
    }

    // Channel c sends one record per 500 ms for `slotCount` slots of 1 s; the
    // record of slot p carries value(p) in every trace's base.
    void feed(int channel, int slotCount, const std::function<double(int)>& value)
    {
        const qint64 start = measurement->startTick();
        for (int p = 0; p < slotCount; ++p) {
            for (qint64 at : {start + 1000 * p + 500, start + 1000 * (p + 1)}) {
                clock.set(at);
                MeasurementRecord r;
                r.Channel = static_cast<qint16>(channel);
                const double v = value(p);
                r.AngularDataA = static_cast<float>(v);
                r.AngularDataB = static_cast<float>(v + 1.0);
                r.VectorLengthX = static_cast<qint32>(v);
                r.VectorLengthY = static_cast<qint32>(2 * v);
                r.VectorLengthZ = static_cast<qint32>(3 * v);
                const std::vector<MeasurementRecord> batch{r};
                intake->processBatch(batch);
            }
        }
    }

    [[nodiscard]] PixelSet pixelsOf(int channel, Colour colour) const
    {
        const QImage& img = view->stripImage(channel);
        const QRgb wanted = toQColor(colour).rgb();
        PixelSet out;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == wanted)
                    out.insert({x, y});
        return out;
    }

    [[nodiscard]] int pixelCount(int channel) const
    {
        const QSize s = view->stripSize(channel);
        return s.width() * s.height();
    }

    [[nodiscard]] QLabel* label(const char* stem, int trace, int channel) const
    {
        return view->findChild<QLabel*>(QString::fromLatin1(stem) + QString::number(trace + 1) + QLatin1Char('_') +
                                        QString::number(channel));
    }

    DisplayProperties props;
    ManualClock clock{10000};
    zl604::testing::NullIntakeViews intakeViews;
    ForwardingDriftViews driftViews;
    std::unique_ptr<PacketIntake> intake;
    std::unique_ptr<DriftMeasurement> measurement;
    std::unique_ptr<YtView> view;
    std::unique_ptr<DriftPlot> plot;

private:
    QLocale m_savedLocale;
};

TEST_F(DriftPlotTest, FullDriftSweepFromTheMarkerToTheColumnBeforeSlot60)
{
    // Trace A rises by 0.01 per slot: slot 60 at +0.6, the top of the range.
    props.Drift.TraceVisible[0][2][1] = 0;
    props.Drift.RangeMin[0][2][0] = -0.2;
    props.Drift.RangeMax[0][2][0] = 0.6;
    feed(2, kDriftSlots, [](int p) { return 20.0 + 0.01 * p; });
    ASSERT_EQ(measurement->slotIndex(0, 2), kDriftSlots);

    const QSize s = view->stripSize(2);
    const PixelSet red = pixelsOf(2, kRed);
    // Exactly what the drift rules computed, nothing else on the strip.
    PixelSet expected;
    for (const QPoint& p : driftTracePixels(plot->sweep(), props.Drift, 0, 2, 0, kDriftSlots, s))
        expected.emplace(p.x(), p.y());
    EXPECT_EQ(red, expected);
    EXPECT_EQ(static_cast<int>(pixelsOf(2, kBackground).size()), pixelCount(2) - static_cast<int>(red.size()));

    // Zero drift sits a quarter up the strip; the marker spans columns 0..2
    // around it, the pen ends one column short of slot 60 near the top row.
    const YtRowMapping m = ytRowMapping(-0.2, 0.6, s.height());
    const int zeroRow = m.row(0.0);
    for (int x = 0; x < 3; ++x)
        for (int y = zeroRow - 1; y <= zeroRow + 1; ++y)
            EXPECT_TRUE(red.count({x, y})) << x << ',' << y;
    EXPECT_FALSE(red.count({3, zeroRow - 2}));
    int maxX = 0;
    int rowAtMaxX = 0;
    for (const auto& [x, y] : red)
        if (x > maxX) {
            maxX = x;
            rowAtMaxX = y;
        }
    EXPECT_EQ(maxX, s.width() - 2);
    EXPECT_LE(rowAtMaxX, 2);
    // Other strips stay empty.
    EXPECT_TRUE(pixelsOf(3, kRed).empty());
}

TEST_F(DriftPlotTest, AfterTheFirstSlotATraceIsTheMarkerOnly)
{
    feed(0, 1, [](int) { return 100.0; });
    const QSize s = view->stripSize(0);
    // Default range -0.2 .. 0.2: zero drift in the middle row.
    const int zeroRow = ytRowMapping(-0.2, 0.2, s.height()).row(0.0);
    const PixelSet blue = pixelsOf(0, kBlue); // trace B drawn last, over A's marker
    EXPECT_EQ(blue.size(), 12U);
    for (const auto& [x, y] : blue) {
        EXPECT_LE(x, 2);
        EXPECT_LE(std::abs(y - zeroRow), 2);
    }
}

TEST_F(DriftPlotTest, HiddenTraceDrawsNothing)
{
    props.Drift.TraceVisible[0][1][0] = 0;
    feed(1, 5, [](int p) { return 50.0 + 0.05 * p; });
    EXPECT_TRUE(pixelsOf(1, kRed).empty());
    EXPECT_FALSE(pixelsOf(1, kBlue).empty());
}

TEST_F(DriftPlotTest, AutoRangeMovesTheDriftRangesAndTheirLabels)
{
    setKind(1);
    props.Drift.RangeAuto[1][4] = 1;
    props.Drift.TraceVisible[1][4][2] = 0;
    const std::vector<double> means{1000.0, 1100.0, 950.0};
    feed(4, 3, [&](int p) { return means[p]; });

    EXPECT_DOUBLE_EQ(props.Drift.RangeMin[1][4][0], -50.0);
    EXPECT_DOUBLE_EQ(props.Drift.RangeMax[1][4][0], 100.0);
    EXPECT_EQ(label("lblYtScaleYmax_", 0, 4)->text(), QStringLiteral("X:100.00"));
    EXPECT_EQ(label("lblYtScaleYmin_", 0, 4)->text(), QStringLiteral("X:-50.000"));
    EXPECT_EQ(label("lblYtScaleYmax_", 1, 4)->text(), QStringLiteral("Y:200.00"));
    EXPECT_EQ(label("lblYtScaleYmin_", 1, 4)->text(), QStringLiteral("Y:-100.00"));
    // The hidden trace keeps its range and labels.
    EXPECT_DOUBLE_EQ(props.Drift.RangeMax[1][4][2], 200.0);
    EXPECT_EQ(label("lblYtScaleYmax_", 2, 4)->text(), QStringLiteral("Z:200.00"));
    // A Channel without auto range keeps its labels too.
    feed(5, 3, [&](int p) { return means[p]; });
    EXPECT_EQ(label("lblYtScaleYmax_", 0, 5)->text(), QStringLiteral("X:200.00"));
    EXPECT_FALSE(pixelsOf(4, kGreen).empty());
}

TEST_F(DriftPlotTest, ChannelWithoutUpdateIsNotDrawn)
{
    props.Drift.Update[0][6] = 0;
    feed(6, 4, [](int p) { return 10.0 + 0.1 * p; });
    EXPECT_EQ(measurement->slotIndex(0, 6), 4);
    // The strip keeps what it showed since the view was laid out: the
    // zero-level marker of the empty snapshot, trace B over trace A.
    const PixelSet blue = pixelsOf(6, kBlue);
    EXPECT_EQ(blue.size(), 12U);
    EXPECT_EQ(static_cast<int>(pixelsOf(6, kBackground).size()), pixelCount(6) - 12);
    for (const auto& [x, y] : blue)
        EXPECT_LE(x, 2);
}

TEST_F(DriftPlotTest, PropertyChangeRedrawsTheSnapshotInTheNewColours)
{
    props.Drift.TraceVisible[0][3][1] = 0;
    feed(3, 6, [](int p) { return 30.0 + 0.02 * p; });
    const PixelSet before = pixelsOf(3, kRed);
    ASSERT_FALSE(before.empty());

    props.Drift.ColTrace[0][0] = kGreen;
    view->applyProperties();
    EXPECT_TRUE(pixelsOf(3, kRed).empty());
    EXPECT_EQ(pixelsOf(3, kGreen), before);

    props.Drift.ColTrace[0][0] = kRed;
    plot->redrawAll();
    EXPECT_EQ(pixelsOf(3, kRed), before);
}

TEST_F(DriftPlotTest, ResetClearsEveryStripAndARedrawShowsOnlyTheMarker)
{
    props.Drift.TraceVisible[0][7][1] = 0;
    feed(7, 6, [](int p) { return 30.0 + 0.02 * p; });
    ASSERT_GT(pixelsOf(7, kRed).size(), 12U);

    measurement->reset(clock.nowMs());
    plot->resetStrips();
    for (int c = 0; c < kChannels; ++c)
        EXPECT_EQ(static_cast<int>(pixelsOf(c, kBackground).size()), pixelCount(c)) << c;

    // A property change before the next slot: the zero-level marker alone.
    view->applyProperties();
    const PixelSet red = pixelsOf(7, kRed);
    EXPECT_EQ(red.size(), 12U);
    for (const auto& [x, y] : red)
        EXPECT_LE(x, 2);
}

} // namespace

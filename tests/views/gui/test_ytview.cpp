// The Y/t strips as drawn by the intake's hand-offs: pixel geometry of Mean
// and MinMax sweeps on a strip of known size, clearing versus Overlayed,
// hidden traces, labels and colours, and the cursor lines driven by the mouse.
#include "core/gui/colors.h"
#include "core/numberforms.h"
#include "core/tickclock.h"
#include "processing/packetintake.h"
#include "properties/displayproperties.h"
#include "views/gui/ytview.h"

#include "nullintakeviews.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

using namespace zl604;

namespace {

// Hands the intake's Y/t calls to the view, as the main window does.
class ForwardingViews final : public zl604::testing::NullIntakeViews {
public:
    YtView* view = nullptr;
    void clearYtStrip(int c) override { view->clearStrip(c); }
    void drawYtBlock(int k, int c) override { view->drawBlock(k, c); }
    void refreshYtStrip(int c) override { view->refreshStrip(c); }
};

class YtViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        props = defaultDisplayProperties(QStringLiteral("/tmp"));
        props.PlotYt.ColPlotB[0] = props.PlotYt.ColPlotB[1] = 0x000000;
        intake = std::make_unique<PacketIntake>(props, clock, views);
        intake->setViewMode(ViewMode::PlotYt);
        intake->setRefreshRateYt(1);
        view = std::make_unique<YtView>(props, *intake);
        views.view = view.get();
        // Shown, so that resizes lay the strips out at once.
        view->resize(600, 700);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    void TearDown() override
    {
        views.view = nullptr;
        view.reset();
        QLocale::setDefault(m_savedLocale);
    }

    void setKind(int kind)
    {
        intake->setDataKind(kind);
        view->setDataKind(kind);
    }

    // 64 readings of Channel c; value(i, t) gives trace t of reading i.
    void feed(int channel, const std::function<double(int, int)>& value, int readingsPerPoint = 1)
    {
        std::vector<MeasurementRecord> batch;
        for (int i = 0; i < kYtSweepPoints * readingsPerPoint; ++i) {
            MeasurementRecord r;
            r.Channel = static_cast<qint16>(channel);
            r.AngularDataA = static_cast<float>(value(i, 0));
            r.AngularDataB = static_cast<float>(value(i, 1));
            r.VectorLengthX = static_cast<qint32>(value(i, 0));
            r.VectorLengthY = static_cast<qint32>(value(i, 1));
            r.VectorLengthZ = static_cast<qint32>(value(i, 2));
            r.TimeStamp = 100 * i;
            batch.push_back(r);
        }
        intake->processBatch(batch);
    }

    // Pixels of one colour in the strip image.
    [[nodiscard]] std::set<std::pair<int, int>> pixelsOf(int channel, Colour colour) const
    {
        const QImage& img = view->stripImage(channel);
        const QRgb wanted = toQColor(colour).rgb();
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == wanted)
                    out.insert({x, y});
        return out;
    }

    [[nodiscard]] QLabel* label(const char* stem, int trace, int channel) const
    {
        return view->findChild<QLabel*>(QString::fromLatin1(stem) + QString::number(trace + 1) + QLatin1Char('_') +
                                        QString::number(channel));
    }

    [[nodiscard]] QWidget* line(const char* stem, int channel) const
    {
        return view->findChild<QWidget*>(QString::fromLatin1(stem) + QLatin1Char('_') + QString::number(channel));
    }

    DisplayProperties props;
    ManualClock clock;
    ForwardingViews views;
    std::unique_ptr<PacketIntake> intake;
    std::unique_ptr<YtView> view;

private:
    QLocale m_savedLocale;
};

const Colour kRed = 0x0000FF;    // trace A / X
const Colour kBlue = 0xFF0000;   // trace B (Angular Data)

TEST_F(YtViewTest, ControlsCarryTheirNames)
{
    EXPECT_EQ(view->objectName(), QStringLiteral("picDisplayYt"));
    EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("picYtFrame")), nullptr);
    for (int c = 0; c < kChannels; ++c) {
        EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("picYt_") + QString::number(c)), view->strip(c));
        for (int t = 0; t < 3; ++t) {
            EXPECT_NE(label("lblYtScaleYmax_", t, c), nullptr);
            EXPECT_NE(label("lblYtScaleYmin_", t, c), nullptr);
        }
        for (const char* name : {"lineYtFrameTop", "lineYtFrameBottom", "lineYtFrameLeft", "lineYtFrameRight",
                                 "lineYtCursT1", "lineYtCursT2", "lineYtCursY1", "lineYtCursY2"})
            EXPECT_NE(line(name, c), nullptr) << name;
    }
}

TEST_F(YtViewTest, StripsFillTheFrameAndKeepTheirImagesInSize)
{
    const QSize s = view->stripSize(0);
    EXPECT_GT(s.width(), 300);
    EXPECT_GT(s.height(), 50);
    for (int c = 1; c < kChannels; ++c) {
        EXPECT_EQ(view->stripSize(c), s);
        EXPECT_GT(view->strip(c)->y(), view->strip(c - 1)->geometry().bottom());
    }
    EXPECT_EQ(view->strip(0)->size(), s);
    view->resize(800, 500);
    EXPECT_EQ(view->stripSize(3), view->strip(3)->size());
    EXPECT_GT(view->stripSize(3).width(), s.width());
}

TEST_F(YtViewTest, FlatSweepUnderAutoRangeLiesOnTheBottomRowAcrossTheStrip)
{
    props.PlotYt.RangeAuto[0][2] = 1;
    feed(2, [](int, int t) { return t == 0 ? 123.0 : 200.0; });
    const QSize s = view->stripSize(2);
    const int bottom = s.height() - 1;
    // Trace A first, then B over it: all of A's row is painted by B.
    const auto blue = pixelsOf(2, kBlue);
    EXPECT_EQ(blue.size(), static_cast<size_t>(s.width() - 1));   // column 0 up to the last point, not including it
    EXPECT_TRUE(blue.count({0, bottom}));
    EXPECT_TRUE(blue.count({s.width() - 2, bottom}));
    for (const auto& p : blue)
        EXPECT_EQ(p.second, bottom);
    EXPECT_EQ(props.PlotYt.RangeMin[0][2][0], 123.0);
    EXPECT_EQ(props.PlotYt.RangeMax[0][2][0], 123.0);
    EXPECT_EQ(label("lblYtScaleYmax_", 0, 2)->text(), QStringLiteral("A:123.00"));
    EXPECT_EQ(label("lblYtScaleYmin_", 1, 2)->text(), QStringLiteral("B:200.00"));
    // Nothing on the other strips.
    EXPECT_TRUE(pixelsOf(3, kBlue).empty());
}

TEST_F(YtViewTest, MeanSweepRunsFromColumnZeroToTheLastPoint)
{
    // Trace A climbs from 0 to 359.999 - a bit; B is hidden.
    props.PlotYt.TraceVisible[0][0][1] = 0;
    feed(0, [](int i, int) { return i * 5.0; });
    const QSize s = view->stripSize(0);
    const auto red = pixelsOf(0, kRed);
    ASSERT_FALSE(red.empty());
    EXPECT_TRUE(red.count({0, s.height() - 1}));   // point 0 (value 0) on the bottom row
    // The point 63 sits on the last column; the pen reaches the column before it.
    int maxX = 0;
    for (const auto& p : red)
        maxX = std::max(maxX, p.first);
    EXPECT_EQ(maxX, s.width() - 2);
    // One connected polyline: every column from 0 to W-2 holds a pixel.
    std::set<int> columns;
    for (const auto& p : red)
        columns.insert(p.first);
    EXPECT_EQ(static_cast<int>(columns.size()), s.width() - 1);
    EXPECT_TRUE(pixelsOf(0, kBlue).empty());
}

TEST_F(YtViewTest, MinMaxBarsHaveTicksAtBothEndsAndAreNotJoined)
{
    setKind(1);
    view->setMinMaxMode(true);
    props.PlotYt.TraceVisible[1][4] = {1, 0, 0};
    props.PlotYt.RangeMin[1][4][0] = 0.0;
    props.PlotYt.RangeMax[1][4][0] = view->stripSize(4).height() - 1.0;   // one unit per row
    // Two readings per point: 10 and 20, so every bar spans rows H-11 .. H-21.
    intake->setRefreshRateYt(2);
    feed(4, [](int i, int) { return i % 2 == 0 ? 10.0 : 20.0; }, 2);
    const QSize s = view->stripSize(4);
    const int lo = s.height() - 1 - 10;
    const int hi = s.height() - 1 - 20;
    const auto red = pixelsOf(4, kRed);
    // First bar at column 0 (its tick cut at the left edge), last at W-1.
    for (int y = hi; y <= lo; ++y) {
        EXPECT_TRUE(red.count({0, y})) << y;
        EXPECT_TRUE(red.count({s.width() - 1, y})) << y;
    }
    EXPECT_TRUE(red.count({1, lo}));
    EXPECT_TRUE(red.count({1, hi}));
    EXPECT_FALSE(red.count({1, lo - 1}));   // ticks only, no bar at x + 1
    EXPECT_TRUE(red.count({s.width() - 2, hi}));
    // Nothing between the ticks' rows apart from bars: every pixel is on a bar row band.
    for (const auto& p : red) {
        EXPECT_GE(p.second, hi);
        EXPECT_LE(p.second, lo);
    }
}

TEST_F(YtViewTest, HiddenTracesDrawNothingButTheirSnapshotComesBack)
{
    props.PlotYt.TraceVisible[0][5] = {0, 0, 0};
    view->applyProperties();   // as the menu's Visible command ends
    feed(5, [](int, int) { return 100.0; });
    EXPECT_TRUE(pixelsOf(5, kRed).empty());
    EXPECT_TRUE(pixelsOf(5, kBlue).empty());
    EXPECT_EQ(pixelsOf(5, 0x000000).size(), static_cast<size_t>(view->stripSize(5).width() * view->stripSize(5).height()));
    EXPECT_FALSE(label("lblYtScaleYmax_", 0, 5)->isVisibleTo(view.get()));

    props.PlotYt.TraceVisible[0][5][0] = 1;
    view->applyProperties();
    EXPECT_FALSE(pixelsOf(5, kRed).empty());
    EXPECT_TRUE(label("lblYtScaleYmax_", 0, 5)->isVisibleTo(view.get()));
}

TEST_F(YtViewTest, OverlayedSweepsStayClearedOnesGo)
{
    const double range = view->stripSize(1).height() - 1.0;
    props.PlotYt.RangeMax[0][1] = {range, range, range};
    props.PlotYt.TraceVisible[0][1][1] = 0;
    const int h = view->stripSize(1).height();

    intake->switches().ytOverlay = true;
    feed(1, [](int, int) { return 10.0; });
    feed(1, [](int, int) { return 20.0; });
    auto red = pixelsOf(1, kRed);
    EXPECT_TRUE(red.count({5, h - 11}));
    EXPECT_TRUE(red.count({5, h - 21}));

    intake->switches().ytOverlay = false;
    feed(1, [](int, int) { return 30.0; });
    red = pixelsOf(1, kRed);
    EXPECT_FALSE(red.count({5, h - 11}));
    EXPECT_FALSE(red.count({5, h - 21}));
    EXPECT_TRUE(red.count({5, h - 31}));

    // clearStrip: the plot background of the current kind everywhere.
    props.PlotYt.ColPlotB[0] = 0x203040;
    view->clearStrip(1);
    EXPECT_EQ(pixelsOf(1, 0x203040).size(), static_cast<size_t>(view->stripSize(1).width() * h));
}

TEST_F(YtViewTest, ASweepShowsAsItWasDrawnWhateverChangesBeforeTheRepaint)
{
    props.PlotYt.TraceVisible[0][3][1] = 0;
    feed(3, [](int i, int) { return i * 5.0; });
    // Changes that apply from the next draw on, made before the strip repaints.
    view->setMinMaxMode(true);
    props.PlotYt.ColTrace[0][0] = 0x00FF00;
    props.PlotYt.RangeMax[0][3][0] *= 2.0;

    const QSize s = view->stripSize(3);
    const auto red = pixelsOf(3, kRed);
    EXPECT_TRUE(pixelsOf(3, 0x00FF00).empty());
    // The Mean polyline in the old range: from the bottom left corner through
    // every column up to the one before the last point.
    EXPECT_TRUE(red.count({0, s.height() - 1}));
    std::set<int> columns;
    for (const auto& p : red)
        columns.insert(p.first);
    EXPECT_EQ(static_cast<int>(columns.size()), s.width() - 1);
}

TEST_F(YtViewTest, NothingIsRedrawnBeforeTheFirstSweep)
{
    view->applyProperties();
    EXPECT_TRUE(pixelsOf(0, kRed).empty());
    EXPECT_TRUE(pixelsOf(0, kBlue).empty());
}

TEST_F(YtViewTest, ApplyPropertiesColoursFrameLabelsAndLines)
{
    props.PlotYt.ColBack[0] = 0x112233;
    props.PlotYt.ColFrame[0] = 0x445566;
    props.PlotYt.ColCursor[0] = 0x778899;
    props.PlotYt.ColTrace[0][1] = 0x00AA00;
    view->applyProperties();
    EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("picYtFrame"))->palette().color(QPalette::Window),
              toQColor(0x112233));
    EXPECT_EQ(label("lblYtScaleYmin_", 1, 6)->palette().color(QPalette::WindowText), toQColor(0x00AA00));
    EXPECT_EQ(line("lineYtFrameLeft", 6)->palette().color(QPalette::Window), toQColor(0x445566));
    EXPECT_EQ(line("lineYtCursY2", 6)->palette().color(QPalette::Window), toQColor(0x778899));
    // The labels show the ranges; the third pair only for kinds with three traces.
    EXPECT_EQ(label("lblYtScaleYmax_", 0, 6)->text(), QStringLiteral("A:360.00"));
    EXPECT_EQ(label("lblYtScaleYmin_", 0, 6)->text(), QStringLiteral("A:0.0000"));
    EXPECT_FALSE(label("lblYtScaleYmax_", 2, 6)->isVisibleTo(view.get()));
    setKind(1);
    EXPECT_EQ(label("lblYtScaleYmax_", 2, 6)->text(), QStringLiteral("Z:260000"));
    EXPECT_TRUE(label("lblYtScaleYmax_", 2, 6)->isVisibleTo(view.get()));
}

// ---- cursors driven by the mouse ---------------------------------------------

class YtViewMouseTest : public YtViewTest {
protected:
    void SetUp() override
    {
        YtViewTest::SetUp();
        view->setCursorsShown(true);
    }
    [[nodiscard]] QWidget* stripOf(int c) const { return view->strip(c); }
};

TEST_F(YtViewMouseTest, CursorLinesShowWithTheCommandButNotInTheDriftView)
{
    EXPECT_TRUE(line("lineYtCursT1", 0)->isVisible());
    view->setCursorsShown(false);
    EXPECT_FALSE(line("lineYtCursT1", 0)->isVisible());
    view->setCursorsShown(true);
    view->setDriftMode(true);
    EXPECT_FALSE(line("lineYtCursY2", 7)->isVisible());
    view->setDriftMode(false);
    EXPECT_TRUE(line("lineYtCursY2", 7)->isVisible());
}

TEST_F(YtViewMouseTest, DraggingAnAmplitudeCursor)
{
    QSignalSpy pressed(view.get(), &YtView::stripPressed);
    QSignalSpy changed(view.get(), &YtView::cursorsChanged);
    QWidget* strip = stripOf(3);
    QWidget* y1 = line("lineYtCursY1", 3);
    const int y = y1->y();

    QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, QPoint(10, y + 4));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toInt(), 3);
    EXPECT_EQ(view->selectedChannel(), 3);
    EXPECT_EQ(view->cursors().channel(3).drag, YtCursorDrag::AmplitudeY1);
    EXPECT_EQ(strip->cursor().shape(), YtView::kDragPointer);

    QTest::mouseMove(strip, QPoint(10, y + 10));
    EXPECT_EQ(y1->y(), y + 10);
    EXPECT_GE(changed.count(), 2);
    // Outside the strip the line stays where it was.
    QTest::mouseMove(strip, QPoint(10, strip->height() + 5));
    EXPECT_EQ(y1->y(), y + 10);

    QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier, QPoint(10, y + 10));
    EXPECT_EQ(view->cursors().channel(3).drag, YtCursorDrag::None);
    EXPECT_EQ(strip->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(YtViewMouseTest, FivePixelsAwayGrabsNothing)
{
    QWidget* strip = stripOf(0);
    const int y = line("lineYtCursY2", 0)->y();
    QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, QPoint(2, y - 5));
    EXPECT_EQ(view->cursors().channel(0).drag, YtCursorDrag::None);
    EXPECT_NE(strip->cursor().shape(), YtView::kDragPointer);
    QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier, QPoint(2, y - 5));
}

TEST_F(YtViewMouseTest, TimeCursorSnapsToAPointAndShiftFollowsTraceA)
{
    props.PlotYt.RangeAuto[0][2] = 1;
    feed(2, [](int i, int t) { return t == 0 ? i * 2.0 : 0.0; });   // A climbs, auto range 0..126
    QWidget* strip = stripOf(2);
    QWidget* t1 = line("lineYtCursT1", 2);
    const float step = ytPointStep(strip->width());

    // Half-way between the amplitude cursors, away from both.
    const int y = (line("lineYtCursY1", 2)->y() + line("lineYtCursY2", 2)->y()) / 2;
    QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, QPoint(t1->x() + 3, y));
    ASSERT_EQ(view->cursors().channel(2).drag, YtCursorDrag::TimeT1);
    // Move to between points 9 and 10, nearer 10, with Shift held.
    const int x = static_cast<int>(step * 9.8F);
    QTest::mouseMove(strip, QPoint(x, y));
    EXPECT_EQ(view->cursors().channel(2).index[0], 10);
    // Qt's mouseMove does not carry modifiers; send the Shift drag by hand.
    QMouseEvent shiftMove(QEvent::MouseMove, QPointF(x, y), strip->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                          Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(strip, &shiftMove);
    EXPECT_EQ(view->cursors().channel(2).index[0], 10);
    EXPECT_EQ(t1->x(), forms::roundToInt32(step * 10.0F));
    // Y1 went to trace A's value at point 10 (20 of 0..126).
    const YtRowMapping m = ytRowMapping(0.0, 126.0, strip->height());
    EXPECT_EQ(line("lineYtCursY1", 2)->y(), m.row(20.0));
    QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier, QPoint(x, 1));
}

TEST_F(YtViewMouseTest, RightReleaseAsksForTheMenu)
{
    QSignalSpy menu(view.get(), &YtView::contextMenuRequested);
    QTest::mousePress(stripOf(6), Qt::RightButton, Qt::NoModifier, QPoint(20, 5));
    QTest::mouseRelease(stripOf(6), Qt::RightButton, Qt::NoModifier, QPoint(20, 5));
    ASSERT_EQ(menu.count(), 1);
    EXPECT_EQ(menu.at(0).at(0).toInt(), 6);
    EXPECT_EQ(view->selectedChannel(), 6);
}

TEST_F(YtViewMouseTest, DriftViewGrabsWithoutChangingThePointer)
{
    view->setDriftMode(true);
    QWidget* strip = stripOf(1);
    const YtCursorLines lines = view->cursors().channel(1).lines;
    QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, QPoint(2, static_cast<int>(lines.y1y)));
    EXPECT_EQ(view->cursors().channel(1).drag, YtCursorDrag::AmplitudeY1);
    EXPECT_NE(strip->cursor().shape(), YtView::kDragPointer);
    QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier, QPoint(2, static_cast<int>(lines.y1y)));
}

TEST_F(YtViewMouseTest, CursorWindowTextsOfTheSelectedChannel)
{
    QTest::mousePress(stripOf(4), Qt::RightButton, Qt::NoModifier, QPoint(1, 1));
    auto texts = view->cursorWindowTexts(QStringLiteral("ZL604Tools"), QStringLiteral("Angular Data"));
    EXPECT_EQ(texts.caption, QStringLiteral("ZL604Tools Plot Y/t Cursors - Angular Data, Channel 5"));
    EXPECT_EQ(texts.time[1][1], QStringLiteral("?"));
    feed(4, [](int, int) { return 1.0; });
    texts = view->cursorWindowTexts(QStringLiteral("ZL604Tools"), QStringLiteral("Angular Data"));
    EXPECT_EQ(texts.time[1][1], QStringLiteral("1,600"));   // point 16, 100 us apart
    EXPECT_EQ(texts.time[1][3], QStringLiteral("3,200"));
    EXPECT_EQ(texts.ampl[3][1], QStringLiteral("-"));
    QTest::mouseRelease(stripOf(4), Qt::RightButton, Qt::NoModifier, QPoint(1, 1));
}

} // namespace

// Noise-analysis view: histograms drawn from the intake's complete sample sets
// (pixel geometry on the off-screen pictures), axis labels and the range
// write-back, the read-out while the left button is held, the information
// grids, captions per kind and Channel, colours, resets and the right-click request.
#include "core/gui/colors.h"
#include "core/numberforms.h"
#include "core/tickclock.h"
#include "processing/packetintake.h"
#include "properties/displayproperties.h"
#include "views/gui/noiseview.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "nullintakeviews.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

using namespace zl604;

namespace {

// Hands the intake's noise hand-offs to the view, as the main window does.
class ForwardingViews final : public zl604::testing::NullIntakeViews {
public:
    // Stays null until SetUp has shown the view, and TearDown clears it before the view is
    // destroyed, so a hand-off outside that window is dropped instead of reaching a freed view.
    NoiseView* view = nullptr;
    // Counts every drawHistogram hand-off, even one made while no view is attached, so a test can
    // tell when and how often the intake finished a set.
    int draws = 0;
    // Counts first, then forwards, so the count stays right whether or not a view is attached.
    void drawHistogram(int trace) override
    {
        ++draws;
        if (view)
            view->drawHistogram(trace);
    }
    void refreshNoiseInfo() override
    {
        if (view)
            view->refreshInfo();
    }
};

// A reading whose traces of every kind carry value, value + 1 and value + 2
// (so each trace has a histogram of its own).
MeasurementRecord reading(int channel, double value)
{
    // Only the vector-length fields are offset by 1 and 2; the angle and angular-data fields all
    // carry the value itself.
    MeasurementRecord r;
    r.Channel = static_cast<qint16>(channel);
    // The cast truncates toward zero, so 5.7 gives X = 5, Y = 6 and Z = 7.
    r.VectorLengthX = static_cast<qint32>(value);
    r.VectorLengthY = static_cast<qint32>(value) + 1;
    r.VectorLengthZ = static_cast<qint32>(value) + 2;
    r.VectorAngleX = static_cast<float>(value);
    r.VectorAngleY = static_cast<float>(value);
    r.VectorAngleZ = static_cast<float>(value);
    r.AngularDataA = static_cast<float>(value);
    r.AngularDataB = static_cast<float>(value);
    return r;
}

// Rows of column x whose colour is the given one.
std::vector<int> rowsOf(const QImage& image, int x, const QColor& colour)
{
    // Rows are scanned from the top, so the result is in ascending order and front() is the
    // topmost matching row.
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(x, y) == colour)
            rows.push_back(y);
    return rows;
}

// Columns that hold at least one pixel of the colour.
std::vector<int> columnsOf(const QImage& image, const QColor& colour)
{
    // Columns come out in ascending order. Each column is scanned in full, so the cost is width
    // times height.
    std::vector<int> xs;
    for (int x = 0; x < image.width(); ++x)
        if (!rowsOf(image, x, colour).empty())
            xs.push_back(x);
    return xs;
}

// Middle column of a picture that is width pixels wide, as (width − 1) / 2 rounded; for width 201
// it is 100.
int half(int width) { return static_cast<int>(forms::roundHalfEven((width - 1) / 2.0)); }

class NoiseViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The default locale is swapped for US English so that thousands separators and decimal
        // points in labels and grids match the expected strings; TearDown puts the saved one back.
        m_savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Trace 0 of kind 1 and that kind's plot background are written out explicitly, because
        // the pixel checks look for these exact colours.
        props.Histogram.ColTrace[1][0] = 0x0000FF;   // defaults, spelled out for the checks
        props.Histogram.ColPlotB[1] = 0x000000;
        // The intake is put into the histogram mode before the view exists, so the view is built
        // against an intake already in that mode.
        intake.setViewMode(ViewMode::Histogram);
        view = std::make_unique<NoiseView>(props, intake);
        view->resize(700, 600);
        view->show();
        // The pixel checks need a laid-out, exposed window. The assertion in SetUp stops the test
        // if it never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        views.view = view.get();
    }
    void TearDown() override
    {
        views.view = nullptr;
        view.reset();
        QLocale::setDefault(m_savedLocale);
    }

    // The intake gets its kind, Channel and readings per set, and its partial set is discarded,
    // before the view learns the kind and Channel. With a refresh of 5, the fifth reading
    // completes a set.
    void select(int kind, int channel, int refresh)
    {
        intake.setDataKind(kind);
        intake.setNoiseChannel(channel);
        intake.setRefreshRateNoise(refresh);
        intake.resetNoise();
        view->setDataKind(kind);
        view->setChannel(channel);
    }

    // All values go in one batch, so a set completed part-way through the batch is handed off
    // during this call.
    void feed(int channel, const std::vector<double>& values)
    {
        std::vector<MeasurementRecord> batch;
        for (double v : values)
            batch.push_back(reading(channel, v));
        intake.processBatch(batch);
    }

    [[nodiscard]] QImage image(int trace) const { return view->pictureImage(trace); }
    [[nodiscard]] QColor traceColour(int kind, int trace) const
    {
        return toQColor(props.Histogram.ColTrace[kind][trace]);
    }
    template <typename T>
    [[nodiscard]] T* child(const QString& name) const
    {
        return view->findChild<T*>(name);
    }
    [[nodiscard]] QString gridText(int trace, int row, int column) const
    {
        // The grid of each trace is found by its object name with the trace index appended; row
        // and column index its cells.
        return child<QTableWidget>(QStringLiteral("MSFlexGridNoiseAnalysisInfo_%1").arg(trace))->item(row, column)->text();
    }
    [[nodiscard]] QWidget* picture(int trace) const { return child<QWidget>(QStringLiteral("picNoiseAnalysis_%1").arg(trace)); }

    ManualClock clock;
    // Members are initialised in declaration order, so props and views must come before intake,
    // which is given both in its initialiser.
    DisplayProperties props = defaultDisplayProperties(QString());
    ForwardingViews views;
    PacketIntake intake{props, clock, views};
    std::unique_ptr<NoiseView> view;

private:
    QLocale m_savedLocale;
};

} // namespace

TEST_F(NoiseViewTest, CompleteSetIsDrawnOnceWithTheModeReachingTheTop)
{
    // Kind 1 (three vector-length traces), Channel 2, five readings per set.
    select(1, 2, 5);
    feed(2, {5, 3, 5, 5});
    EXPECT_EQ(views.draws, 0);   // nothing before the set is complete
    EXPECT_FALSE(view->histogram(0).HistogramValid);
    // The fifth reading completes the set. Each of the three traces is handed off once, so draws
    // jumps from 0 to 3.
    feed(2, {7});
    EXPECT_EQ(views.draws, 3);   // once per trace of the set

    const QImage img = image(0);
    const int w = img.width();
    const int h = img.height();
    ASSERT_GT(w, 100);
    ASSERT_GT(h, 60);
    const QColor red = traceColour(1, 0);
    // Range 3..7 maps value v to column (v − 3)·(w − 1)/4, so 3 lands in column 0, 7 in column w −
    // 1 and 5 in the middle; for w = 201 that is column 100.
    const int middle = static_cast<int>(forms::roundHalfEven(2 * (w - 1) / 4.0));
    EXPECT_EQ(columnsOf(img, red), (std::vector<int>{0, middle, w - 1}));

    // The mode covers the whole column; the others a third of it, from the bottom up.
    EXPECT_EQ(rowsOf(img, middle, red).size(), static_cast<std::size_t>(h));
    // Bins 3 and 7 have one sample each against the mode's three, so they rise a third of the
    // height from the bottom; for h = 90 that is rows 60 to 89, 30 rows in all.
    const int thirdTop = static_cast<int>(forms::roundHalfEven(h - h / 3.0));
    for (int x : {0, w - 1}) {
        const std::vector<int> rows = rowsOf(img, x, red);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front(), thirdTop) << x;
        EXPECT_EQ(rows.back(), h - 1) << x;
        EXPECT_EQ(rows.size(), static_cast<std::size_t>(h - thirdTop)) << x;
    }
    // Column 1 falls between bins, so its top pixel shows the plot background set to black in
    // SetUp.
    EXPECT_EQ(img.pixelColor(1, 0), QColor(Qt::black));   // plot background elsewhere

    // Auto range: the labels and the properties follow the data.
    EXPECT_EQ(child<QLabel>("lblNoiseAnalysisScaleXmin_0")->text(), "3");
    // Trace Z carries X + 2, so its samples 5, 7, 7, 7, 9 give the upper label 9.
    EXPECT_EQ(child<QLabel>("lblNoiseAnalysisScaleXmax_0")->text(), "7");
    EXPECT_EQ(child<QLabel>("lblNoiseAnalysisScaleXmax_2")->text(), "9");   // Z = X + 2
    // With auto range on, the data's minimum and maximum are written back into the kind 1, Channel
    // 2, trace 0 range.
    EXPECT_DOUBLE_EQ(props.Histogram.RangeMin[1][2][0], 3.0);
    EXPECT_DOUBLE_EQ(props.Histogram.RangeMax[1][2][0], 7.0);

    EXPECT_TRUE(view->histogram(0).HistogramValid);
    EXPECT_EQ(view->histogram(0).BinValue, (std::vector<qint32>{3, 5, 7}));
    // Only the single entry noted here remains in the intake's store, not the five that were
    // drawn.
    EXPECT_EQ(intake.noiseSamples(0).size(), 1U);   // a fresh set is collected next
}

TEST_F(NoiseViewTest, AllEqualSamplesGiveOneFullLineInTheMiddle)
{
    // Kind 0 has two traces. 200 equal readings complete a single set.
    select(0, 0, 200);
    feed(0, std::vector<double>(200, 0.2));
    for (int t = 0; t < 2; ++t) {
        const QImage img = image(t);
        const QColor colour = traceColour(0, t);
        // When minimum and maximum are equal, the one bin is drawn in the middle column and fills
        // it from top to bottom.
        EXPECT_EQ(columnsOf(img, colour), (std::vector<int>{half(img.width())})) << t;
        EXPECT_EQ(rowsOf(img, half(img.width()), colour).size(), static_cast<std::size_t>(img.height())) << t;
        // Kind 0 labels use three decimals.
        EXPECT_EQ(child<QLabel>(QStringLiteral("lblNoiseAnalysisScaleXmin_%1").arg(t))->text(), "0.200");
        EXPECT_EQ(child<QLabel>(QStringLiteral("lblNoiseAnalysisScaleXmax_%1").arg(t))->text(), "0.200");
    }
}

TEST_F(NoiseViewTest, ManualRangeNarrowerThanTheDataLeavesOutsideValuesUndrawn)
{
    // Kind 1 on Channel 4, with auto range switched off below so the given range is used as it
    // stands.
    select(1, 4, 5);
    props.Histogram.RangeAuto[1][4][0] = 0;
    // Kind 1 ranges are snapped to whole sample units, so 4.4 becomes 4 and is written back that
    // way, as the last check shows.
    props.Histogram.RangeMin[1][4][0] = 4.4;   // rounds to 4 sample units
    props.Histogram.RangeMax[1][4][0] = 6.0;
    feed(4, {5, 3, 5, 5, 7});

    const QImage img = image(0);
    // Only the bin of 5 lies inside 4..6. It falls at (5 − 4)/(6 − 4) of the width, the middle
    // column; 3 and 7 are not drawn.
    EXPECT_EQ(columnsOf(img, traceColour(1, 0)), (std::vector<int>{half(img.width())}));
    EXPECT_EQ(child<QLabel>("lblNoiseAnalysisScaleXmin_0")->text(), "4");
    EXPECT_EQ(child<QLabel>("lblNoiseAnalysisScaleXmax_0")->text(), "6");
    EXPECT_DOUBLE_EQ(props.Histogram.RangeMin[1][4][0], 4.0);   // snapped to whole units
}

TEST_F(NoiseViewTest, ReadOutFollowsThePointerWhileTheLeftButtonIsHeld)
{
    select(1, 0, 5);
    feed(0, {5, 3, 5, 5, 7});
    auto* label = child<QLabel>("lblNoiseAnalysisInfo");
    ASSERT_NE(label, nullptr);
    // The read-out label exists from the start but stays hidden until the left button is pressed
    // on a picture.
    EXPECT_FALSE(label->isVisible());

    QWidget* pic = picture(0);
    const QImage img = image(0);
    // Integer division here, so the expected value is computed from the very column that is
    // pressed.
    const int middle = (img.width() - 1) / 2;
    // Widget coordinates are one pixel right of and below image coordinates because of the frame
    // line.
    const QPoint frame(1, 1);   // the picture's frame line around the image

    // Top of the middle column: the value in the middle of 3..7, the full count.
    const double value = 3.0 + middle * 4.0 / (img.width() - 1);
    QTest::mousePress(pic, Qt::LeftButton, {}, QPoint(middle, 0) + frame);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("Val: ") + forms::formatMask(value, u"###,###,##0") +
                                 QStringLiteral("\r\nCnt: 3"));

    // Moving with the button held: the left column, near the bottom.
    QTest::mouseMove(pic, QPoint(0, img.height() - 1) + frame);
    // The bottom row reads as a count of 0 and column 0 as the value 3, although bin 3 holds one
    // sample, because the count follows the pointer's height rather than the bin.
    EXPECT_EQ(label->text(), "Val: 3\r\nCnt: 0");
    EXPECT_TRUE(label->isVisible());

    QTest::mouseRelease(pic, Qt::LeftButton, {}, QPoint(0, img.height() - 1) + frame);
    EXPECT_FALSE(label->isVisible());

    // Moving with only the right button held shows nothing.
    const QPoint at = QPoint(middle, 0) + frame;
    // The event is built by hand so that its held-buttons field holds the right button only, with
    // no left button among them.
    QMouseEvent move(QEvent::MouseMove, at, pic->mapToGlobal(at), Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(pic, &move);
    EXPECT_FALSE(label->isVisible());
}

TEST_F(NoiseViewTest, ReadOutUsesTheFormatOfTheKind)
{
    // Kind 2, three readings per set. The read-out is taken on trace 1.
    select(2, 0, 3);
    feed(0, {0.5, 0.5, 1.0});   // 1300, 1300, 2600 sample units
    const QImage img = image(1);
    // The top of the right-most column gives the range maximum and the mode count, 2 of the three
    // samples.
    QTest::mousePress(picture(1), Qt::LeftButton, {}, QPoint(img.width() - 1, 0) + QPoint(1, 1));
    // Kind 2 values are shown with five decimals.
    EXPECT_EQ(child<QLabel>("lblNoiseAnalysisInfo")->text(), "Val: 1.00000\r\nCnt: 2");
    QTest::mouseRelease(picture(1), Qt::LeftButton, {}, QPoint(1, 1));
}

TEST_F(NoiseViewTest, RightButtonReleaseOverPictureOrGridRequestsTheMenu)
{
    select(1, 0, 5);
    // The information grids are shown so that the grid viewport can receive the release.
    view->setInfoShown(true);
    QSignalSpy spy(view.get(), &NoiseView::contextMenuRequested);

    QTest::mouseRelease(picture(2), Qt::RightButton, {}, QPoint(5, 6));
    auto* grid = child<QTableWidget>("MSFlexGridNoiseAnalysisInfo_1");
    QTest::mouseRelease(grid->viewport(), Qt::RightButton, {}, QPoint(3, 3));
    // A left release must not emit, so exactly two signals are expected below.
    QTest::mouseRelease(picture(0), Qt::LeftButton, {}, QPoint(5, 6));   // not the right button

    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 2);
    // The signal carries the trace index and the release point mapped to global coordinates.
    EXPECT_EQ(spy.at(0).at(1).toPoint(), picture(2)->mapToGlobal(QPoint(5, 6)));
    EXPECT_EQ(spy.at(1).at(0).toInt(), 1);
}

TEST_F(NoiseViewTest, InfoGridsShowTheFiguresOnlyWhileSwitchedOn)
{
    select(1, 0, 5);
    auto* grid = child<QTableWidget>("MSFlexGridNoiseAnalysisInfo_0");
    ASSERT_NE(grid, nullptr);
    // Eight rows of caption and figure: the header, mean, minimum, maximum, the two deviations
    // from the mean, peak to peak, and a spread figure.
    EXPECT_EQ(grid->rowCount(), 8);
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), "Histogram Info");
    EXPECT_EQ(grid->item(6, 0)->text(), "Peak to Peak Noise");
    EXPECT_FALSE(grid->isVisible());
    const int fullWidth = image(0).width();

    // The intake's switch and the view's flag are set separately.
    intake.switches().noiseInfoShown = true;
    view->setInfoShown(true);
    EXPECT_TRUE(grid->isVisible());
    // 1590 twips, or wider where the font's longest caption would not fit.
    const int longest = grid->fontMetrics().horizontalAdvance(QStringLiteral("Peak to Peak Noise"));
    // 1590 twips at 15 twips per pixel give 106 pixels, the least width the caption column gets.
    EXPECT_GE(grid->columnWidth(0), 106);
    EXPECT_GT(grid->columnWidth(0), longest);
    // Showing the grid narrows the picture, so its image gets fewer columns.
    EXPECT_LT(image(0).width(), fullWidth);   // the picture makes room for the grid
    EXPECT_EQ(gridText(0, 1, 1), "");          // nothing analysed yet

    feed(0, {5, 3, 5, 5, 7});
    // For 5, 3, 5, 5, 7: mean 5, min 3, max 7, −2 and +2 from the mean, 4 peak to peak, and 1.414
    // = √(8/4), the squared deviations divided by n − 1.
    const std::vector<QString> expectedX{"Trace X", "5", "3", "7", "-2", "2", "4", "1.414"};
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(gridText(0, row, 1), expectedX[row]) << row;
    EXPECT_EQ(gridText(2, 0, 1), "Trace Z");
    // Trace Z carries X + 2, so its mean is 7.
    EXPECT_EQ(gridText(2, 1, 1), "7");

    // Switched off: grids hidden, pictures full width with the histogram redrawn.
    view->setInfoShown(false);
    EXPECT_FALSE(grid->isVisible());
    const QImage img = image(0);
    EXPECT_EQ(img.width(), fullWidth);
    // Hiding the grid gives the picture its full width back and draws the histogram again, so the
    // three bins reappear at 0, the middle and the last column.
    const int middle = static_cast<int>(forms::roundHalfEven(2 * (img.width() - 1) / 4.0));
    EXPECT_EQ(columnsOf(img, traceColour(1, 0)), (std::vector<int>{0, middle, img.width() - 1}));
}

TEST_F(NoiseViewTest, CaptionColumnIs1590TwipsWhereTheCaptionsFit)
{
    QFont small = view->font();
    // An 8-pixel font keeps the longest caption under 90 pixels, so the 106-pixel minimum decides
    // the width.
    small.setPixelSize(8);
    view->setFont(small);
    view->setInfoShown(true);
    auto* grid = child<QTableWidget>("MSFlexGridNoiseAnalysisInfo_0");
    ASSERT_LT(grid->fontMetrics().horizontalAdvance(QStringLiteral("Peak to Peak Noise")), 90);
    EXPECT_EQ(grid->columnWidth(0), 106);
}

TEST_F(NoiseViewTest, SingleReadingShowsDivisionByZeroInTheGrid)
{
    // One reading per set, so a single sample makes up the whole set.
    select(0, 0, 1);
    view->setInfoShown(true);
    intake.switches().noiseInfoShown = true;
    feed(0, {1.25});
    // Kind 0 figures carry three decimals and a degree sign.
    EXPECT_EQ(gridText(0, 1, 1), "1.250°");
    // The spread figure divides by n − 1, which is zero for one sample, so the grid shows a
    // division error.
    EXPECT_EQ(gridText(0, 7, 1), "#Div/0!");
    EXPECT_EQ(gridText(1, 0, 1), "Trace B");
}

TEST_F(NoiseViewTest, FramesAndCaptionsFollowKindAndChannel)
{
    struct Case {
        int kind;
        int channel;
        int traces;
        const char* lastCaption;
    };
    // Kind 0 shows two traces, kinds 1 and 2 three. Captions count Channels from 1, so Channel 7
    // appears as Channel 8.
    const Case cases[] = {
        {0, 0, 2, "Angular Data Channel 1 Trace B"},
        {1, 2, 3, "Vector Length Channel 3 Trace Z"},
        {2, 7, 3, "Vector Angle Channel 8 Trace Z"},
    };
    for (const Case& c : cases) {
        select(c.kind, c.channel, 200);
        for (int t = 0; t < 3; ++t) {
            auto* frame = child<QGroupBox>(QStringLiteral("frpNoiseAnalysis_%1").arg(t));
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->isVisible(), t < c.traces) << c.kind << " " << t;
        }
        EXPECT_EQ(child<QGroupBox>(QStringLiteral("frpNoiseAnalysis_%1").arg(c.traces - 1))->title(), c.lastCaption);
    }
    // After the loop, the captions belong to the last case, kind 2 on Channel 8.
    EXPECT_EQ(child<QGroupBox>("frpNoiseAnalysis_0")->title(), "Vector Angle Channel 8 Trace X");
}

TEST_F(NoiseViewTest, ResetsClearPicturesValidityAndLabels)
{
    select(1, 0, 5);
    feed(0, {5, 3, 5, 5, 7});
    ASSERT_TRUE(view->histogram(1).HistogramValid);

    // Clears the validity and the drawn bars of every trace, but not the axis labels.
    view->resetHistograms();
    for (int t = 0; t < 3; ++t) {
        EXPECT_FALSE(view->histogram(t).HistogramValid);
        EXPECT_TRUE(columnsOf(image(t), traceColour(1, t)).empty()) << t;
    }
    // A later redraw (layout or colours) does not bring them back.
    view->redrawHistograms();
    EXPECT_TRUE(columnsOf(image(0), traceColour(1, 0)).empty());
    EXPECT_EQ(child<QLabel>("lblNoiseAnalysisScaleXmin_0")->text(), "3");   // labels stay until InitializeMinMax

    view->resetAxisLabels();
    EXPECT_EQ(child<QLabel>("lblNoiseAnalysisScaleXmin_0")->text(), "?");
    EXPECT_EQ(child<QLabel>("lblNoiseAnalysisScaleXmax_2")->text(), "?");

    // Another data kind discards the histograms of the previous one.
    feed(0, {5, 3, 5, 5, 7});
    ASSERT_TRUE(view->histogram(0).HistogramValid);
    // A change of kind invalidates histograms collected under the previous kind.
    view->setDataKind(2);
    EXPECT_FALSE(view->histogram(0).HistogramValid);
}

TEST_F(NoiseViewTest, PropertiesRecolourAndRedrawTheValidHistograms)
{
    select(1, 0, 5);
    feed(0, {5, 3, 5, 5, 7});

    // The colours are changed in props in place and take effect only through applyProperties
    // below.
    props.Histogram.ColPlotB[1] = 0x203040;
    props.Histogram.ColTrace[1][0] = 0x00FFFF;   // yellow
    props.Histogram.ColBack[1] = 0x112233;
    props.Histogram.ColFrame[1] = 0x445566;
    view->applyProperties();

    const QImage img = image(0);
    // Column 1 holds no bin, so its top pixel shows the new plot background.
    EXPECT_EQ(img.pixelColor(1, 0), toQColor(0x203040));
    const int middle = static_cast<int>(forms::roundHalfEven(2 * (img.width() - 1) / 4.0));
    EXPECT_EQ(columnsOf(img, toQColor(0x00FFFF)), (std::vector<int>{0, middle, img.width() - 1}));
    EXPECT_EQ(child<QWidget>("picNoiseAnalysisFrame")->palette().color(QPalette::Window), toQColor(0x112233));
    // The axis labels take their trace's colour as text colour.
    EXPECT_EQ(child<QLabel>("lblNoiseAnalysisScaleXmin_0")->palette().color(QPalette::WindowText),
              toQColor(0x00FFFF));

    // The frame line around the picture is drawn in the frame colour.
    const QImage shown = picture(0)->grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 0), toQColor(0x445566));
    EXPECT_EQ(shown.pixelColor(shown.width() - 1, shown.height() - 1), toQColor(0x445566));
}

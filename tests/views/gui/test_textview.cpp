// Text view: numbers written by the intake's row update, update flags, colours,
// reset, headers per data kind, layout and the right-click request.
#include "core/tickclock.h"
#include "processing/packetintake.h"
#include "properties/displayproperties.h"
#include "views/gui/textview.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "nullintakeviews.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zl604;

namespace {

// Hands the intake's text row update to the view, as the main window does.
class ForwardingViews final : public zl604::testing::NullIntakeViews {
public:
    // Set only between SetUp and TearDown, so no update reaches a destroyed view.
    TextView* view = nullptr;
    // The intake calls this when a Channel's block is complete. The test forwards it so the grid
    // row is rewritten at that moment.
    void textRowUpdate(int channel) override
    {
        if (view)
            view->updateRow(channel);
    }
};

// Every trace of every kind carries the same reading.
MeasurementRecord reading(int channel, double value)
{
    MeasurementRecord r;
    r.Channel = static_cast<qint16>(channel);
    // The cast truncates toward zero, so the vector lengths carry the whole part of the value.
    r.VectorLengthX = r.VectorLengthY = r.VectorLengthZ = static_cast<qint32>(value);
    r.VectorAngleX = r.VectorAngleY = r.VectorAngleZ = static_cast<float>(value);
    r.AngularDataA = r.AngularDataB = static_cast<float>(value);
    return r;
}

class TextViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // With a block of one reading, each reading completes a block. It is set before the view
        // is created.
        intake.setRefreshRateText(1);
        view = std::make_unique<TextView>(props, intake);
        views.view = view.get();
    }
    void TearDown() override
    {
        views.view = nullptr;
        view.reset();
        QLocale::setDefault(m_savedLocale);
    }

    void feed(int channel, const std::vector<double>& values)
    {
        // All readings go in one batch, so a block completed within it updates the row during this
        // call.
        std::vector<MeasurementRecord> batch;
        for (double v : values)
            batch.push_back(reading(channel, v));
        intake.processBatch(batch);
    }

    // layoutGrids rewrites the headers and the shown columns for the intake's new kind.
    void setKind(int kind)
    {
        intake.setDataKind(kind);
        view->layoutGrids();
    }

    [[nodiscard]] QString text(int channel, int row, int column) const
    {
        return view->grid(channel)->item(row, column)->text();
    }

    ManualClock clock;
    DisplayProperties props = defaultDisplayProperties(QString());
    ForwardingViews views;
    // props and views are declared first because members are initialised in declaration order and
    // the intake is handed both.
    PacketIntake intake{props, clock, views};
    std::unique_ptr<TextView> view;

private:
    QLocale m_savedLocale;
};

struct FormatCase {
    int kind;
    // The refresh count is set to the number of readings, so the whole list makes exactly one
    // block.
    std::vector<double> readings;   // one block: the refresh count is its size
    QString mean;
};

TEST_F(TextViewTest, MeanIsFormattedByKind)
{
    // Kind 1 rounds to whole numbers with grouping, as 567.4 gives 567; kind 0 shows three
    // decimals and averages 359.25 and 0.75 plainly to 180; kind 2 shows four decimals, so 0.00004
    // gives 0.0000.
    const std::vector<FormatCase> cases{
        {1, {567, 567, 567, 568, 568}, "567"},   // mean 567.4
        {1, {1234567}, "1,234,567"},
        {1, {-2000, -1000}, "-1,500"},
        {0, {5.5}, "5.500"},
        {0, {359.25, 0.75}, "180.000"},
        {2, {-0.25}, "-0.2500"},
        {2, {0.00004}, "0.0000"},
    };
    for (const FormatCase& fc : cases) {
        SCOPED_TRACE(fc.mean.toStdString());
        setKind(fc.kind);
        // The view and the intake are both cleared between cases, so neither cells nor the
        // previous block carry over.
        view->resetValues();
        intake.resetText();
        intake.setRefreshRateText(static_cast<int>(fc.readings.size()));
        feed(3, fc.readings);
        // Column 0 holds the row captions, so trace t is in column t + 1.
        for (int t = 0; t < visibleTraces(fc.kind); ++t)
            EXPECT_EQ(text(3, 1, t + 1), fc.mean) << "trace " << t;
        if (fc.kind == 0) {
            EXPECT_EQ(text(3, 1, 3), "?");   // kind 0 has no third trace
        }
        // Channels that received nothing still show the question mark left by the reset.
        EXPECT_EQ(text(2, 1, 1), "?");        // other Channels untouched
        EXPECT_TRUE(view->textUpdated(fc.kind, 3));
        EXPECT_FALSE(view->textUpdated(fc.kind, 2));
    }
}

TEST_F(TextViewTest, RowsChangeOnlyAfterTheRefreshCountAndExtremesGrowApartUntilReset)
{
    setKind(1);
    intake.setRefreshRateText(2);

    // One reading of a two-reading block leaves every cell unchanged.
    feed(0, {100});
    EXPECT_EQ(text(0, 1, 1), "?");    // block not complete yet

    // Block 100, 300: mean 200, minimum 100, maximum 300.
    feed(0, {300});
    EXPECT_EQ(text(0, 1, 1), "200");
    EXPECT_EQ(text(0, 2, 1), "100");
    EXPECT_EQ(text(0, 3, 1), "300");

    feed(0, {250, 250});
    // The mean is taken per block, while minimum and maximum run across blocks until
    // resetTextMinMax.
    EXPECT_EQ(text(0, 1, 1), "250");  // the mean covers the last block only
    EXPECT_EQ(text(0, 2, 1), "100");
    EXPECT_EQ(text(0, 3, 1), "300");

    intake.resetTextMinMax();
    feed(0, {250, 250});
    EXPECT_EQ(text(0, 2, 1), "250");
    EXPECT_EQ(text(0, 3, 1), "250");
}

TEST_F(TextViewTest, RowWhoseUpdateFlagIsOffKeepsItsText)
{
    struct FlagCase {
        const char* name;
        // A pointer to member picks which flag array the case switches off.
        PerKindChannel<qint16> TextProperties::*flags;
        int row;
    };
    const std::vector<FlagCase> cases{
        {"mean", &TextProperties::UpdateMean, 1},
        {"min", &TextProperties::UpdateMin, 2},
        {"max", &TextProperties::UpdateMax, 3},
    };
    setKind(2);
    for (const FlagCase& fc : cases) {
        SCOPED_TRACE(fc.name);
        // Fresh defaults restore the flag switched off by the previous case.
        props = defaultDisplayProperties(QString());
        intake.resetTextMinMax();
        feed(6, {0.5});
        (props.Text.*fc.flags)[2][6] = 0;
        intake.resetTextMinMax();
        feed(6, {-0.125});
        feed(5, {-0.125});   // another Channel keeps updating all its rows
        for (int row = 1; row <= 3; ++row) {
            for (int column = 1; column <= 3; ++column) {
                EXPECT_EQ(text(6, row, column), row == fc.row ? "0.5000" : "-0.1250") << row << "," << column;
                EXPECT_EQ(text(5, row, column), "-0.1250");
            }
        }
    }
}

TEST_F(TextViewTest, ResetWritesQuestionMarksIntoEveryValueCellOnly)
{
    setKind(1);
    for (int c = 0; c < kChannelCount; ++c)
        feed(c, {42});
    ASSERT_EQ(text(7, 3, 3), "42");

    // Only the value cells, rows and columns 1 to 3, get a question mark. The Channel header and
    // the row captions stay.
    view->resetValues();
    for (int c = 0; c < kChannelCount; ++c) {
        for (int row = 1; row <= 3; ++row)
            for (int column = 1; column <= 3; ++column)
                EXPECT_EQ(text(c, row, column), "?");
        EXPECT_EQ(text(c, 0, 0), QStringLiteral("CH %1").arg(c + 1));
        EXPECT_EQ(text(c, 2, 0), "Min");
    }
}

TEST_F(TextViewTest, FixedTextsFollowTheDataKind)
{
    const QStringList captions{"Avg", "Min", "Max"};

    // Kind 0 has two traces, A and B, so column 3 is hidden.
    setKind(0);
    for (int c = 0; c < kChannelCount; ++c) {
        QTableWidget* grid = view->grid(c);
        EXPECT_EQ(grid->objectName(), QStringLiteral("MSFlexGridText_%1").arg(c));
        EXPECT_EQ(text(c, 0, 0), QStringLiteral("CH %1").arg(c + 1));
        EXPECT_EQ(text(c, 0, 1), "A");
        EXPECT_EQ(text(c, 0, 2), "B");
        EXPECT_TRUE(grid->isColumnHidden(3));
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(text(c, row, 0), captions[row - 1]);
    }

    // Kinds with three traces show X to Z and column 3 again.
    setKind(1);
    for (int c = 0; c < kChannelCount; ++c) {
        EXPECT_EQ(text(c, 0, 1), "X");
        EXPECT_EQ(text(c, 0, 3), "Z");
        EXPECT_FALSE(view->grid(c)->isColumnHidden(3));
    }
}

TEST_F(TextViewTest, CellColoursComeFromTheTextGroupOfTheActiveKind)
{
    // Colours hold red in the low byte, as 0x00336699 giving QColor(0x99, 0x66, 0x33) shows.
    props.Text.ColB[1] = 0x00FFFFFF;
    props.Text.ColD[1] = 0x00808080;
    props.Text.ColF[1] = {0x000000FF, 0x0000FF00, 0x00FF0000};   // red, green, blue
    // With minimum updates off for Channel 4, its Min row takes ColD as background, grey here,
    // while Channel 5 stays white.
    props.Text.UpdateMin[1][4] = 0;
    setKind(1);
    view->applyProperties();

    const QColor white(255, 255, 255);
    const QColor grey(128, 128, 128);
    const std::array<QColor, 3> traceColours{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column <= 3; ++column) {
            const QTableWidgetItem* item = view->grid(4)->item(row, column);
            EXPECT_EQ(item->background().color(), row == 2 ? grey : white) << row << "," << column;
            // Each trace column keeps its own text colour from ColF.
            EXPECT_EQ(item->foreground().color(), traceColours[column - 1]);
            EXPECT_EQ(view->grid(5)->item(row, column)->background().color(), white);
        }
    }

    // Switching the kind brings that kind's colours along.
    props.Text.ColB[0] = 0x00336699;
    // layoutGrids on a change of kind applies that kind's colours as well.
    setKind(0);
    EXPECT_EQ(view->grid(4)->item(2, 1)->background().color(), QColor(0x99, 0x66, 0x33));
}

TEST_F(TextViewTest, LayoutKeepsGridsApartInsideTheAreaAndWideEnoughForTheNumbers)
{
    view->resize(800, 380);
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        setKind(kind);
        // The widest text per kind: the 32-bit minimum with grouping for kind 1, and the most
        // negative value of kinds 0 and 2 in their decimal formats.
        const QString widest = kind == 1 ? "-2,147,483,648" : kind == 0 ? "-359.999" : "-3.1416";
        for (int c = 0; c < kChannelCount; ++c) {
            QTableWidget* grid = view->grid(c);
            EXPECT_TRUE(view->rect().contains(grid->geometry())) << c;
            for (int other = c + 1; other < kChannelCount; ++other)
                EXPECT_FALSE(grid->geometry().intersects(view->grid(other)->geometry())) << c << "/" << other;
            const QFontMetrics fm(grid->font());
            for (int t = 0; t < visibleTraces(kind); ++t)
                EXPECT_GT(grid->columnWidth(t + 1), fm.horizontalAdvance(widest));
            EXPECT_GT(grid->columnWidth(0), fm.horizontalAdvance("CH 8"));
            int rowsHeight = 0;
            for (int row = 0; row < TextView::kGridRows; ++row)
                rowsHeight += grid->rowHeight(row);
            // All rows plus the frame on both sides must fit inside the grid, so no row is cut
            // off.
            EXPECT_LE(rowsHeight + 2 * grid->frameWidth(), grid->height());
        }
    }
}

TEST_F(TextViewTest, RightButtonReleaseOverAGridRequestsTheContextMenuOfItsChannel)
{
    view->resize(800, 380);
    // The view is shown so that the clicks reach the grid viewport.
    view->show();
    QSignalSpy spy(view.get(), &TextView::contextMenuRequested);

    QWidget* viewport = view->grid(5)->viewport();
    const QPoint where(10, 10);
    // A left click must not emit anything.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, where);
    EXPECT_EQ(spy.count(), 0);

    QTest::mouseClick(viewport, Qt::RightButton, {}, where);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 5);
    // The signal carries the Channel of the grid and the click point in global coordinates.
    EXPECT_EQ(spy.at(0).at(1).toPoint(), viewport->mapToGlobal(where));
}

} // namespace

// The cursor window: its grids (names, header rows, column widths), unknown
// times before the first sweep, the unused third row of Angular Data, and the
// close box turning into a request to switch the cursors off.
#include "views/gui/cursorwindow.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QCloseEvent>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

using namespace zl604;

namespace {

QStringList row(const QTableWidget* grid, int r)
{
    QStringList out;
    for (int c = 0; c < grid->columnCount(); ++c)
        out << grid->item(r, c)->text();
    return out;
}

TEST(CursorWindow, GridsWithHeadersWidthsAndUnknownTimes)
{
    CursorWindow w;
    EXPECT_EQ(w.objectName(), QStringLiteral("frmCursors"));
    QTableWidget* time = w.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid_Time"));
    QTableWidget* ampl = w.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid_Ampl"));
    ASSERT_NE(time, nullptr);
    ASSERT_NE(ampl, nullptr);
    EXPECT_EQ(time->rowCount(), 2);
    EXPECT_EQ(ampl->rowCount(), 4);
    EXPECT_EQ(row(time, 0), (QStringList{"Horizontal", "Cursor 1", "Cursor 2", "Cursor 2 - 1"}));
    EXPECT_EQ(row(time, 1), (QStringList{"Time (us)", "?", "?", "?"}));
    EXPECT_EQ(row(ampl, 0), (QStringList{"Vertical", "Cursor 1", "Cursor 2", "Cursor 1 - 2"}));
    // Never narrower than the twips widths; the columns of both grids line up.
    EXPECT_GE(time->columnWidth(0), 65);   // 975 twips
    EXPECT_GE(time->columnWidth(1), 61);   // 915 twips
    EXPECT_GE(ampl->columnWidth(0), 63);   // 945 twips
    EXPECT_GE(ampl->columnWidth(3), 69);   // 1035 twips
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(time->columnWidth(column), ampl->columnWidth(column)) << column;
}

// Headers and numbers stand whole in their cells, whatever the font; a number
// wider than the room kept for it widens its column and the window.
TEST(CursorWindow, EveryTextFitsItsCellInAnyFont)
{
    const auto expectWhole = [](const QTableWidget* grid) {
        const QFontMetrics fm(grid->font());
        for (int r = 0; r < grid->rowCount(); ++r) {
            EXPECT_GE(grid->rowHeight(r), fm.height()) << r;
            for (int c = 0; c < grid->columnCount(); ++c)
                EXPECT_GT(grid->columnWidth(c), fm.horizontalAdvance(grid->item(r, c)->text()))
                    << qPrintable(grid->item(r, c)->text());
        }
        int width = 2 * grid->frameWidth();
        for (int c = 0; c < grid->columnCount(); ++c)
            width += grid->columnWidth(c);
        EXPECT_GE(grid->width(), width);
    };
    const QFont original = QApplication::font();
    for (int pixels : {11, 16, 22}) {
        SCOPED_TRACE(pixels);
        QFont font = original;
        font.setPixelSize(pixels);
        QApplication::setFont(font);
        CursorWindow w;
        expectWhole(w.timeGrid());
        expectWhole(w.amplGrid());

        YtCursorReadout r;
        r.kind = 1;
        r.stripHeight = 11;
        r.rangeMin = {-260000.0, -1.0e9, 0.0};
        r.rangeMax = {260000.0, 1.0e9, 0.0};
        r.cursorY1 = 0.0F;
        r.cursorY2 = 10.0F;
        r.timeValid = true;
        r.time1 = 0;
        r.time2 = 85000000;
        const int before = w.amplGrid()->columnWidth(3);
        w.showTexts(ytCursorWindowTexts(r, QLocale(QLocale::English, QLocale::UnitedStates)));
        EXPECT_EQ(w.amplGrid()->item(2, 3)->text(), "2,000,000,000.0");
        EXPECT_GT(w.amplGrid()->columnWidth(3), before);
        expectWhole(w.timeGrid());
        expectWhole(w.amplGrid());
    }
    QApplication::setFont(original);
}

TEST(CursorWindow, ShowsTheCoreTextsAngularDataThirdRowDashes)
{
    YtCursorReadout r;
    r.productName = QStringLiteral("ZL604Tools");
    r.kindName = QStringLiteral("Angular Data");
    r.kind = 0;
    r.channel = 0;
    r.stripHeight = 11;
    r.rangeMin = {0.0, 0.0, 0.0};
    r.rangeMax = {10.0, 100.0, 0.0};
    r.cursorY1 = 0.0F;
    r.cursorY2 = 10.0F;
    const QLocale us(QLocale::English, QLocale::UnitedStates);

    CursorWindow w;
    w.showTexts(ytCursorWindowTexts(r, us));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ZL604Tools Plot Y/t Cursors - Angular Data, Channel 1"));
    EXPECT_EQ(row(w.timeGrid(), 1), (QStringList{"Time (us)", "?", "?", "?"}));
    EXPECT_EQ(row(w.amplGrid(), 1), (QStringList{"A (\u00B0)", "10.000", "0.000", "10.000"}));
    EXPECT_EQ(row(w.amplGrid(), 2), (QStringList{"B (\u00B0)", "100.000", "0.000", "100.000"}));
    EXPECT_EQ(row(w.amplGrid(), 3), (QStringList{"-", "-", "-", "-"}));

    r.timeValid = true;
    r.time1 = 0;
    r.time2 = 4500;
    w.showTexts(ytCursorWindowTexts(r, us));
    EXPECT_EQ(row(w.timeGrid(), 1), (QStringList{"Time (us)", "0", "4,500", "4,500"}));
}

TEST(CursorWindow, CloseBoxHidesAndAsksToSwitchTheCursorsOff)
{
    CursorWindow w;
    QSignalSpy closing(&w, &CursorWindow::closeRequested);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The close box: a close event coming from the window system.
    QCloseEvent closeBox;
    QSpontaneKeyEvent::setSpontaneous(&closeBox);
    QCoreApplication::instance()->notify(&w, &closeBox);   // sendEvent would make it non-spontaneous
    EXPECT_FALSE(closeBox.isAccepted());
    EXPECT_EQ(closing.count(), 1);
    EXPECT_FALSE(w.isVisible());

    // Closing by the program itself (shutting down) is not refused.
    w.show();
    EXPECT_TRUE(w.close());
    EXPECT_EQ(closing.count(), 1);
}

} // namespace

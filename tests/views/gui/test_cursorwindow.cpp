// The cursor window: its grids (names, header rows, column widths), unknown
// times before the first sweep, the unused third row of Angular Data, and the
// close box turning into a request to switch the cursors off.
#include "views/gui/cursorwindow.h"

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
    EXPECT_EQ(time->columnWidth(0), 65);   // 975 twips
    EXPECT_EQ(time->columnWidth(1), 61);   // 915 twips
    EXPECT_EQ(ampl->columnWidth(0), 63);   // 945 twips
    EXPECT_EQ(ampl->columnWidth(3), 69);   // 1035 twips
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

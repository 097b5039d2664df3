// The status window: names, headings, summaries, the red rows and the tabs.
#include "settings/gui/statusinfowindow.h"

#include "core/versioninfo.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace zl604;

namespace {

// Looks up the table of one tab by its object name with the tab index appended; it is null when no
// child has that name, so the tests assert on it before using it.
QTableWidget* grid(StatusInfoWindow& w, int tab)
{
    return w.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid_StatusDescription_%1").arg(tab));
}

// Looks up the summary line of one tab by the same naming scheme as the table.
QLineEdit* summary(StatusInfoWindow& w, int tab)
{
    return w.findChild<QLineEdit*>(QStringLiteral("txtStatusActual_%1").arg(tab));
}

// A cell counts as marked only when its text colour is exactly pure red (255, 0, 0), not some
// other shade; the item must exist, because it is dereferenced without a check.
bool isRed(const QTableWidgetItem* item)
{
    return item->foreground().color() == QColor(255, 0, 0);
}

TEST(StatusInfoWindow, BeforeTheFirstReadBothWordsShowNoError)
{
    StatusInfoWindow w;
    EXPECT_EQ(w.objectName(), QStringLiteral("frmSettingsStatusInfo"));
    EXPECT_EQ(w.windowTitle(), versionInfo().productName + QStringLiteral(" - Status Information of connected System"));
    auto* tabs = w.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("System Status"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Preamplifier Status"));

    // A "?" for both words, as before any reading, is shown like a zero: the summary says no error
    // and no row is red.
    w.RefreshStatusInfo(QStringLiteral("?"), QStringLiteral("?"));
    ASSERT_NE(summary(w, 0), nullptr);
    ASSERT_NE(summary(w, 1), nullptr);
    EXPECT_EQ(summary(w, 0)->text(), QStringLiteral("No error detected (System Status: 0)"));
    EXPECT_EQ(summary(w, 1)->text(), QStringLiteral("No error detected (Preamplifier Status: 0)"));

    // Row 0 holds the headings, so the System tab has 7 description rows and the Preamplifier tab
    // 6; the row loop starts at 1 to skip the headings.
    for (int tab = 0; tab < 2; ++tab) {
        QTableWidget* g = grid(w, tab);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->rowCount(), tab == 0 ? 8 : 7);
        EXPECT_EQ(g->columnCount(), 2);
        EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("Value"));
        EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("Description"));
        for (int row = 1; row < g->rowCount(); ++row)
            EXPECT_FALSE(isRed(g->item(row, 1))) << tab << " " << row;
    }
    EXPECT_EQ(grid(w, 0)->item(7, 0)->text(), QStringLiteral("256"));
    EXPECT_EQ(grid(w, 1)->item(6, 1)->text(), QStringLiteral("Status Reading Failure (remaining bits invalid)"));
}

TEST(StatusInfoWindow, SetBitsTurnRedAndARefreshClearsThem)
{
    StatusInfoWindow w;
    // Word 3 marks System rows 1 and 2 (two errors) but not row 3; word 32 marks only Preamplifier
    // row 6, the reading-failure row (one error).
    w.RefreshStatusInfo(QStringLiteral("3"), QStringLiteral("32"));
    EXPECT_EQ(summary(w, 0)->text(), QStringLiteral("2 errors detected, description see below (System Status: 3)"));
    EXPECT_EQ(summary(w, 1)->text(),
              QStringLiteral("1 error detected, description see below (Preamplifier Status: 32)"));
    QTableWidget* system = grid(w, 0);
    for (int column = 0; column < 2; ++column) {
        EXPECT_TRUE(isRed(system->item(1, column)));
        EXPECT_TRUE(isRed(system->item(2, column)));
        EXPECT_FALSE(isRed(system->item(3, column)));
        // Only the text colour marks a row; the background stays white.
        EXPECT_EQ(system->item(1, column)->background().color(), QColor(Qt::white));
    }
    EXPECT_TRUE(isRed(grid(w, 1)->item(6, 1)));

    // A refresh with zeros repaints the rows it marked before, so each refresh sets the colour of
    // every row rather than only adding red.
    w.RefreshStatusInfo(qint64{0}, qint64{0});
    EXPECT_FALSE(isRed(system->item(1, 0)));
    EXPECT_FALSE(isRed(grid(w, 1)->item(6, 1)));
    EXPECT_EQ(summary(w, 0)->text(), QStringLiteral("No error detected (System Status: 0)"));
}

TEST(StatusInfoWindow, SelectsTheTabOfTheWord)
{
    StatusInfoWindow w;
    // Preamplifier maps to tab index 1, and currentTab() reads the word back from the tab widget.
    w.selectTab(StatusWord::Preamplifier);
    EXPECT_EQ(w.currentTab(), StatusWord::Preamplifier);
    EXPECT_EQ(w.findChild<QTabWidget*>()->currentIndex(), 1);
    w.selectTab(StatusWord::System);
    EXPECT_EQ(w.currentTab(), StatusWord::System);
}

} // namespace

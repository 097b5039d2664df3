// The device-settings windows legible in any font: the settings pages show
// every caption whole, the automatic-tuning window keeps its size and wraps a
// long status, and the status window reads on a dark desktop as well.
#include "settings/devicesettings.h"
#include "settings/gui/autotunewindow.h"
#include "settings/gui/settingswindow.h"
#include "settings/gui/statusinfowindow.h"

#include "legibility.h"
#include "link/simulatedsystem.h"
#include "properties/gui/propertygrid.h"
#include "scriptedprompter.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace zl604;
using zl604::testing::legibilityFindings;
using zl604::testing::ScriptedPrompter;

namespace {

// Runs the body with the application font at several pixel sizes.
class FontSizes : public ::testing::TestWithParam<int> {
protected:
    // Keeps the application font, then sets the pixel size under test for the whole application.
    void SetUp() override
    {
        m_original = QApplication::font();
        QFont font = m_original;
        font.setPixelSize(GetParam());
        QApplication::setFont(font);
    }
    // Restores the font, so later tests start with the original one.
    void TearDown() override { QApplication::setFont(m_original); }

private:
    QFont m_original;
};

using SettingsLayout = FontSizes;

} // namespace

// Checks that the caption column fits each item's caption, on all 9 pages, at the window's natural
// width and at a narrow 320.
TEST_P(SettingsLayout, EveryCaptionOfEveryPageIsWholeInItsColumn)
{
    SimulatedSystem sim;
    ScriptedPrompter prompter;
    DeviceSettings settings(sim);
    SettingsWindow window(settings, prompter);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Also where the window is made narrow: the values scroll, the captions stay whole.
    for (const int width : {window.width(), 320}) {
        window.resize(width, window.height());
        QCoreApplication::processEvents();
        for (int page = 0; page < 9; ++page) {
            auto* tree = window.grid(page)->findChild<QTreeWidget*>(QStringLiteral("items"));
            ASSERT_NE(tree, nullptr);
            const QFontMetrics fm(tree->font());
            // The focus frame margin plus one pixel, on both sides. For example, with a margin of
            // 2, an indentation of 20 and a caption 150 wide, the column needs 2*20 + 150 + 6 =
            // 196.
            const int margins = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
            for (int c = 0; c < tree->topLevelItemCount(); ++c) {
                const QTreeWidgetItem* category = tree->topLevelItem(c);
                for (int i = 0; i < category->childCount(); ++i) {
                    const QString caption = category->child(i)->text(0);
                    // Items sit two indentations in: the category's branch mark and their own.
                    EXPECT_GE(tree->header()->sectionSize(0),
                              2 * tree->indentation() + fm.horizontalAdvance(caption) + margins)
                        << page << " " << qPrintable(caption) << " at " << width;
                }
            }
        }
    }
    // The two supply voltages, which differ only at their ends, are told apart.
    PropertyGrid* generic = window.grid(8);
    // Selecting the -5V supply item must show its full caption as the description title.
    ASSERT_TRUE(generic->selectItem(QStringLiteral("Preamplifier Supply Voltage -5V")));
    auto* title = generic->findChild<QLabel*>(QStringLiteral("descriptionTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Preamplifier Supply Voltage -5V"));
}

// Each status text is set in turn. The window size must stay the same, and the label must be at
// least as tall as its wrapped text needs at its current width.
TEST_P(SettingsLayout, TheTuningWindowKeepsItsSizeAndShowsEveryStatusWhole)
{
    SimulatedSystem sim;
    AutoTuning tuning(sim);
    AutoTuneWindow window(tuning);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QSize size = window.size();
    auto* status = window.findChild<QLabel*>(QStringLiteral("lblStatus"));
    ASSERT_NE(status, nullptr);
    for (const char* text : {kAutoTuneWaitingText, kAutoTuneRunningText, kAutoTuneNotStartedText, kAutoTuneIdleText}) {
        status->setText(QString::fromLatin1(text));
        QCoreApplication::processEvents();
        EXPECT_EQ(window.size(), size) << text;
        // Wrapped where needed, every line inside the label.
        EXPECT_GE(status->height(), status->heightForWidth(status->width())) << text;
        const QStringList found = legibilityFindings(&window);
        EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(QLatin1Char('\n')));
    }
}

// The status window is filled by RefreshStatusInfo before being shown, and legibilityFindings must
// report nothing.
TEST_P(SettingsLayout, TheStatusWindowShowsItsGridsWhole)
{
    StatusInfoWindow window;
    window.RefreshStatusInfo(qint64{0xFFFF}, qint64{0xFFFF});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QStringList found = legibilityFindings(&window);
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(QLatin1Char('\n')));
}

// Each layout test runs at pixel sizes 11, 16 and 22.
INSTANTIATE_TEST_SUITE_P(Fonts, SettingsLayout, ::testing::Values(11, 16, 22));

// Row 1, marked by RefreshStatusInfo(1, 0), is red on white in both columns whatever the palette.
// Row 2 takes the dark palette's Text and Base colours.
TEST(StatusInfoWindowPalette, UnmarkedRowsFollowTheDesktopAndMarkedRowsAreRedOnWhite)
{
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(55, 55, 58));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    const QPalette original = QApplication::palette();
    QApplication::setPalette(dark);
    {
        // The window lives in its own block, so it is destroyed before the original palette is
        // restored.
        StatusInfoWindow window;
        window.RefreshStatusInfo(qint64{1}, qint64{0});
        auto* grid = window.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid_StatusDescription_0"));
        ASSERT_NE(grid, nullptr);
        for (int column = 0; column < 2; ++column) {
            EXPECT_EQ(grid->item(1, column)->foreground().color(), QColor(Qt::red));
            EXPECT_EQ(grid->item(1, column)->background().color(), QColor(Qt::white));
            const QTableWidgetItem* plain = grid->item(2, column);
            EXPECT_EQ(plain->foreground().color(), QColor(230, 230, 230));
            EXPECT_EQ(plain->background().color(), QColor(30, 30, 30));
        }
    }
    QApplication::setPalette(original);
}

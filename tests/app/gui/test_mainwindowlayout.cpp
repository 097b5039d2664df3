// frmMain at its first-start size and at its minimum size: every view with
// every data kind, filled with the System's numbers, shows its labels, grids
// and frame titles whole and apart, and the status-bar fields do not overlap.
#include "legibility.h"
#include "mainwindowfixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QStatusBar>
#include <QTest>


using namespace zl604;
using zl604::testing::legibilityFindings;

namespace {

class MainWindowLayoutTest : public zl604::testing::MainWindowFixture {
protected:
    MainWindowLayoutTest() { openWindow(); }

    // Enough readings for every view to draw and write its numbers.
    void fill()
    {
        ASSERT_NO_FATAL_FAILURE(stream(450));
        window->statusTick();
        // The layout follows new texts before the next paint.
        QCoreApplication::processEvents();
    }
    void show(int view, int kind)
    {
        child<QComboBox>("cboDisplayData")->setCurrentIndex(kind);
        child<QComboBox>("cboDisplayView")->setCurrentIndex(view);
        fill();
    }
    [[nodiscard]] QString findings() const { return legibilityFindings(window.get()).join(QLatin1Char('\n')); }
};

} // namespace

TEST_F(MainWindowLayoutTest, TheFirstStartSizeHoldsTheMinimumAndTheMinimumEveryView)
{
    EXPECT_EQ(window->frameGeometry().size(), QSize(800, 454));
    const QSize minimum = window->minimumSize();
    EXPECT_TRUE(minimum.width() <= 800 && minimum.height() <= 454) << minimum.width() << "x" << minimum.height();
    // Smaller than the minimum is not given.
    window->resize(minimum - QSize(100, 100));
    EXPECT_EQ(window->size(), minimum);
}

TEST_F(MainWindowLayoutTest, EveryViewAndKindIsLegibleAtTheFirstStartAndTheMinimumSize)
{
    connectSystem();
    child<QAction>("mnuDispInfo")->trigger();  // the noise figures take room as well
    for (const bool minimum : {false, true}) {
        SCOPED_TRACE(minimum ? "minimum size" : "first-start size");
        if (minimum)
            window->resize(window->minimumSize());
        for (int view = 0; view < 5; ++view) {
            for (int kind = 0; kind < (view == 4 ? 1 : 3); ++kind) {
                SCOPED_TRACE(QStringLiteral("view %1, kind %2").arg(view).arg(kind).toStdString());
                show(view, kind);
                const QString found = findings();
                EXPECT_TRUE(found.isEmpty()) << qPrintable(found);
            }
        }
    }
}

TEST_F(MainWindowLayoutTest, StatusBarFieldsStayWholeAndApartWithLongTexts)
{
    connectSystem();
    // A count of many digits and a long connection text, at both sizes.
    for (int i = 0; i < 30; ++i)
        fill();
    auto* connection = child<QLabel>("lblStatusConnection");
    for (const QSize& size : {QSize(800, 454), window->minimumSize()}) {
        window->resize(size);
        QCoreApplication::processEvents();
        const QStringList found = legibilityFindings(window->statusBar());
        EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(QLatin1Char('\n')));
        EXPECT_TRUE(connection->text().startsWith(QStringLiteral("System connected: "))) << qPrintable(connection->text());
    }
    EXPECT_GE(child<QLabel>("lblStatusRxPackets")->text().indexOf(QLatin1Char(',')), 2)
        << qPrintable(child<QLabel>("lblStatusRxPackets")->text()) << " has a count of thousands";
}

// frmMain at its first-start size and at its minimum size: every view with
// every data kind, filled with the System's numbers, shows its labels, grids
// and frame titles whole and apart, and the status-bar fields do not overlap.
#include "core/configstore.h"
#include "app/mainwindow.h"
#include "core/tickclock.h"
#include "link/simulatedsystem.h"
#include "properties/displayproperties.h"
#include "properties/texturefiles.h"
#include "legibility.h"
#include "scriptedprompter.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zl604;
using zl604::testing::ScriptedPrompter;
using zl604::testing::legibilityFindings;

namespace {

class MainWindowLayoutTest : public ::testing::Test {
protected:
    MainWindowLayoutTest() : store(dir.filePath(QStringLiteral("user.ini")))
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        system.setAutoStream(false);
        props = defaultDisplayProperties(dir.path());
        setTextureFiles(props.View3D, QStringLiteral(ZL604_SOURCE_DIR "/resources/Texture/"));

        MainWindowDeps deps;
        deps.comm = &system;
        deps.store = &store;
        deps.properties = &props;
        deps.prompter = &prompter;
        deps.clock = &clock;
        window = std::make_unique<MainWindow>(deps);
        window->load();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    ~MainWindowLayoutTest() override
    {
        window->close();
        QLocale::setDefault(QLocale::c());
    }

    template <typename T> T* child(const char* name) const
    {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void connectSystem()
    {
        QSignalSpy spy(&system, &KvxZL604Comm::ConnectionChanged);
        child<QAction>("USB_Connect")->trigger();
        ASSERT_TRUE(spy.wait(1000));
    }
    // Enough readings for every view to draw and write its numbers.
    void stream()
    {
        QSignalSpy spy(&system, &KvxZL604Comm::PacketsReceived);
        ASSERT_TRUE(system.pump(450));
        ASSERT_TRUE(spy.wait(1000));
        window->statusTick();
        // The layout follows new texts before the next paint.
        QCoreApplication::processEvents();
    }
    void show(int view, int kind)
    {
        child<QComboBox>("cboDisplayData")->setCurrentIndex(kind);
        child<QComboBox>("cboDisplayView")->setCurrentIndex(view);
        stream();
    }
    [[nodiscard]] QString findings() const { return legibilityFindings(window.get()).join(QLatin1Char('\n')); }

    QTemporaryDir dir;
    IniSettingsStore store;
    DisplayProperties props;
    SimulatedSystem system;
    ScriptedPrompter prompter;
    ManualClock clock;
    std::unique_ptr<MainWindow> window;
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
        stream();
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

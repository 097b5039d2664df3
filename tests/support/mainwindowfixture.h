#pragma once
// A main window on the simulated System (records only when pumped), a store in
// a temporary folder, the shipped face textures and scripted dialogs: what the
// tests of the main window's commands start from.

#include "core/configstore.h"
#include "app/mainwindow.h"
#include "core/tickclock.h"
#include "link/simulatedsystem.h"
#include "properties/displayproperties.h"
#include "scriptedlineinput.h"
#include "scriptedprompter.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zl604::testing {

class MainWindowFixture : public ::testing::Test {
protected:
    // `dataFolder`: where the shipped files lie (the source tree's resources).
    explicit MainWindowFixture(const QString& dataFolder) : store(dir.filePath(QStringLiteral("user.ini")))
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        system.setAutoStream(false);
        props = defaultDisplayProperties(dataFolder);
        MainWindowDeps deps;
        deps.comm = &system;
        deps.store = &store;
        deps.properties = &props;
        deps.prompter = &prompter;
        deps.lineInput = &lineInput;
        deps.clock = &clock;
        window = std::make_unique<MainWindow>(deps);
        window->load();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    ~MainWindowFixture() override
    {
        window->close();
        QLocale::setDefault(QLocale::c());
    }

    template <typename T> T* child(const QString& name) const
    {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QAction* action(const char* name) const { return child<QAction>(QString::fromLatin1(name)); }
    QComboBox* list(const char* name) const { return child<QComboBox>(QString::fromLatin1(name)); }
    void connectSystem()
    {
        QSignalSpy spy(&system, &KvxZL604Comm::ConnectionChanged);
        window->connectFirstSystem();
        ASSERT_TRUE(spy.wait(1000));
    }
    void stream(int instants)
    {
        QSignalSpy spy(&system, &KvxZL604Comm::PacketsReceived);
        ASSERT_TRUE(system.pump(instants));
        ASSERT_TRUE(spy.wait(1000));
        QCoreApplication::processEvents();
    }
    void showView(ViewMode mode) { list("cboDisplayView")->setCurrentIndex(static_cast<int>(mode)); }

    QTemporaryDir dir;
    IniSettingsStore store;
    DisplayProperties props;
    SimulatedSystem system;
    ScriptedPrompter prompter;
    ScriptedLineInput lineInput;
    ManualClock clock;
    std::unique_ptr<MainWindow> window;
};

} // namespace zl604::testing

#pragma once
// A main window on the simulated System (records only when pumped), a store in
// a temporary folder, the shipped face textures and scripted dialogs: what the
// tests of the main window's commands start from.

#include "core/configstore.h"
#include "app/mainwindow.h"
#include "core/tickclock.h"
#include "link/simulatedsystem.h"
#include "properties/displayproperties.h"
#include "properties/texturefiles.h"
#include "scriptedlineinput.h"
#include "scriptedprompter.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zl604::testing {

class MainWindowFixture : public ::testing::Test {
protected:
    // `dataFolder`: where the shipped files lie (the source tree's resources).
    explicit MainWindowFixture(const QString& dataFolder) : MainWindowFixture()
    {
        props = defaultDisplayProperties(dataFolder);
        openWindow();
    }
    // The window is not made yet: the test adjusts `props` or the
    // dependencies first and then calls openWindow(). The properties are the
    // first start's (the folder for the capture file and charts is the
    // temporary one) with the shipped face textures, so that loading the 3D
    // view has nothing to report.
    MainWindowFixture() : store(dir.filePath(QStringLiteral("user.ini")))
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        system.setAutoStream(false);
        props = defaultDisplayProperties(dir.path());
        setTextureFiles(props.View3D, QStringLiteral(ZL604_SOURCE_DIR "/resources/Texture/"));
    }
    ~MainWindowFixture() override
    {
        closeWindow();
        QLocale::setDefault(QLocale::c());
    }
    // Closes the window (its close writes the store and disconnects) and lets
    // it go. A test whose own members the window uses (a device router) calls
    // it in its destructor, before those members are gone.
    void closeWindow()
    {
        if (!window)
            return;
        window->close();
        window.reset();
    }

    // Makes, loads and shows the window on the simulated System, or on what
    // `adjust` sets in the dependencies (a device router, no 3D).
    void openWindow(const std::function<void(MainWindowDeps&)>& adjust = {})
    {
        MainWindowDeps deps;
        deps.comm = &system;
        deps.store = &store;
        deps.properties = &props;
        deps.prompter = &prompter;
        deps.lineInput = &lineInput;
        deps.clock = &clock;
        if (adjust)
            adjust(deps);
        window = std::make_unique<MainWindow>(deps);
        window->load();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    template <typename T> T* child(const QString& name) const
    {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    template <typename T> T* child(const char* name) const { return child<T>(QString::fromLatin1(name)); }
    QAction* action(const char* name) const { return child<QAction>(QString::fromLatin1(name)); }
    QComboBox* list(const char* name) const { return child<QComboBox>(QString::fromLatin1(name)); }
    // The Connect command on the device the list shows (the first one found).
    void connectSystem()
    {
        QSignalSpy spy(&system, &KvxZL604Comm::ConnectionChanged);
        action("USB_Connect")->trigger();
        ASSERT_TRUE(spy.wait(1000));
        ASSERT_TRUE(action("mnuDeviceConnect")->isChecked());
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

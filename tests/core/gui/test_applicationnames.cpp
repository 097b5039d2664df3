#include "core/gui/applicationnames.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

using namespace zl604;

// The platform appends a display name of its own to every caption that does not
// end with it; the program sets none, so the display name is the plain
// application name that no caption ends with.
TEST(ApplicationNames, LeaveTheCaptionsAsTheWindowsSetThem)
{
    setApplicationNames();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("KvZL604Tools"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

/*
 * Checks the link's message texts: the search result, the connect failure and the disconnect
 * failure. Each failure ends with the same USB advice.
 */
#include "link/connectiontexts.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace zl604;

namespace {
const QString kAdvice = QStringLiteral("\n\nPlease check the USB connection to the System\n"
                                       "and ensure that the System is operating.");
}

// Numbers built into the messages carry a blank in place of the sign when they
// are not negative.
TEST(ConnectionTexts, NumbersInMessagesTakeTheSignPlace)
{
    struct Case {
        QString text;
        QString expected;
    };
    // One System is worded in the singular with no blank before the 1, while 2 and 12 keep the
    // blank and -7 has none.
    const Case cases[] = {
        {systemsFoundText(1), QStringLiteral("Search for Systems successful:\n1 System found.")},
        {systemsFoundText(2), QStringLiteral("Search for Systems successful:\n 2 Systems found.")},
        {systemsFoundText(12), QStringLiteral("Search for Systems successful:\n 12 Systems found.")},
        {connectFailedText(QStringLiteral("ZL604 A"), 3),
         QStringLiteral("Failed to connect to System.\nSystem: ZL604 A\nError Number: 3") + kAdvice},
        {connectFailedText(QStringLiteral("ZL604 A"), -7),
         QStringLiteral("Failed to connect to System.\nSystem: ZL604 A\nError Number:-7") + kAdvice},
        {disconnectFailedText(0), QStringLiteral("Failed to disconnect from System.\nError Number: 0") + kAdvice},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

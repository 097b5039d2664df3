/*
 * splitDeviceList splits text at semicolons. Empty text gives no entries and a trailing semicolon
 * adds none, but a leading or doubled semicolon keeps an empty name.
 */
#include "link/devicelist.h"

#include <gtest/gtest.h>

using namespace zl604;

TEST(SplitDeviceList, SemicolonRules)
{
    struct Case {
        const char* text;
        QStringList expected;
    };
    const Case cases[] = {
        {"", {}},
        {"ZL604 A", {"ZL604 A"}},
        {"ZL604 A;ZL604 B", {"ZL604 A", "ZL604 B"}},
        {"ZL604 A;", {"ZL604 A"}},
        {";ZL604 A", {"", "ZL604 A"}},
        {";", {""}},
        {"A;;B", {"A", "", "B"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitDeviceList(QString::fromLatin1(c.text)), c.expected) << c.text;
}

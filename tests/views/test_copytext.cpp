// The views' grids as tab-separated text: the joining, the Text view's grids
// turned into one table, the noise information grids side by side.
#include "views/copytext.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace zl604;

namespace {

TEST(CopyText, TabsBetweenCellsLineFeedAfterEveryRow)
{
    EXPECT_EQ(tabSeparatedText({{"a", "1,234.5", ""}, {"b"}}), QStringLiteral("a\t1,234.5\t\nb\n"));
    EXPECT_EQ(tabSeparatedText({}), QString());
    // A tab or a line break inside a cell would split the table.
    EXPECT_EQ(tabSeparatedText({{"x\ty", "p\r\nq"}}), QStringLiteral("x y\tp  q\n"));
}

TEST(CopyText, TextViewGridsBecomeOneTableWithTheChannelInFront)
{
    const TextTable ch1{{"CH 1", "A", "B"}, {"Avg", "1.000", "2.000"}, {"Min", "0.500", "?"}, {"Max", "1.500", "?"}};
    const TextTable ch2{{"CH 2", "A", "B"}, {"Avg", "3.000", "4.000"}, {"Min", "?", "?"}, {"Max", "?", "?"}};
    const TextTable table = textViewTable({ch1, ch2});
    ASSERT_EQ(table.size(), 7);
    EXPECT_EQ(table[0], (QStringList{"Channel", "Statistic", "A", "B"}));
    EXPECT_EQ(table[1], (QStringList{"CH 1", "Avg", "1.000", "2.000"}));
    EXPECT_EQ(table[3], (QStringList{"CH 1", "Max", "1.500", "?"}));
    EXPECT_EQ(table[4], (QStringList{"CH 2", "Avg", "3.000", "4.000"}));
    EXPECT_EQ(table[6], (QStringList{"CH 2", "Max", "?", "?"}));
    EXPECT_TRUE(textViewTable({}).isEmpty());
}

TEST(CopyText, NoiseGridsSideBySideUnderTheirTraces)
{
    const TextTable x{{"Number of Readings", "400"}, {"Mean Value", "1.5"}};
    const TextTable y{{"Number of Readings", "400"}, {"Mean Value", "-2.5"}};
    const TextTable z{{"Number of Readings", ""}, {"Mean Value", ""}};
    const TextTable table =
        noiseInfoTable({"Vector Length Channel 3 Trace X", "Vector Length Channel 3 Trace Y",
                        "Vector Length Channel 3 Trace Z"},
                       {x, y, z});
    ASSERT_EQ(table.size(), 3);
    EXPECT_EQ(table[0], (QStringList{"", "Vector Length Channel 3 Trace X", "Vector Length Channel 3 Trace Y",
                                     "Vector Length Channel 3 Trace Z"}));
    EXPECT_EQ(table[1], (QStringList{"Number of Readings", "400", "400", ""}));
    EXPECT_EQ(table[2], (QStringList{"Mean Value", "1.5", "-2.5", ""}));
    // Two traces (Angular Data): the captions beyond them are left out.
    EXPECT_EQ(noiseInfoTable({"A", "B", "C"}, {x, y})[0], (QStringList{"", "A", "B"}));
}

} // namespace

// The rows whose labels a chart's category axis shows.
#include "charts/categorylabels.h"

#include <gtest/gtest.h>

using namespace zl604;

TEST(CategoryLabels, EveryNthRowUpToTheLimitWithoutRepeatingALabel)
{
    QStringList many;
    for (int i = 0; i < 61; ++i)
        many << QString::number(i);
    EXPECT_EQ(labelledRows(many, 12), (std::vector<int>{0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 60}));
    EXPECT_EQ(labelledRows(many.mid(0, 5), 12), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(labelledRows(many.mid(0, 13), 12), (std::vector<int>{0, 2, 4, 6, 8, 10, 12}));
    // Minutes rounded to whole numbers repeat; each label is shown once.
    EXPECT_EQ(labelledRows({"0", "1", "1", "2", "2", "3"}, 12), (std::vector<int>{0, 1, 3, 5}));
    EXPECT_TRUE(labelledRows({}, 12).empty());
    EXPECT_TRUE(labelledRows({"a"}, 0).empty());
}

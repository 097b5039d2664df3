// The rows whose labels a chart's category axis shows: whole and apart at the
// axis's width.
#include "charts/categorylabels.h"

#include <gtest/gtest.h>

using namespace zl604;

namespace {
QStringList numbers(int count)
{
    QStringList labels;
    for (int i = 0; i < count; ++i)
        labels << QString::number(i);
    return labels;
}
} // namespace

TEST(CategoryLabels, TheStepIsTheFirstOfOneTwoFiveTimesAPowerOfTenWhoseLabelsDoNotTouch)
{
    struct Case {
        int rows;
        double axisWidth;
        int labelWidth;
        int gap;
        int step;
    };
    const Case cases[] = {
        {5, 500.0, 40, 10, 1},       // 100 px per row: every row
        {61, 610.0, 15, 4, 2},       // 10 px per row, 19 px a label
        {61, 610.0, 30, 10, 5},      // 40 px: 5 rows
        {61, 610.0, 41, 10, 10},     // 51 px: 10 rows, not 6
        {30000, 700.0, 40, 10, 5000}, // 0.023 px per row: 2,143 rows would do
        {3, 10.0, 40, 10, 3},        // not even two fit: the first row alone
    };
    for (const Case& c : cases) {
        const std::vector<int> rows = fittingLabelRows(numbers(c.rows), c.axisWidth, c.labelWidth, c.gap);
        ASSERT_FALSE(rows.empty()) << c.rows << " " << c.axisWidth;
        EXPECT_EQ(rows.front(), 0);
        const double rowWidth = c.axisWidth / c.rows;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i] - rows[i - 1], c.step) << c.rows << " " << c.axisWidth;
            // Centres of neighbouring labels are at least a label and a gap apart.
            EXPECT_GE((rows[i] - rows[i - 1]) * rowWidth, c.labelWidth + c.gap);
        }
        EXPECT_EQ(static_cast<int>(rows.size()), (c.rows + c.step - 1) / c.step) << c.rows << " " << c.axisWidth;
    }
}

TEST(CategoryLabels, ALabelAnEarlierRowShowsIsLeftOut)
{
    // Minutes rounded to whole numbers repeat; each label is shown once.
    EXPECT_EQ(fittingLabelRows({"0", "1", "1", "2", "2", "3"}, 600.0, 20, 10), (std::vector<int>{0, 1, 3, 5}));
    EXPECT_TRUE(fittingLabelRows({}, 600.0, 20, 10).empty());
    // An axis not laid out yet has no room for any label.
    EXPECT_TRUE(fittingLabelRows({"a", "b"}, 0.0, 20, 10).empty());
}

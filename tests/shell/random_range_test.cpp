#include "shell/random_range.h"

#include <gtest/gtest.h>

#include <map>

TEST(RandomInRange, StaysInRangeAndIsUniform)
{
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(randomInRange(5, 5), 5);

    // 4..6 over 30000 draws: each value near 10000. A remainder fold of a
    // draw below `high` would give 4 twice as often as 6.
    std::map<int, int> counts;
    for (int i = 0; i < 30000; ++i)
        ++counts[randomInRange(4, 6)];
    ASSERT_EQ(counts.size(), 3u);
    for (int v = 4; v <= 6; ++v)
        EXPECT_NEAR(counts[v], 10000, 600) << v;
}

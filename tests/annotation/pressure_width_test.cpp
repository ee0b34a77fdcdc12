// How a tablet pen's pressure sets the stroke's width, without a window.
#include "annotation/pressure_width.h"

#include <gtest/gtest.h>

TEST(PressureWidth, PressureMapsOntoPointFourToOnePointSixTimesTheChosenWidth)
{
    const struct {
        qreal pressure;
        qreal factor;
    } cases[] = {{0.0, 0.4}, {0.2, 0.64}, {0.5, 1.0}, {1.0, 1.6}, {-0.3, 0.4}, {1.7, 1.6}};
    for (const auto &c : cases)
        EXPECT_NEAR(PressureWidth::factorFor(c.pressure), c.factor, 1e-9) << "pressure " << c.pressure;
}

TEST(PressureWidth, AlongAStrokeTheWidthFollowsThePressureSmoothly)
{
    PressureWidth width;
    width.start(0.2);
    EXPECT_NEAR(width.factor(), 0.64, 1e-9) << "the first segment has its own pressure's width";
    // A sudden full press: the width grows over several moves, never by more
    // than the largest step, and gets there.
    qreal last = width.factor();
    int moves = 0;
    while (width.factor() < 1.6 - 1e-3 && moves < 100) {
        const qreal now = width.follow(1.0);
        EXPECT_GT(now, last);
        EXPECT_LE(now - last, PressureWidth::kLargestStep + 1e-9);
        last = now;
        ++moves;
    }
    EXPECT_GT(moves, 4) << "not in a jump";
    EXPECT_LT(moves, 30) << "but soon";
    // A steady pressure keeps its width; a jittery one barely moves it.
    EXPECT_NEAR(width.follow(1.0), 1.6, 1e-2);
    const qreal steady = width.follow(0.98);
    EXPECT_NEAR(width.follow(1.0), steady, 0.02);
}

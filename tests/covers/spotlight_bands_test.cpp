// The spotlight's thickness rules, without a window.
#include "covers/spotlight_bands.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The screen the bands are measured against: its height of 1080 bounds a horizontal band and its
// width of 1920 a vertical one.
const QSize kScreen(1920, 1080);

} // namespace

TEST(SpotlightBands, ThicknessRules)
{
    // Each row acts on a new band, then gives the direction and both thicknesses. Both are checked
    // though only one band is shown, so an action that changed the hidden one would fail.
    const struct {
        const char *name;
        std::function<void(SpotlightBands &)> act;
        bool vertical;
        int verticalWidth;
        int horizontalHeight;
    } cases[] = {
        {"opening", [](SpotlightBands &) {}, false, 106, 73},
        {"four wheel-downs",
         [](SpotlightBands &b) {
             for (int i = 0; i < 4; ++i)
                 b.wheelDown(kScreen);
         },
         false, 106, 113},
        {"wheel-up to the horizontal limit",
         [](SpotlightBands &b) {
             // More turns than needed: 73 falls by 10 to 3 in seven, and the other thirteen must
             // change nothing.
             for (int i = 0; i < 20; ++i)
                 b.wheelUp();
         },
         false, 106, 3},
        {"wheel-up to the vertical limit",
         [](SpotlightBands &b) {
             b.toggle();
             for (int i = 0; i < 20; ++i)
                 b.wheelUp();
         },
         true, 6, 73},
        {"switching keeps the thicknesses",
         [](SpotlightBands &b) {
             b.toggle();
             b.wheelDown(kScreen);
             b.toggle();
         },
         false, 116, 73},
        {"growing stops at the first value not below the screen",
         [](SpotlightBands &b) {
             for (int i = 0; i < 200; ++i)
                 b.wheelDown(kScreen);
         },
         false, 106, 1083},
        {"a vertical band grows to the screen's width",
         [](SpotlightBands &b) {
             b.toggle();
             // 106 + 10 * 182 = 1926 is the first width not below 1920, so the turns after the
             // 182nd must be ignored.
             for (int i = 0; i < 300; ++i)
                 b.wheelDown(kScreen);
         },
         true, 1926, 73},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SpotlightBands bands;
        c.act(bands);
        EXPECT_EQ(bands.vertical(), c.vertical);
        EXPECT_EQ(bands.verticalWidth(), c.verticalWidth);
        EXPECT_EQ(bands.horizontalHeight(), c.horizontalHeight);
    }
}

TEST(SpotlightBands, WheelDownStopsTheUncoveringAndWheelUpDoesNot)
{
    SpotlightBands bands;
    bands.startUncovering();
    bands.wheelUp();
    EXPECT_TRUE(bands.uncovering());
    bands.wheelDown(kScreen);
    EXPECT_FALSE(bands.uncovering());
}

TEST(SpotlightBands, UncoveringGrowsTheShownBandUntilItCoversTheScreen)
{
    SpotlightBands bands;
    bands.startUncovering();
    int steps = 0;
    // The call that returns false ends the uncovering without growing the band, so `steps` counts
    // just the calls that grew it.
    while (bands.uncoverStep(kScreen))
        ++steps;
    // 73 + 10 k >= 1080 first at k = 101.
    EXPECT_EQ(steps, 101);
    EXPECT_EQ(bands.horizontalHeight(), 1083);
    EXPECT_FALSE(bands.uncovering());
    EXPECT_EQ(bands.verticalWidth(), 106);
}

TEST(SpotlightBands, TheHoleIsTheBandWithinItsOutline)
{
    SpotlightBands bands;
    EXPECT_EQ(bands.band(kScreen), QRect(0, 0, 1920, 73));
    // The outline takes 3 pixels on each side: 1920 - 6 = 1914 wide and 73 - 6 = 67 high.
    EXPECT_EQ(bands.hole(kScreen), QRect(3, 3, 1914, 67));
    bands.toggle();
    EXPECT_EQ(bands.hole(kScreen), QRect(3, 3, 100, 1074));
    // The band is vertical here, so this shows that a reset brings back the horizontal one too.
    bands.reset(106, 73);
    EXPECT_FALSE(bands.vertical());
}

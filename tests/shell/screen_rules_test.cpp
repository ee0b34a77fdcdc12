#include "shell/screen_rules.h"

#include <gtest/gtest.h>

namespace {
// A laptop at 1920 x 1080 and a projector at 1280 x 720 to its right.
const QList<QRect> kTwo = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 720)};
} // namespace

TEST(ScreenRules, TheToolbarsScreenIsTheOneHoldingItsCentreElseTheMostOfIt)
{
    struct Case {
        QRect window;
        int screen;
    } cases[] = {
        {{1770, 800, 120, 211}, 0},  // first place
        {{2500, 300, 120, 211}, 1},  // dragged onto the projector
        {{1880, 100, 120, 211}, 1},  // astride, centre on the projector
        {{1900, 900, 120, 100}, 0},  // centre below the projector, in no screen
        {{5000, 5000, 120, 211}, 0}, // nowhere: the primary one
    };
    for (const Case &c : cases)
        EXPECT_EQ(screenOfWindow(c.window, kTwo, 0), c.screen) << c.window.x() << "," << c.window.y();
    EXPECT_EQ(screenOfWindow({5000, 5000, 10, 10}, kTwo, 1), 1);
    EXPECT_EQ(screenOfWindow({0, 0, 10, 10}, {}, 0), -1);
}

TEST(ScreenRules, DesktopBoundsHoldEveryScreen)
{
    EXPECT_EQ(desktopBounds(kTwo), QRect(0, 0, 3200, 1080));
    EXPECT_EQ(desktopBounds({QRect(-1280, 200, 1280, 720), QRect(0, 0, 1920, 1080)}), QRect(-1280, 0, 3200, 1080));
}

TEST(ScreenRules, WindowsOnAVanishedScreenComeBackToThePrimaryOne)
{
    const QList<QRect> one = {QRect(0, 0, 1920, 1080)};
    const QRect primary = one.first();
    struct Case {
        QRect window;
        QPoint to;
    } cases[] = {
        {{1770, 800, 120, 211}, {1770, 800}},  // still on the laptop
        {{1905, 800, 120, 211}, {1800, 800}},  // a 15-pixel strip is too thin to take hold of
        {{1890, 800, 120, 211}, {1890, 800}},  // a 30-pixel strip shows
        {{2500, 300, 120, 211}, {1800, 300}},  // on the projector: flush with the right edge
        {{2500, 1000, 120, 211}, {1800, 869}}, // and pulled up inside
        {{-700, -500, 300, 200}, {0, 0}},      // beyond the top left
        {{0, 0, 2400, 1200}, {0, 0}},          // bigger than the screen and on it
    };
    for (const Case &c : cases)
        EXPECT_EQ(keepOnScreens(c.window, one, primary), c.to) << c.window.x() << "," << c.window.y();
    // With the projector still there nothing moves.
    EXPECT_EQ(keepOnScreens({2500, 300, 120, 211}, kTwo, primary), QPoint(2500, 300));
}

TEST(ScreenRules, ACoverReachesPastTheScreensEdgesOnlyWhereNoOtherScreenLies)
{
    struct Case {
        QList<QRect> screens;
        int covered;
        QRect area;
    } cases[] = {
        {{QRect(0, 0, 1920, 1080)}, 0, {0, 0, 2020, 1180}}, // one screen: the margin on both sides
        {kTwo, 0, {0, 0, 1920, 1180}},                      // the projector to the right
        {kTwo, 1, {1920, 0, 1380, 820}},                    // the projector itself
        {{QRect(0, 0, 1920, 1080), QRect(0, 1080, 1920, 1080)}, 0, {0, 0, 2020, 1080}}, // one below the other
    };
    for (const Case &c : cases)
        EXPECT_EQ(coverArea(c.screens[c.covered], c.screens, 100), c.area) << c.covered << " of " << c.screens.size();
}

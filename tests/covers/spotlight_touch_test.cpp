// The spotlight by finger, on a real window of the test's own process: a
// tap on the cover uncovers the screen, a long press closes it at once, two
// fingers spread or closed make the band wider or narrower.
#include "covers/spotlight_window.h"
#include "support/touch_input.h"
#include "support/wait_until.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Spotlight {
    SpotlightWindow window;
    Spotlight()
    {
        window.resetBands();
        window.showOrRaise();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    int band() const { return window.bands().thickness(); }
};

} // namespace

TEST(SpotlightByTouch, ATapOnTheCoverUncoversTheScreenAndCloses)
{
    Spotlight s;
    QTest::touchEvent(&s.window, touch::screen()).press(0, QPoint(900, 600));
    QTest::touchEvent(&s.window, touch::screen()).release(0, QPoint(900, 600));
    EXPECT_TRUE(s.window.bands().uncovering() || !s.window.isVisible()) << "the tap is the cover's left click";
    EXPECT_TRUE(support::waitUntil([&] { return !s.window.isVisible(); }));
}

TEST(SpotlightByTouch, AFingerHeldStillClosesAtOnceWithoutUncovering)
{
    Spotlight s;
    QTest::touchEvent(&s.window, touch::screen()).press(0, QPoint(900, 600));
    ASSERT_TRUE(support::waitUntil([&] { return !s.window.isVisible(); }));
    EXPECT_FALSE(s.window.bands().uncovering());
    QTest::touchEvent(&s.window, touch::screen()).release(0, QPoint(900, 600));
    EXPECT_FALSE(s.window.bands().uncovering()) << "the finger leaving is no click";
}

TEST(SpotlightByTouch, TwoFingersSpreadWidenTheBandAndClosedNarrowItLikeTheWheel)
{
    Spotlight s;
    ASSERT_EQ(s.band(), SpotlightBands::kHorizontalStart);
    const QPoint left(800, 600);
    QTest::touchEvent(&s.window, touch::screen()).press(0, left).press(1, QPoint(900, 600));
    // Spread to 100 * 1.18^3 apart and a little more: three notches.
    QTest::touchEvent(&s.window, touch::screen()).stationary(0).move(1, QPoint(966, 600));
    EXPECT_EQ(s.band(), SpotlightBands::kHorizontalStart + 3 * SpotlightBands::kStep);
    // Closed to less than the start: back by four.
    QTest::touchEvent(&s.window, touch::screen()).stationary(0).move(1, QPoint(884, 600));
    EXPECT_EQ(s.band(), SpotlightBands::kHorizontalStart - SpotlightBands::kStep);
    QTest::touchEvent(&s.window, touch::screen()).release(0, left).release(1, QPoint(884, 600));
    // A pinch is no tap: the spotlight stays.
    EXPECT_TRUE(s.window.isVisible());
    EXPECT_FALSE(s.window.bands().uncovering());
}

TEST(SpotlightByTouch, ATapOfTwoFingersSwitchesTheBandAsSpaceDoes)
{
    Spotlight s;
    ASSERT_FALSE(s.window.bands().vertical());
    QTest::touchEvent(&s.window, touch::screen()).press(0, QPoint(800, 600)).press(1, QPoint(860, 600));
    QTest::touchEvent(&s.window, touch::screen()).release(0, QPoint(800, 600)).release(1, QPoint(860, 600));
    EXPECT_TRUE(s.window.bands().vertical());
    EXPECT_EQ(s.band(), SpotlightBands::kVerticalStart);
    EXPECT_FALSE(s.window.bands().uncovering()) << "and does not uncover";
    EXPECT_TRUE(s.window.isVisible());
}

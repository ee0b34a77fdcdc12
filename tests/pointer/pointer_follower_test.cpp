#include "pointer/follow_pace.h"
#include "pointer/pointer_follower.h"

#include <gtest/gtest.h>

TEST(PointerFollower, MovesOnlyWhenTheMouseHasMoved)
{
    PointerFollower follower;
    struct Step {
        QPoint mouse;
        std::optional<QPoint> move;
    };
    // The top-left corner goes exactly to the mouse, off the screen and to
    // negative places included: nothing is clamped or shifted.
    const Step steps[] = {
        {{500, 400}, QPoint(500, 400)}, {{500, 400}, std::nullopt},         {{500, 400}, std::nullopt},
        {{501, 400}, QPoint(501, 400)}, {{1900, 1070}, QPoint(1900, 1070)}, {{1900, 1070}, std::nullopt},
        {{-3, -7}, QPoint(-3, -7)},     {{500, 400}, QPoint(500, 400)},
    };
    for (const Step &s : steps)
        EXPECT_EQ(follower.step(s.mouse), s.move) << s.mouse.x() << "," << s.mouse.y();

    // After a restart (a new show) the first step places the window even
    // where it stood before.
    follower.restart();
    EXPECT_EQ(follower.step({500, 400}), QPoint(500, 400));
    EXPECT_EQ(follower.step({500, 400}), std::nullopt);
}

TEST(FollowPace, QuickStepsWhileMovingRestAfterStillnessWakeOnMove)
{
    FollowPace pace;
    // Moving: every look comes one step later.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(pace.looked(true), FollowPace::kStepMs);
    // Still: quick steps until the rest time is over, then slow looks only.
    int waited = 0;
    while (pace.looked(false) == FollowPace::kStepMs) {
        waited += FollowPace::kStepMs;
        ASSERT_LT(waited, 10 * FollowPace::kRestAfterMs);
    }
    EXPECT_EQ(waited + FollowPace::kStepMs, FollowPace::kRestAfterMs);
    EXPECT_EQ(pace.mode(), FollowPace::Mode::Resting);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(pace.looked(false), FollowPace::kRestLookMs);
    // The first look that finds the mouse moved brings the quick steps back,
    // and the rest time starts over.
    EXPECT_EQ(pace.looked(true), FollowPace::kStepMs);
    EXPECT_EQ(pace.mode(), FollowPace::Mode::Following);
    EXPECT_EQ(pace.looked(false), FollowPace::kStepMs);
    // A new show starts with quick steps too.
    while (pace.looked(false) == FollowPace::kStepMs) {
    }
    pace.restart();
    EXPECT_EQ(pace.looked(false), FollowPace::kStepMs);
}

TEST(FollowPace, ToldPositionsReplaceQuickLooksUntilAMoveGoesUntold)
{
    FollowPace pace;
    // A window that sees every move tells the pointer: it only looks now and
    // then, whether the mouse is still or a look catches a move that is still
    // being reported.
    EXPECT_EQ(pace.told(), FollowPace::kRestLookMs);
    EXPECT_EQ(pace.mode(), FollowPace::Mode::Told);
    EXPECT_EQ(pace.looked(false), FollowPace::kRestLookMs);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(pace.told(), FollowPace::kRestLookMs);
        EXPECT_EQ(pace.looked(true), FollowPace::kRestLookMs);
    }
    EXPECT_EQ(pace.mode(), FollowPace::Mode::Told);
    // The mouse moved and nobody told for a whole look: it left that window,
    // so the pointer follows it itself again, with quick steps.
    EXPECT_EQ(pace.looked(true), FollowPace::kStepMs);
    EXPECT_EQ(pace.mode(), FollowPace::Mode::Following);
    // A tell that a new show forgets does not count for the next look.
    pace.told();
    pace.restart();
    EXPECT_EQ(pace.looked(true), FollowPace::kStepMs);
}

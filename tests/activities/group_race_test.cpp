// The group competition's walks as arithmetic: where a character goes on a
// reward, a penalty and a victory walk, and when each walk ends.
#include "activities/group_race.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct FakeSprite : RaceSprite {
    QPoint at;
    bool animated = false;
    bool victory = false;
    QPoint position() const override { return at; }
    void moveTo(const QPoint &topLeft) override { at = topLeft; }
    void setAnimated(bool on) override { animated = on; }
    void setVictoryWalking(bool on) override { victory = on; }
};

const QSize kScreen(1920, 1080);
const QPoint kStart(-200, 880);
const QPoint kTarget(835, 349);

struct Race {
    FakeSprite one, two, three;
    GroupRace race{{&one, &two, &three}, kScreen};
    Race()
    {
        for (FakeSprite *s : {&one, &two, &three})
            s->at = kStart;
    }
};

// Runs one whole reward or penalty walk; returns the tick that ended it.
template <typename Tick> int runWalk(Tick tick)
{
    for (int n = 1; n <= 1000; ++n)
        if (tick())
            return n;
    return -1;
}

} // namespace

TEST(GroupRace, GeometryOnAFullHdScreen)
{
    EXPECT_EQ(spriteStartPosition(kScreen), kStart);
    EXPECT_EQ(victoryTarget(kScreen), kTarget);
    EXPECT_EQ(winningLine(kScreen), 1570);
    // Halves round toward zero on a screen narrower than a character.
    EXPECT_EQ(victoryTarget(QSize(201, 101)), QPoint(-24, -140));
}

TEST(GroupRace, RewardWalksTwoPixelsATickOrStartsTheVictoryWalkPastTheLine)
{
    struct Case {
        int left;
        int endLeft;
        bool victory;
    } cases[] = {
        {-200, 0, false},    // 100 ticks of 2 pixels
        {1370, 1570, false}, // ends exactly on the line: not past it
        {1500, 1572, true},  // crosses after 36 ticks, then starts the victory walk
        {1570, 1572, true},  // on the line still walks once
        {1571, 1571, true},  // already past: no step right at all
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.left);
        Race r;
        r.two.at = {c.left, 500};
        int count = 0;
        EXPECT_EQ(runWalk([&] {
                      const bool ended = r.race.rewardTick(2, count);
                      if (!ended) {
                          EXPECT_TRUE(r.two.animated || r.two.victory);
                      }
                      return ended;
                  }),
                  kWalkTicks);
        EXPECT_EQ(r.two.at, QPoint(c.endLeft, 500));
        EXPECT_EQ(r.two.victory, c.victory);
        EXPECT_EQ(count, 0);
        EXPECT_FALSE(r.two.animated);
        // Nobody else moved.
        EXPECT_EQ(r.one.at, kStart);
        EXPECT_EQ(r.three.at, kStart);
    }
}

TEST(GroupRace, PenaltyWalksOnePixelATickNeverPastTheFloor)
{
    struct Case {
        int left;
        int endLeft;
        int lastMovingTick;
    } cases[] = {
        {-200, -200, 0},                                  // at the start: animates in place
        {-100, -100, 0}, {-99, -100, 1}, {-50, -100, 50}, // 50 ticks of walking, 50 in place
        {300, 200, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.left);
        Race r;
        r.three.at = {c.left, 700};
        int count = 0;
        int lastMoving = 0;
        const int ended = runWalk([&] {
            const QPoint before = r.three.at;
            const bool done = r.race.penaltyTick(3, count);
            if (!done) {
                EXPECT_TRUE(r.three.animated);
            }
            if (r.three.at != before)
                lastMoving = count == 0 ? kWalkTicks : count;
            return done;
        });
        EXPECT_EQ(ended, kWalkTicks);
        EXPECT_EQ(r.three.at, QPoint(c.endLeft, 700));
        EXPECT_EQ(lastMoving, c.lastMovingTick);
        EXPECT_FALSE(r.three.animated);
    }
}

TEST(GroupRace, NoGroupDrawnMovesNobodyButTheWalkStillEnds)
{
    for (int group : {0, -1, 4}) {
        SCOPED_TRACE(group);
        Race r;
        r.one.animated = r.two.animated = r.three.animated = true;
        int count = 0;
        EXPECT_EQ(runWalk([&] { return r.race.rewardTick(group, count); }), kWalkTicks);
        EXPECT_EQ(runWalk([&] { return r.race.penaltyTick(group, count); }), kWalkTicks);
        for (FakeSprite *s : {&r.one, &r.two, &r.three}) {
            EXPECT_EQ(s->at, kStart);
            EXPECT_FALSE(s->animated);
            EXPECT_FALSE(s->victory);
        }
    }
}

TEST(GroupRace, BothWalksShareOneCounter)
{
    // A reward runs 30 ticks alone, then a penalty joins it; both tick every
    // 10 ms, the reward first. The penalty's 35th tick brings the shared
    // count to 100 and stops it; the reward runs on for 100 more alone.
    Race r;
    r.one.at = {0, 880};
    int count = 0;
    bool reward = true, penalty = false;
    int rewardTicks = 0, penaltyTicks = 0;
    for (int t = 0; (reward || penalty) && t < 1000; ++t) {
        if (t == 30)
            penalty = true;
        if (reward) {
            ++rewardTicks;
            reward = !r.race.rewardTick(1, count);
        }
        if (penalty) {
            ++penaltyTicks;
            penalty = !r.race.penaltyTick(1, count);
        }
    }
    EXPECT_EQ(rewardTicks, 165);
    EXPECT_EQ(penaltyTicks, 35);
    EXPECT_EQ(r.one.at, QPoint(2 * 165 - 35, 880));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(r.one.animated);
}

TEST(GroupRace, VictoryWalkHeadsForTheCentreThenSendsEveryoneBackToTheStart)
{
    Race r;
    r.one.at = {1600, 300};
    r.two.at = {400, 100};
    r.two.animated = true;
    r.three.at = {0, 880};
    int ticks = 0;
    r.one.victory = true;
    for (int n = 1; n < kVictoryTicks; ++n) {
        ASSERT_FALSE(r.race.victoryTick(r.one, ticks));
        ASSERT_TRUE(r.one.animated);
        // The rows are 49 apart: the walker reaches the target's row first,
        // its column after 765 ticks, and there steps back and forth.
        const std::map<int, QPoint> checkpoints = {
            {49, QPoint(1600 - 49, kTarget.y())}, {765, kTarget}, {766, kTarget - QPoint(1, 1)}, {767, kTarget}};
        if (checkpoints.count(n)) {
            EXPECT_EQ(r.one.at, checkpoints.at(n)) << n;
        }
    }
    EXPECT_EQ(ticks, kVictoryTicks - 1);
    EXPECT_TRUE(r.race.victoryTick(r.one, ticks));
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(r.one.victory);
    for (FakeSprite *s : {&r.one, &r.two, &r.three}) {
        EXPECT_EQ(s->at, kStart);
        EXPECT_FALSE(s->animated);
    }
}

TEST(GroupRace, AWalkEndingStillsAVictoryWalkerOnlyUntilItsNextTick)
{
    Race r;
    r.two.at = {1600, 300};
    int count = 99, ticks = 0;
    r.race.victoryTick(r.two, ticks);
    EXPECT_TRUE(r.race.rewardTick(1, count));
    EXPECT_FALSE(r.two.animated);
    r.race.victoryTick(r.two, ticks);
    EXPECT_TRUE(r.two.animated);
}

TEST(GroupRace, DraggingMovesTheTopAndSnapsNearTheTopEdge)
{
    struct Case {
        int top, mouseY, grabY, expected;
    } cases[] = {
        {500, 50, 20, 530}, {500, 20, 50, 470}, {40, 20, 50, 10}, {40, 19, 50, 0}, {5, 30, 30, 0}, {100, 0, 150, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(draggedSpriteTop(c.top, c.mouseY, c.grabY), c.expected) << c.top << " " << c.mouseY << " " << c.grabY;
}

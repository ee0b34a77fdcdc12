// What fingers mean, without a window: taps, long presses, pinches, palms.
#include "controls/touch_gesture_recognizer.h"

#include <gtest/gtest.h>

using R = TouchGestureRecognizer;

// Feeds the recognizer finger positions and times in milliseconds, so no test has to wait or run a
// timer. The caller owns the clock: longPressDueAt() says when to ask, and longPress() answers for
// the time it is given. moved() returns signed wheel notches, and released() returns a tap only
// when the last finger lifts. A sequence runs from the first press to the last release or a
// cancel, and what happens in it decides whether it can still be a tap.
TEST(TouchGestures, AFingerHeldStillIsALongPressOnceAndNoTap)
{
    struct Case {
        const char *what;
        QPointF wanderTo; // where the finger is moved at 300 ms
        qint64 releasedAt;
        bool longPress;
        bool tap;
    };
    const QPointF start(100, 100);
    const Case cases[] = {
        {"a quick tap", start, 150, false, true},
        {"a tap that trembles a little", start + QPointF(10, -8), 200, false, true},
        {"held still", start, 900, true, false},
        {"held, trembling within the radius", start + QPointF(0, R::kStillRadius - 1), 900, true, false},
        {"a drag", start + QPointF(40, 0), 900, false, false},
        {"a slow release of a short drag", start + QPointF(40, 0), 200, false, false},
    };
    for (const Case &c : cases) {
        R r;
        r.pressed(1, start, 0);
        // Has to stop the test here, as the next line dereferences the optional.
        ASSERT_TRUE(r.longPressDueAt().has_value()) << c.what;
        EXPECT_EQ(*r.longPressDueAt(), R::kLongPressMs) << c.what;
        // Asking too early gives nothing, and it must not use up the long press that is asked for
        // below.
        EXPECT_FALSE(r.longPress(R::kLongPressMs - 1).has_value()) << c.what << ": not yet";
        // The move must come before the release: at 300 for the cases released at 900, otherwise
        // halfway, so at 75 for a release at 150.
        if (c.releasedAt > 300)
            r.moved(1, c.wanderTo, 300);
        else
            r.moved(1, c.wanderTo, c.releasedAt / 2);
        // For a quick release the left side is false, so longPress() is not asked about a time
        // when the finger is already up.
        const bool due = c.releasedAt > R::kLongPressMs && r.longPress(R::kLongPressMs).has_value();
        EXPECT_EQ(due, c.longPress) << c.what;
        if (due) {
            EXPECT_FALSE(r.longPress(R::kLongPressMs + 50).has_value()) << c.what << ": only once";
        }
        const auto tap = r.released(1, c.wanderTo, c.releasedAt);
        EXPECT_EQ(tap.has_value(), c.tap) << c.what;
        if (tap) {
            // The tap is placed where the finger went down: the trembling one lifts at (110, 92)
            // but is reported at (100, 100).
            EXPECT_EQ(tap->at, start) << c.what;
            EXPECT_EQ(tap->fingers, 1) << c.what;
        }
        // Lifting the only finger ends the sequence, whether or not it made a tap.
        EXPECT_FALSE(r.active()) << c.what;
    }
}

TEST(TouchGestures, TwoFingersSpreadOrClosedAreWheelNotchesAndNoTapOrLongPress)
{
    R r;
    r.pressed(1, {500, 500}, 0);
    r.pressed(2, {600, 500}, 20); // 100 pixels apart
    EXPECT_FALSE(r.longPressDueAt().has_value()) << "two fingers make no long press";
    EXPECT_EQ(r.moved(2, {610, 500}, 40), 0) << "less than a notch";
    // Spread to 100 * step^3 and a little: three notches, given once.
    const qreal three = 100 * R::kPinchStep * R::kPinchStep * R::kPinchStep + 1;
    EXPECT_EQ(r.moved(2, {500 + three, 500}, 60), 3);
    // Notches are counted against those already given, so an unchanged distance adds none. Closing
    // to below 100 / step puts the total at -1, and going there from 3 gives the -4 below.
    EXPECT_EQ(r.moved(1, {500, 500}, 70), 0);
    // Back to less than the start: three back and one more.
    EXPECT_EQ(r.moved(2, {500 + 100 / R::kPinchStep - 1, 500}, 80), -4);
    EXPECT_TRUE(r.gestured());
    EXPECT_FALSE(r.released(2, {580, 500}, 100).has_value());
    // One finger left: it pinches nothing, and the sequence is no tap.
    EXPECT_EQ(r.moved(1, {700, 500}, 120), 0);
    // The last finger is up, but a sequence that has pinched stays barred from being a tap.
    EXPECT_FALSE(r.released(1, {700, 500}, 140).has_value());
}

TEST(TouchGestures, TwoFingersTouchingBrieflyAreATwoFingerTap)
{
    R r;
    r.pressed(3, {200, 200}, 0);
    r.pressed(4, {260, 210}, 30);
    EXPECT_FALSE(r.released(3, {201, 200}, 120).has_value()) << "one finger still down";
    const auto tap = r.released(4, {260, 212}, 140);
    ASSERT_TRUE(tap.has_value());
    // Both fingers count, though only one was still down at the end, and the place is that of the
    // first press.
    EXPECT_EQ(tap->fingers, 2);
    EXPECT_EQ(tap->at, QPointF(200, 200));
    // A cancelled sequence is nothing, and the next starts afresh.
    r.pressed(5, {10, 10}, 1000);
    r.cancelled();
    EXPECT_FALSE(r.active());
    r.pressed(6, {20, 20}, 2000);
    // Counted from the new press at 2000; nothing is left of the cancelled one at 1000.
    EXPECT_EQ(*r.longPressDueAt(), 2000 + R::kLongPressMs);
}

TEST(TouchGestures, APalmIsAContactAsWideAsThePalmSize)
{
    EXPECT_FALSE(R::isPalm(0)) << "a screen that reports no size";
    EXPECT_FALSE(R::isPalm(20)) << "a fingertip";
    // The limit itself already counts as a palm, and one less does not.
    EXPECT_FALSE(R::isPalm(R::kPalmDiameter - 1));
    EXPECT_TRUE(R::isPalm(R::kPalmDiameter));
    EXPECT_TRUE(R::isPalm(150)) << "the side of a hand";
}

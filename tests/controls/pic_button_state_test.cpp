// What a picture button shows after each mouse, enabled and selection event.
#include "controls/pic_button_state.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Checks the button's state machine without a widget: each test feeds it enter, press, release,
// leave, enable and select calls, then asks paint() which picture would be drawn. The return
// values matter too, as they tell the caller whether to repaint, click or report a mouse-up.
// paint() itself can change the state, so the number and order of paint calls is part of what is
// tested. The size is 30 by 20, so the last pixel is (29, 19) and x = 30 or y = 20 is the edge
// line just past it.
constexpr QSize kSize(30, 20);

// Only the listed pictures are present. What is left out matters as much, since a missing picture
// changes which one an event leads to.
PicButtonState buttonWith(std::initializer_list<PicSlot> pictures)
{
    PicButtonState s;
    for (PicSlot p : pictures)
        s.setPresent(p, true);
    return s;
}

// The picture a paint would draw (without the plain fallback).
PicSlot painted(PicButtonState &s)
{
    // Each call counts as one real paint and may move the state on, hence the non-const reference.
    // Call it once per expected paint.
    const PicButtonState::Paint p = s.paint();
    EXPECT_FALSE(p.plain);
    return p.picture;
}

} // namespace

TEST(PicButtonState, CloseButtonPressReleaseInsideClicksAndShowsNormalAgain)
{
    PicButtonState s = buttonWith({PicSlot::Normal, PicSlot::OnMouseDown});
    s.mouseEnter();
    EXPECT_EQ(painted(s), PicSlot::Normal) << "hovering changes nothing";
    // True asks for the pressed picture to be shown. Later tests get false for another mouse
    // button, for a missing pressed picture and for a disabled button.
    EXPECT_TRUE(s.press(Qt::LeftButton));
    EXPECT_EQ(painted(s), PicSlot::OnMouseDown);
    EXPECT_TRUE(s.paint().captionInset);
    const auto r = s.release(Qt::LeftButton, {10, 10}, kSize);
    EXPECT_TRUE(r.click);
    EXPECT_TRUE(r.mouseUp);
    EXPECT_EQ(painted(s), PicSlot::Normal) << "no mouse-in picture: back to normal";
}

TEST(PicButtonState, ReleaseOutsideKeepsThePressedPictureUntilTheMouseLeaves)
{
    PicButtonState s = buttonWith({PicSlot::Normal, PicSlot::OnMouseDown, PicSlot::OnMouseIn});
    s.mouseEnter();
    s.press(Qt::LeftButton);
    // One point beyond each side. On the right and at the bottom that is 31 and 21, because 30 and
    // 20 still count as inside for a release. There is no new press between the rounds, so each
    // one also shows that the previous release left the pressed state alone.
    for (QPoint outside : {QPoint(-1, 5), QPoint(5, -1), QPoint(31, 5), QPoint(5, 21)}) {
        const auto r = s.release(Qt::LeftButton, outside, kSize);
        EXPECT_FALSE(r.click) << outside.x() << "," << outside.y();
        EXPECT_FALSE(r.mouseUp);
        EXPECT_FALSE(r.repaint);
        EXPECT_EQ(painted(s), PicSlot::OnMouseDown);
    }
    // Leaving is what ends the pressed state here, and it leads to the normal picture although a
    // mouse-in picture exists.
    s.mouseLeave();
    EXPECT_EQ(painted(s), PicSlot::Normal);
    EXPECT_FALSE(s.mouseIn());
}

TEST(PicButtonState, EdgeLinesCountAsInsideForTheReleaseButNotForTheClick)
{
    struct Case {
        QPoint at;
        bool click;
    };
    // A click needs x < 30 and y < 20, so (29, 19) is the last point that gives one. The release
    // accepts x <= 30 and y <= 20, so the other three points give a mouse-up without a click.
    for (const Case &c : {Case{{0, 0}, true}, Case{{29, 19}, true}, Case{{30, 10}, false}, Case{{10, 20}, false},
                          Case{{30, 20}, false}}) {
        PicButtonState s = buttonWith({PicSlot::Normal, PicSlot::OnMouseDown, PicSlot::OnMouseIn});
        s.mouseEnter();
        s.press(Qt::LeftButton);
        const auto r = s.release(Qt::LeftButton, c.at, kSize);
        EXPECT_EQ(r.click, c.click) << c.at.x() << "," << c.at.y();
        EXPECT_TRUE(r.mouseUp) << c.at.x() << "," << c.at.y();
        // The picture follows the release test, not the click: at (30, 10) there is no click, yet
        // the mouse-in picture appears.
        EXPECT_EQ(painted(s), PicSlot::OnMouseIn) << c.at.x() << "," << c.at.y();
    }
}

TEST(PicButtonState, MouseInPictureOnlyAfterAClickAndUntilLeave)
{
    PicButtonState s = buttonWith({PicSlot::Normal, PicSlot::OnMouseDown, PicSlot::OnMouseIn});
    s.mouseEnter();
    EXPECT_EQ(painted(s), PicSlot::Normal);
    s.press(Qt::LeftButton);
    s.release(Qt::LeftButton, {5, 5}, kSize);
    EXPECT_EQ(painted(s), PicSlot::OnMouseIn);
    s.mouseLeave();
    EXPECT_EQ(painted(s), PicSlot::Normal);

    // A click that arrives without the mouse-in flag (no enter seen) shows
    // the normal picture.
    PicButtonState t = buttonWith({PicSlot::Normal, PicSlot::OnMouseIn});
    // No press came before this release either; the missing enter alone decides between the two
    // pictures.
    t.release(Qt::LeftButton, {5, 5}, kSize);
    EXPECT_EQ(painted(t), PicSlot::Normal);
}

TEST(PicButtonState, OtherButtonsNeitherPressNorChangeThePicture)
{
    PicButtonState s = buttonWith({PicSlot::Normal, PicSlot::OnMouseDown, PicSlot::OnMouseIn});
    s.mouseEnter();
    EXPECT_FALSE(s.press(Qt::RightButton));
    EXPECT_EQ(painted(s), PicSlot::Normal);
    const auto r = s.release(Qt::RightButton, {5, 5}, kSize);
    EXPECT_FALSE(r.click);
    // Mouse-up is reported for the right button too; only the click and the picture change are
    // kept for the left one.
    EXPECT_TRUE(r.mouseUp);
    EXPECT_FALSE(r.repaint);
    EXPECT_EQ(painted(s), PicSlot::Normal);
    // Without a pressed picture a left press leaves the picture alone.
    PicButtonState t = buttonWith({PicSlot::Normal});
    EXPECT_FALSE(t.press(Qt::LeftButton));
    EXPECT_EQ(painted(t), PicSlot::Normal);
}

TEST(PicButtonState, SelectedWinsOverEveryMousePicture)
{
    PicButtonState s = buttonWith({PicSlot::Normal, PicSlot::OnMouseDown, PicSlot::OnMouseIn, PicSlot::Selected});
    EXPECT_TRUE(s.setSelected(true));
    EXPECT_EQ(painted(s), PicSlot::Selected);
    s.mouseEnter();
    s.press(Qt::LeftButton);
    EXPECT_EQ(painted(s), PicSlot::Selected);
    // Inside the button this release would otherwise bring up the mouse-in picture, as in the
    // tests above.
    s.release(Qt::LeftButton, {5, 5}, kSize);
    EXPECT_EQ(painted(s), PicSlot::Selected);
    s.mouseLeave();
    EXPECT_EQ(painted(s), PicSlot::Selected);
    EXPECT_TRUE(s.setSelected(false));
    // The mouse has left by now, so deselecting falls back to normal and not to a mouse picture.
    EXPECT_EQ(painted(s), PicSlot::Normal);
}

TEST(PicButtonState, SelectedWithoutSelectedPictureFallsBackToPlainPainting)
{
    PicButtonState s = buttonWith({PicSlot::Normal, PicSlot::OnMouseDown});
    // False only means that no repaint is needed. The button is selected all the same, as the
    // paints below show.
    EXPECT_FALSE(s.setSelected(true)) << "nothing to show: no repaint asked";
    // The next paint draws the missing selected picture, that is nothing ...
    const auto first = s.paint();
    EXPECT_FALSE(first.plain);
    EXPECT_EQ(first.picture, PicSlot::Selected);
    // ... and every later paint is a plain panel.
    EXPECT_TRUE(s.paint().plain);
    EXPECT_TRUE(s.paint().plain);
    // Until a mouse event makes another picture current.
    s.press(Qt::LeftButton);
    // The press made the pressed picture current, so the sequence starts over: one paint switches
    // to the missing selected picture, the next is plain again.
    EXPECT_EQ(s.paint().picture, PicSlot::Selected);
    EXPECT_TRUE(s.paint().plain);
}

TEST(PicButtonState, DisablingShowsTheDisabledPictureWhenThereIsOne)
{
    PicButtonState with = buttonWith({PicSlot::Normal, PicSlot::Disabled, PicSlot::OnMouseDown});
    with.mouseEnter();
    with.setEnabled(false);
    // Disabling also clears the mouse-in flag, without a leave event.
    EXPECT_FALSE(with.mouseIn());
    EXPECT_EQ(painted(with), PicSlot::Disabled);
    EXPECT_FALSE(with.press(Qt::LeftButton));
    EXPECT_FALSE(with.mouseEnter());
    with.setEnabled(true);
    // Enabling leads back to normal; the enter refused while disabled has left no trace.
    EXPECT_EQ(painted(with), PicSlot::Normal);

    PicButtonState without = buttonWith({PicSlot::Normal});
    without.setEnabled(false);
    EXPECT_EQ(painted(without), PicSlot::Normal);
    // A disabled button does not take a selected picture either.
    without.setPresent(PicSlot::Selected, true);
    // The selected picture is present, so the disabled state is the only reason for the refusal.
    EXPECT_FALSE(without.setSelected(true));
}

// What a picture button shows after each mouse, enabled and selection event.
#include "controls/picture_button_state.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Runs the picture button's rules as plain calls, with no window or event loop. A test builds a
// state with chosen pictures, sends it mouse, enabled and selection changes in the order a widget
// would, and reads the outcome from the returned flags and from paint(). Painting is not a pure
// query: it can turn a missing selected picture into plain painting for the next call. All
// releases are judged against a button of 30 by 20, whose pixels run from (0, 0) to (29, 19).
constexpr QSize kSize(30, 20);

// Pictures not in the list stay absent, which is how a test picks the fallback it wants to see.
PictureButtonState buttonWith(std::initializer_list<PictureSlot> pictures)
{
    PictureButtonState s;
    for (PictureSlot p : pictures)
        s.setPresent(p, true);
    return s;
}

// The picture a paint would draw (without the plain fallback).
PictureSlot painted(PictureButtonState &s)
{
    // Takes the state by non-const reference because paint() may alter it; two calls in a row need
    // not give the same answer when the selected picture is missing.
    const PictureButtonState::Paint p = s.paint();
    EXPECT_FALSE(p.plain);
    return p.picture;
}

} // namespace

TEST(PictureButtonState, CloseButtonPressReleaseInsideClicksAndShowsNormalAgain)
{
    PictureButtonState s = buttonWith({PictureSlot::Normal, PictureSlot::Pressed});
    s.mouseEnter();
    EXPECT_EQ(painted(s), PictureSlot::Normal) << "hovering changes nothing";
    EXPECT_TRUE(s.press(Qt::LeftButton));
    EXPECT_EQ(painted(s), PictureSlot::Pressed);
    // This is a second paint of the same pressed state, and the caption is still shifted with it.
    EXPECT_TRUE(s.paint().captionInset);
    const auto r = s.release(Qt::LeftButton, {10, 10}, kSize);
    EXPECT_TRUE(r.click);
    EXPECT_TRUE(r.mouseUp);
    // With no Hovered picture in the list, the release has only Normal to go back to, though the
    // mouse is still inside.
    EXPECT_EQ(painted(s), PictureSlot::Normal) << "no mouse-in picture: back to normal";
}

TEST(PictureButtonState, ReleaseOutsideKeepsThePressedPictureUntilTheMouseLeaves)
{
    PictureButtonState s = buttonWith({PictureSlot::Normal, PictureSlot::Pressed, PictureSlot::Hovered});
    s.mouseEnter();
    s.press(Qt::LeftButton);
    // Each point misses by the smallest whole step: -1 on the left and top, 31 and 21 on the right
    // and bottom. 30 and 20 would still pass as a release inside.
    for (QPoint outside : {QPoint(-1, 5), QPoint(5, -1), QPoint(31, 5), QPoint(5, 21)}) {
        const auto r = s.release(Qt::LeftButton, outside, kSize);
        EXPECT_FALSE(r.click) << outside.x() << "," << outside.y();
        EXPECT_FALSE(r.mouseUp);
        // Nothing changes on such a release, so no repaint is asked and the pressed picture stays
        // until the mouse leaves.
        EXPECT_FALSE(r.repaint);
        EXPECT_EQ(painted(s), PictureSlot::Pressed);
    }
    s.mouseLeave();
    EXPECT_EQ(painted(s), PictureSlot::Normal);
    EXPECT_FALSE(s.mouseIn());
}

TEST(PictureButtonState, EdgeLinesCountAsInsideForTheReleaseButNotForTheClick)
{
    struct Case {
        QPoint at;
        bool click;
    };
    // The two tests differ by one line of pixels: x = 29 clicks, x = 30 only gives a mouse-up, and
    // the same goes for y = 19 and y = 20. The last point is the corner where both edge lines
    // meet.
    for (const Case &c : {Case{{0, 0}, true}, Case{{29, 19}, true}, Case{{30, 10}, false}, Case{{10, 20}, false},
                          Case{{30, 20}, false}}) {
        // A fresh state for each point, as the release before has already changed the picture.
        PictureButtonState s = buttonWith({PictureSlot::Normal, PictureSlot::Pressed, PictureSlot::Hovered});
        s.mouseEnter();
        s.press(Qt::LeftButton);
        const auto r = s.release(Qt::LeftButton, c.at, kSize);
        EXPECT_EQ(r.click, c.click) << c.at.x() << "," << c.at.y();
        EXPECT_TRUE(r.mouseUp) << c.at.x() << "," << c.at.y();
        // Holds for the points without a click as well: a left release that counts as inside is
        // enough to reach Hovered.
        EXPECT_EQ(painted(s), PictureSlot::Hovered) << c.at.x() << "," << c.at.y();
    }
}

TEST(PictureButtonState, MouseInPictureOnlyAfterAClickAndUntilLeave)
{
    PictureButtonState s = buttonWith({PictureSlot::Normal, PictureSlot::Pressed, PictureSlot::Hovered});
    s.mouseEnter();
    // Entering alone does not show Hovered, whatever its name suggests; it takes a release inside
    // with the mouse-in flag set.
    EXPECT_EQ(painted(s), PictureSlot::Normal);
    s.press(Qt::LeftButton);
    s.release(Qt::LeftButton, {5, 5}, kSize);
    EXPECT_EQ(painted(s), PictureSlot::Hovered);
    s.mouseLeave();
    EXPECT_EQ(painted(s), PictureSlot::Normal);

    // A click that arrives without the mouse-in flag (no enter seen) shows
    // the normal picture.
    PictureButtonState t = buttonWith({PictureSlot::Normal, PictureSlot::Hovered});
    // The flag is set by mouseEnter() and not worked out from the release position, so (5, 5)
    // being inside does not help.
    t.release(Qt::LeftButton, {5, 5}, kSize);
    EXPECT_EQ(painted(t), PictureSlot::Normal);
}

TEST(PictureButtonState, OtherButtonsNeitherPressNorChangeThePicture)
{
    PictureButtonState s = buttonWith({PictureSlot::Normal, PictureSlot::Pressed, PictureSlot::Hovered});
    s.mouseEnter();
    EXPECT_FALSE(s.press(Qt::RightButton));
    EXPECT_EQ(painted(s), PictureSlot::Normal);
    const auto r = s.release(Qt::RightButton, {5, 5}, kSize);
    EXPECT_FALSE(r.click);
    // A right release inside is still passed on as a mouse-up, but it makes no click and asks for
    // no repaint.
    EXPECT_TRUE(r.mouseUp);
    EXPECT_FALSE(r.repaint);
    EXPECT_EQ(painted(s), PictureSlot::Normal);
    // Without a pressed picture a left press leaves the picture alone.
    PictureButtonState t = buttonWith({PictureSlot::Normal});
    // False because there is no pressed picture to switch to, not because the press was of the
    // wrong button.
    EXPECT_FALSE(t.press(Qt::LeftButton));
    EXPECT_EQ(painted(t), PictureSlot::Normal);
}

TEST(PictureButtonState, SelectedWinsOverEveryMousePicture)
{
    PictureButtonState s =
        buttonWith({PictureSlot::Normal, PictureSlot::Pressed, PictureSlot::Hovered, PictureSlot::Selected});
    // True asks for a repaint, as there is a selected picture to show.
    EXPECT_TRUE(s.setSelected(true));
    EXPECT_EQ(painted(s), PictureSlot::Selected);
    s.mouseEnter();
    s.press(Qt::LeftButton);
    EXPECT_EQ(painted(s), PictureSlot::Selected);
    // The selection hides the mouse pictures at every step, so the press, this release and the
    // leave all paint the same.
    s.release(Qt::LeftButton, {5, 5}, kSize);
    EXPECT_EQ(painted(s), PictureSlot::Selected);
    s.mouseLeave();
    EXPECT_EQ(painted(s), PictureSlot::Selected);
    EXPECT_TRUE(s.setSelected(false));
    EXPECT_EQ(painted(s), PictureSlot::Normal);
}

TEST(PictureButtonState, SelectedWithoutSelectedPictureFallsBackToPlainPainting)
{
    PictureButtonState s = buttonWith({PictureSlot::Normal, PictureSlot::Pressed});
    // The refusal concerns the repaint only; the selection itself is stored and decides the next
    // paints.
    EXPECT_FALSE(s.setSelected(true)) << "nothing to show: no repaint asked";
    // The next paint draws the missing selected picture, that is nothing ...
    const auto first = s.paint();
    EXPECT_FALSE(first.plain);
    EXPECT_EQ(first.picture, PictureSlot::Selected);
    // ... and every later paint is a plain panel.
    EXPECT_TRUE(s.paint().plain);
    EXPECT_TRUE(s.paint().plain);
    // Until a mouse event makes another picture current.
    s.press(Qt::LeftButton);
    // After the press the pressed picture is current, so the selection has to replace it once
    // more. That gives one paint with the missing picture and then plain painting, as before.
    EXPECT_EQ(s.paint().picture, PictureSlot::Selected);
    EXPECT_TRUE(s.paint().plain);
}

TEST(PictureButtonState, DisablingShowsTheDisabledPictureWhenThereIsOne)
{
    PictureButtonState with = buttonWith({PictureSlot::Normal, PictureSlot::Disabled, PictureSlot::Pressed});
    with.mouseEnter();
    with.setEnabled(false);
    // A disabled button forgets that the mouse is inside, even though no leave was sent.
    EXPECT_FALSE(with.mouseIn());
    EXPECT_EQ(painted(with), PictureSlot::Disabled);
    EXPECT_FALSE(with.press(Qt::LeftButton));
    EXPECT_FALSE(with.mouseEnter());
    with.setEnabled(true);
    // Neither the refused press nor the refused enter is made up for later: the button starts
    // again from normal.
    EXPECT_EQ(painted(with), PictureSlot::Normal);

    PictureButtonState without = buttonWith({PictureSlot::Normal});
    without.setEnabled(false);
    // Without a disabled picture the normal one simply stays.
    EXPECT_EQ(painted(without), PictureSlot::Normal);
    // A disabled button does not take a selected picture either.
    without.setPresent(PictureSlot::Selected, true);
    // The picture was added just above, so only the disabled state can make this false.
    EXPECT_FALSE(without.setSelected(true));
}

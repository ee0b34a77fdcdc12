#include "shell/window_placement.h"

#include <gtest/gtest.h>

struct PlaceCase {
    QRect window;
    QPoint cursor;
    QPoint expected;
};

TEST(MoveNearCursor, FollowsTheWindowsOwnPreviousPlaceAndStaysOnTheScreen)
{
    const QSize screen(1024, 768);
    const PlaceCase cases[] = {
        // Stood at the corner: right of and just above the cursor.
        {{0, 0, 200, 150}, {600, 400}, {600, 380}},
        // Stood further right/lower than its own size: left of and well above.
        {{300, 300, 200, 150}, {600, 400}, {400, 300}},
        // Pulled back inside the right edge, and 20 pixels above the bottom.
        {{0, 0, 200, 150}, {1000, 700}, {824, 598}},
        // Near the top or the left edge it stays on the screen.
        {{0, 0, 200, 150}, {10, 5}, {10, 0}},
        {{300, 300, 200, 150}, {50, 50}, {0, 0}},
    };
    for (const PlaceCase &c : cases)
        EXPECT_EQ(placeNearCursor(c.window, c.cursor, screen), c.expected) << c.cursor.x() << "," << c.cursor.y();
}

TEST(SnapDraggedWindow, SnapsToTheLeftAndTopAndKeepsAStripOnScreen)
{
    const QSize screen(1920, 1080);
    EXPECT_EQ(snapDraggedWindow({15, 500}, screen), QPoint(0, 500));
    EXPECT_EQ(snapDraggedWindow({-40, 500}, screen), QPoint(0, 500));
    EXPECT_EQ(snapDraggedWindow({1910, 500}, screen), QPoint(1900, 500));
    EXPECT_EQ(snapDraggedWindow({20, 19}, screen), QPoint(20, 0));
    EXPECT_EQ(snapDraggedWindow({700, 1075}, screen), QPoint(700, 1060));
    EXPECT_EQ(snapDraggedWindow({700, 400}, screen), QPoint(700, 400));
}

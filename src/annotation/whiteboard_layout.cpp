/*
 * Computes tool bar button positions and the docked window's rectangle.
 */
#include "annotation/whiteboard_layout.h"

namespace {
constexpr int kPlacementSeparator = 19;
}

int boardButtonLeft(int slot)
{
    const int left = slot * kBoardButtonWidth;
    return slot < 3 ? left : left + kPlacementSeparator;
}

QRect dockedFrameRect(const QRect &workArea, int screenHeight, bool top)
{
    const int height = screenHeight / 2;
    // bottom() is the last row inside, hence the + 1: rows 0 to 1039 and height 540 give y = 500.
    const int y = top ? workArea.top() : workArea.bottom() + 1 - height;
    return QRect(workArea.left(), y, workArea.width(), height);
}

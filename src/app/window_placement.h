#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of the given geometry goes when it is opened next to the
// mouse: to the left of the cursor when it used to stand further right than
// its own width, a little above it when it stood lower than its own height,
// and pulled back inside the right and bottom screen edges. The choice looks
// at the window's previous place, so a window reopened keeps its side.
QPoint placeNearCursor(const QRect &window, const QPoint &cursor, const QSize &screen);

// Where a dragged window goes: flush with the left or top edge within 20
// pixels of it, and never further off the right or bottom edge than a
// 20-pixel strip.
QPoint snapDraggedWindow(const QPoint &proposedTopLeft, const QSize &screen);

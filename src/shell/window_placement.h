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

// The edge snap every dragged Podium window shares: a left or top below 20
// (negative ones too) becomes 0, so the window sits flush with the left or
// top screen edge and cannot pass it. Right and bottom are left alone.
QPoint snapToLeftAndTopEdges(const QPoint &proposedTopLeft);

// Where the dragged toolbar goes: the edge snap above, and never further off
// the right or bottom edge than a 20-pixel strip.
QPoint snapDraggedWindow(const QPoint &proposedTopLeft, const QSize &screen);
// The same over a desktop of several screens, given as the rectangle round
// them all: the toolbar crosses from one screen to the next and snaps only
// at the desktop's outer edges.
QPoint snapDraggedWindow(const QPoint &proposedTopLeft, const QRect &desktop);

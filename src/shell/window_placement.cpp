/*
 * Works out window positions by plain arithmetic, without touching a window. Opening beside the
 * cursor and dragging follow separate rules, and the drag functions build on one another.
 */
#include "shell/window_placement.h"

#include <algorithm>

QPoint placeNearCursor(const QRect &window, const QPoint &cursor, const QSize &screen)
{
    // An old left of 300, a width of 277 and a cursor at 500 give 223.
    int left = window.left() > window.width() ? cursor.x() - window.width() : cursor.x();
    int top = window.top() > window.height() ? cursor.y() - 100 : cursor.y() - 20;
    if (left + window.width() > screen.width())
        left = screen.width() - window.width();
    if (top + window.height() > screen.height())
        top = screen.height() - window.height() - 20;
    // Near the top or left edge the rules above would open the window partly
    // off the screen, where its caption and buttons cannot be reached.
    return {std::max(left, 0), std::max(top, 0)};
}

QPoint snapToLeftAndTopEdges(const QPoint &proposedTopLeft)
{
    return {proposedTopLeft.x() < 20 ? 0 : proposedTopLeft.x(), proposedTopLeft.y() < 20 ? 0 : proposedTopLeft.y()};
}

// With a desktop starting at x = -1920, a proposed -1910 becomes 10, snaps to 0 and comes back as
// -1920.
QPoint snapDraggedWindow(const QPoint &proposedTopLeft, const QRect &desktop)
{
    return desktop.topLeft() + snapDraggedWindow(proposedTopLeft - desktop.topLeft(), desktop.size());
}

QPoint snapDraggedWindow(const QPoint &proposedTopLeft, const QSize &screen)
{
    const QPoint snapped = snapToLeftAndTopEdges(proposedTopLeft);
    int left = snapped.x();
    int top = snapped.y();
    if (left > screen.width() - 20)
        left = screen.width() - 20;
    if (top > screen.height() - 20)
        top = screen.height() - 20;
    return {left, top};
}

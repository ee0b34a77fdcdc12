#pragma once

#include "annotation/drawing_tools.h"

#include <QCursor>

// Podium's four drawing cursors, 32 x 32, drawn at build time into
// art/cursors/. Used by the overlay, the whiteboard and the magnifier.
enum class DrawingCursor {
    PEN,    // pen tool; hot spot at the pencil tip (12, 24)
    CROSS,  // line, ellipse, rectangle, polygon; hot spot (16, 16)
    XP,     // eraser and flood fill; hot spot (10, 9)
    FANGDA, // magnifier window; hot spot (10, 9)
};

// The cursor, loaded once. A missing picture gives the plain arrow, so a
// broken installation still draws.
QCursor LoadDrawingCursor(DrawingCursor which);

// The cursor a tool shows: one of the four above, or the system I-beam for
// the text tool, or the plain arrow.
QCursor CursorForTool(ToolCursor cursor);

// The picture's path and the hot spot, for tests.
QString DrawingCursorFile(DrawingCursor which);
QPoint DrawingCursorHotSpot(DrawingCursor which);

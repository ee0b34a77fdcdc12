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

// The cursor for a window on a screen of device pixel ratio `ratio`, made
// once per ratio: on a high-density screen from the dense rendering, as
// large as 32 program pixels and with its hot spot on the mouse. A missing
// picture gives the plain arrow, so a broken installation still draws.
QCursor loadDrawingCursor(DrawingCursor which, qreal ratio);

// The cursor a tool shows: one of the four above, or the system I-beam for
// the text tool, or the plain arrow.
QCursor cursorForTool(ToolCursor cursor, qreal ratio);

// The picture's path and the hot spot, for tests.
QString drawingCursorFile(DrawingCursor which);
QPoint drawingCursorHotSpot(DrawingCursor which);

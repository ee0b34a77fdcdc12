#pragma once

#include "annotation/shape_tool.h"

#include <span>

// The cursor a drawing tool shows over the picture it draws on.
enum class ToolCursor { Default, Pen, Cross, Eraser, IBeam };

// One drawing tool as every part of the program knows it: the engine's tool,
// its button on the whiteboard's tool bar, the whiteboard's number for it,
// its cursor and the name of its icon. (The palette's buttons are in
// palette_tool.h.)
struct DrawingTool {
    ShapeTool tool;
    // The whiteboard's tool bar button.
    const char *boardButton;
    // BoardTool for this tool; 0 for the text tool, which leaves BoardTool
    // as it is and is recognised by its button being down.
    int boardNumber;
    ToolCursor cursor;
    // The icon's art name (art/whiteboard/<icon>.png, resources/palette/<icon>.svg).
    const char *icon;
};

// Every drawing tool, in the palette's order (pen, line, ellipse, rectangle,
// polygon, text, eraser), then flood fill.
std::span<const DrawingTool> drawingTools();
// The entry of a tool, or null for ShapeTool::None and the doodle stroke.
const DrawingTool *drawingTool(ShapeTool tool);

// The whiteboard's tool numbers: 1 pen, 2 line, 3 rectangle, 4 ellipse,
// 5 polygon, 6 eraser, 7 flood fill; anything else is ShapeTool::None.
ShapeTool boardToolFromNumber(int boardTool);

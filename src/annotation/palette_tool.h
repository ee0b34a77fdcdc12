#pragma once

#include "annotation/drawing_tools.h"
#include "annotation/shape_tool.h"

#include <QString>

#include <span>

// What the palette has chosen: one of its seven drawing tools, the
// magnifier (selected like a tool, though it draws nothing), or nothing.
enum class PaletteTool { None, Pen, Line, Ellipse, Rectangle, Polygon, Text, Eraser, Magnifier };

// The seven drawing tools in the palette's order: pen, line, ellipse,
// rectangle, polygon, text, eraser.
std::span<const PaletteTool> paletteDrawingTools();

// A tool's button on the palette is known by its object name, which is also
// its picture's art name (art/palette/<name>.png): "pen_pbtn", "line_pbtn",
// "yuan_pbtn", "fang_pbtn", "duo_pbtn", "a_pbtn", "xp_pbtn" and "fd_pbtn" for
// the magnifier. None has no button: an empty name.
QString paletteButtonName(PaletteTool tool);
// The tool of a button name; None for any other name.
PaletteTool paletteToolFromButton(const QString &name);

// What the overlay draws with while the tool is chosen: ShapeTool::None for
// the magnifier and for no tool.
ShapeTool overlayTool(PaletteTool tool);
// The cursor the tool gives the overlay (Default for the magnifier and no
// tool).
ToolCursor overlayCursor(PaletteTool tool);

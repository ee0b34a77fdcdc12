/*
 * Keeps the drawing tools in one constant table and searches it row by row; the span and pointers
 * handed out stay valid for the whole run.
 */
#include "annotation/drawing_tools.h"

#include <array>

namespace {

// Board numbers do not follow the row order: ellipse is 4, the rectangle after it 3.
constexpr std::array<DrawingTool, 8> kTools{{
    {ShapeTool::Pen, "pen_tbtn", 1, ToolCursor::Pen, "pen"},
    {ShapeTool::Line, "line_tbtn", 2, ToolCursor::Cross, "line"},
    {ShapeTool::Ellipse, "yuan_tbtn", 4, ToolCursor::Cross, "ellipse"},
    {ShapeTool::Rectangle, "fang_tbtn", 3, ToolCursor::Cross, "rectangle"},
    {ShapeTool::Polygon, "duo_tbtn", 5, ToolCursor::Cross, "polygon"},
    {ShapeTool::Text, "text_tbtn", 0, ToolCursor::IBeam, "text"},
    {ShapeTool::Eraser, "xp_tbtn", 6, ToolCursor::Eraser, "eraser"},
    {ShapeTool::FloodFill, "qt_tbtn", 7, ToolCursor::Eraser, "fill"},
}};

} // namespace

std::span<const DrawingTool> drawingTools()
{
    return kTools;
}

const DrawingTool *drawingTool(ShapeTool tool)
{
    for (const DrawingTool &t : kTools)
        if (t.tool == tool)
            return &t;
    return nullptr;
}

ShapeTool boardToolFromNumber(int boardTool)
{
    // Without the test for 0, number 0 would find the text tool instead of giving None.
    for (const DrawingTool &t : kTools)
        if (t.boardNumber != 0 && t.boardNumber == boardTool)
            return t.tool;
    return ShapeTool::None;
}

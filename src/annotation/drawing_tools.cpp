#include "annotation/drawing_tools.h"

#include <array>

namespace {

constexpr std::array<DrawingTool, 8> kTools{{
    {ShapeTool::Pen, "pen_pbtn", "pen_tbtn", 1, ToolCursor::Pen, "pen"},
    {ShapeTool::Line, "line_pbtn", "line_tbtn", 2, ToolCursor::Cross, "line"},
    {ShapeTool::Ellipse, "yuan_pbtn", "yuan_tbtn", 4, ToolCursor::Cross, "ellipse"},
    {ShapeTool::Rectangle, "fang_pbtn", "fang_tbtn", 3, ToolCursor::Cross, "rectangle"},
    {ShapeTool::Polygon, "duo_pbtn", "duo_tbtn", 5, ToolCursor::Cross, "polygon"},
    {ShapeTool::Text, "a_pbtn", "text_tbtn", 0, ToolCursor::IBeam, "text"},
    {ShapeTool::Eraser, "xp_pbtn", "xp_tbtn", 6, ToolCursor::Eraser, "eraser"},
    {ShapeTool::FloodFill, nullptr, "qt_tbtn", 7, ToolCursor::Eraser, "fill"},
}};

const DrawingTool *byPaletteButton(const QString &name)
{
    for (const DrawingTool &t : kTools)
        if (t.paletteButton && name == QLatin1String(t.paletteButton))
            return &t;
    return nullptr;
}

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

const QStringList &overlayToolButtons()
{
    static const QStringList names = [] {
        QStringList list;
        for (const DrawingTool &t : kTools)
            if (t.paletteButton)
                list.append(QLatin1String(t.paletteButton));
        return list;
    }();
    return names;
}

ShapeTool overlayToolFromButton(const QString &buttonName)
{
    const DrawingTool *t = byPaletteButton(buttonName);
    return t ? t->tool : ShapeTool::None;
}

ShapeTool boardToolFromNumber(int boardTool)
{
    for (const DrawingTool &t : kTools)
        if (t.boardNumber != 0 && t.boardNumber == boardTool)
            return t.tool;
    return ShapeTool::None;
}

ToolCursor cursorForToolButton(const QString &buttonName)
{
    const DrawingTool *t = byPaletteButton(buttonName);
    return t ? t->cursor : ToolCursor::Default;
}

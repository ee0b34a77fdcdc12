/*
 * Translates a palette choice into its button name, its drawing tool and its cursor. The table
 * kButtons ties tools to names and is searched both ways, by tool and by name. The cursor is not
 * in the table: it is looked up from the drawing tool the row gives.
 */
#include "annotation/palette_tool.h"

#include <array>

namespace {

struct PaletteButton {
    PaletteTool tool;
    // The object name, which the art keeps as it was given.
    const char *name;
    ShapeTool drawing;
};

// A tool without a row here gets an empty name and ShapeTool::None. Searches stop at the first
// match, so tools and names must each stay unique.
constexpr std::array<PaletteButton, 8> kButtons{{
    {PaletteTool::Pen, "pen_pbtn", ShapeTool::Pen},
    {PaletteTool::Line, "line_pbtn", ShapeTool::Line},
    {PaletteTool::Ellipse, "yuan_pbtn", ShapeTool::Ellipse},
    {PaletteTool::Rectangle, "fang_pbtn", ShapeTool::Rectangle},
    {PaletteTool::Polygon, "duo_pbtn", ShapeTool::Polygon},
    {PaletteTool::Text, "a_pbtn", ShapeTool::Text},
    {PaletteTool::Eraser, "xp_pbtn", ShapeTool::Eraser},
    {PaletteTool::Magnifier, "fd_pbtn", ShapeTool::None},
}};

// The span from paletteDrawingTools points into this array, which lives as long as the program.
constexpr std::array<PaletteTool, 7> kDrawingTools{PaletteTool::Pen,       PaletteTool::Line,    PaletteTool::Ellipse,
                                                   PaletteTool::Rectangle, PaletteTool::Polygon, PaletteTool::Text,
                                                   PaletteTool::Eraser};

const PaletteButton *buttonOf(PaletteTool tool)
{
    for (const PaletteButton &b : kButtons)
        if (b.tool == tool)
            return &b;
    // PaletteTool::None ends here, so callers must test for null.
    return nullptr;
}

} // namespace

std::span<const PaletteTool> paletteDrawingTools()
{
    return kDrawingTools;
}

QString paletteButtonName(PaletteTool tool)
{
    const PaletteButton *b = buttonOf(tool);
    return b ? QLatin1String(b->name) : QString();
}

PaletteTool paletteToolFromButton(const QString &name)
{
    for (const PaletteButton &b : kButtons)
        if (name == QLatin1String(b.name))
            return b.tool;
    return PaletteTool::None;
}

ShapeTool overlayTool(PaletteTool tool)
{
    const PaletteButton *b = buttonOf(tool);
    return b ? b->drawing : ShapeTool::None;
}

ToolCursor overlayCursor(PaletteTool tool)
{
    const DrawingTool *t = drawingTool(overlayTool(tool));
    return t ? t->cursor : ToolCursor::Default;
}

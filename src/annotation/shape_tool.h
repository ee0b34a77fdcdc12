#pragma once

// The tools, independent of how a host numbers them.
enum class ShapeTool {
    None, // moves draw nothing
    Pen,  // freehand
    Line,
    Ellipse,
    Rectangle,
    Polygon, // open polyline
    Text,
    Eraser,
    FloodFill, // whiteboard only
    Doodle,    // the doodle pointer's freehand stroke, two pixels below the mouse
};

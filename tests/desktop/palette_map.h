#pragma once

#include "desktop_session.h"
#include "toolbar_map.h"

#include <QPoint>
#include <QRect>

// The drawing palette's controls, given in the palette's own coordinates
// (its tool panel stands at 11,8), and the steps that open it, so that tests
// name a control instead of repeating where it is.
namespace desktop::palette {

inline constexpr QPoint kPenTool{11 + 6 + 13, 8 + 10 + 16};
inline constexpr QPoint kLineTool{11 + 37 + 12, 8 + 23 + 1}; // the line drawn on it
inline constexpr QPoint kEllipseTool{11 + 73 + 13, 8 + 10 + 14};
inline constexpr QPoint kRectangleTool{11 + 7 + 12, 8 + 54 + 12};
inline constexpr QPoint kTextTool{11 + 76 + 15, 8 + 50 + 17};
inline constexpr QPoint kMagnifierTool{11 + 61 + 15, 8 + 92 + 19};
inline constexpr QPoint kWidthBox{47 + 21, 161 + 10};
inline constexpr QPoint kFillBox{47 + 20, 191 + 10};
inline constexpr QPoint kCloseButton{125 + 11, 183 + 15};

} // namespace desktop::palette

namespace desktop {

// Where the palette stands, or a null rectangle while it is not shown.
inline QRect paletteWindow()
{
    const QList<QRect> windows = visibleWindows(QStringLiteral("ht_frm"));
    return windows.isEmpty() ? QRect() : windows.first();
}

// Opens the palette from the toolbar's drawing button and waits until it
// has settled: the window manager may still move it once it is mapped, and
// a click meant for a control would then land beside it. A null rectangle
// when it never came.
inline QRect openPalette()
{
    clickToolbarButton(toolbar::kDrawing);
    QRect last;
    const auto settled = [&] {
        const QRect now = paletteWindow();
        const bool still = !now.isNull() && now == last;
        last = now;
        return still;
    };
    if (!waitUntil(settled))
        return {};
    return last;
}

} // namespace desktop

#pragma once

#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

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
inline constexpr QRect kFillBoxArea{47, 191, 55, 20};
inline constexpr QPoint kFillBox{47 + 20, 191 + 10};
// The fill colour panel right of the fill box.
inline constexpr QPoint kFillColorPanel{104 + 7, 192 + 8};
inline constexpr QPoint kUndoButton{122 + 11, 88 + 11};
inline constexpr QPoint kRedoButton{122 + 11, 113 + 11};
inline constexpr QPoint kCloseButtonCorner{125, 183};
inline constexpr QPoint kCloseButton = kCloseButtonCorner + QPoint(11, 15);
// The ribbon along the right: background only, the palette's drag handle.
inline constexpr QPoint kRibbon{132, 60};

// A tool button's corner and the name of its art.
struct ToolButton {
    QPoint corner;
    const char *art;
};
inline constexpr ToolButton kPenButton{{11 + 6, 8 + 10}, "pen_pbtn"};
inline constexpr ToolButton kLineButton{{11 + 37, 8 + 23}, "line_pbtn"};
inline constexpr ToolButton kRectangleButton{{11 + 7, 8 + 54}, "fang_pbtn"};
inline constexpr ToolButton kTextButton{{11 + 76, 8 + 50}, "a_pbtn"};

} // namespace desktop::palette

namespace desktop {

// Where the palette stands, or a null rectangle while it is not shown.
inline QRect paletteWindow()
{
    const QList<QRect> windows = visibleWindows(windowRole::kDrawingPalette);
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

// One of the palette's pictures, as the build made it.
inline QImage paletteArt(const QString &name)
{
    return QImage(qEnvironmentVariable("PODIUM_BIN_DIR") + QStringLiteral("/art/palette/") + name +
                  QStringLiteral(".png"))
        .convertToFormat(QImage::Format_ARGB32);
}

// The tool button stands on the screen in its plain or its selected look:
// its art over the tray of the background, which shows through around it,
// as far as the tool panel (at 11,8) shows it.
inline bool paletteToolShows(const palette::ToolButton &button, bool selected)
{
    const QRect p = paletteWindow();
    if (p.isNull())
        return false;
    const QImage look = paletteArt(QLatin1String(button.art) + (selected ? QStringLiteral("_selected") : QString()));
    QImage expected = paletteArt(QStringLiteral("background"));
    QPainter(&expected).drawImage(button.corner, look);
    const QRect shown = QRect(button.corner, look.size()) & QRect(11, 8, 103, 128);
    const QImage screen = grabScreen();
    int same = 0;
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x)
            same += colorsMatch(screen.pixel(p.topLeft() + QPoint(x, y)), expected.pixel(x, y), 6);
    return same > shown.width() * shown.height() * 95 / 100;
}

// The overlay has taken over with the tool: it covers the screen and holds
// the keyboard, and the palette, put away while the screen was pictured,
// stands above it again with the tool selected. A drag before that may fall
// on the slides, a click meant for the palette on the overlay.
inline bool overlayTookOverWith(const palette::ToolButton &tool)
{
    return visibleWindows(windowRole::kAnnotationOverlay).value(0) == QRect(QPoint(0, 0), screenSize()) &&
           hasFocus(windowRole::kAnnotationOverlay) && paletteToolShows(tool, true);
}

} // namespace desktop

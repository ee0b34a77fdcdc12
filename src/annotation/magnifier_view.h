#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

// The magnifier's arithmetic, kept apart from its window. The screen picture
// is held with a margin as wide and as high as the window on its left and
// top, so that the area around a mouse near those edges still lies inside
// the picture (and shows the margin's white).

inline constexpr QSize kMagnifierSize{320, 250};
inline constexpr int kMagnifierZoom = 2;

// The screen picture with its margins: white, (screen + 2 x window) large,
// the screen at (window width, window height).
QImage magnifierPicture(const QImage &screen, QSize window = kMagnifierSize);

// The window's top-left corner: centred on the mouse.
QPoint magnifierTopLeft(QPoint mouse, QSize window = kMagnifierSize);

// The part of the margined picture shown enlarged for a mouse point (in
// screen coordinates): window / zoom large, around the mouse. Integer
// divisions truncate.
QRect magnifierSource(QPoint mouse, QSize window = kMagnifierSize, int zoom = kMagnifierZoom);

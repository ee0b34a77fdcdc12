#pragma once

#include <QCursor>
#include <QImage>
#include <QPoint>

namespace platform {

// A mouse cursor made from a picture, for a window on a screen of device
// pixel ratio `ratio` (1 at 100 %, 2 at 200 %). The picture may be denser
// than the program's coordinates (its own device pixel ratio says so), and
// `hotSpot` is given in its program pixels. The cursor is as sharp as the
// screen allows, as large there as the picture is in program pixels, and
// its hot spot lies on the mouse.
QCursor pictureCursor(const QImage &picture, QPoint hotSpot, qreal ratio);

} // namespace platform

#include "platform/cursor_picture.h"

#include <QPixmap>

namespace platform {

QCursor pictureCursor(const QImage &picture, QPoint hotSpot, qreal ratio)
{
    // Qt's X11 cursors (measured with Qt 6.4) take the pixmap's pixels and
    // the hot spot exactly as given, whatever the ratio of the pixmap or of
    // the screen: both must already be in the screen's pixels.
    const QSize pixels = (picture.deviceIndependentSize() * ratio).toSize();
    QImage shown = picture;
    if (shown.size() != pixels)
        shown = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(shown);
    pixmap.setDevicePixelRatio(ratio);
    return QCursor(pixmap, qRound(hotSpot.x() * ratio), qRound(hotSpot.y() * ratio));
}

} // namespace platform

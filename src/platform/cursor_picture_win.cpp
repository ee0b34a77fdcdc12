#include "platform/cursor_picture.h"

#include <QPixmap>

namespace platform {

QCursor pictureCursor(const QImage &picture, QPoint hotSpot, qreal ratio)
{
    // Qt's Windows cursors scale the pixmap from its own ratio to the
    // screen's, and the hot spot with it, which is given in the program's
    // coordinates as Qt documents.
    QImage shown = picture;
    const QSize pixels = (picture.deviceIndependentSize() * ratio).toSize();
    if (shown.size() != pixels) {
        shown = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        shown.setDevicePixelRatio(ratio);
    }
    return QCursor(QPixmap::fromImage(shown), hotSpot.x(), hotSpot.y());
}

} // namespace platform

#include "annotation/magnifier_view.h"

#include <QPainter>

QImage magnifierPicture(const QImage &screen, QSize window)
{
    // Beyond the right and bottom edges there is no screen: white as on the
    // other two sides.
    QImage picture(screen.size() + 2 * window, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage(QPoint(window.width(), window.height()), screen);
    return picture;
}

QPoint magnifierTopLeft(QPoint mouse, QSize window)
{
    return mouse - QPoint(window.width() / 2, window.height() / 2);
}

QRect magnifierSource(QPoint mouse, QSize window, int zoom)
{
    const int w = window.width();
    const int h = window.height();
    return QRect(w + mouse.x() - (w / 2) / zoom, h + mouse.y() - (h / 2) / zoom, w / zoom, h / zoom);
}

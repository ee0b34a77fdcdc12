/*
 * Lets the user drag a window by a widget on it. The event filter set by watch() turns presses and
 * moves into press() and moveTo(), and the placement rule computes the new position.
 */
#include "controls/picture_drag.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>

PictureDrag::PictureDrag(QWidget *window, Placement placement)
    : QObject(window), window_(window), placement_(std::move(placement))
{
}

void PictureDrag::watch(QWidget *picture)
{
    picture->installEventFilter(this);
}

void PictureDrag::press(QPoint mouse)
{
    if (activateOnPress_)
        window_->activateWindow();
    origin_ = mouse;
}

void PictureDrag::moveTo(QPoint mouse)
{
    // Only while the left button is down now: the right button never drags.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    // The mouse position is relative to the pressed widget, which travels with its window, so
    // origin_ stays fixed throughout the drag.
    window_->move(placement_(window_->pos(), mouse, origin_));
}

bool PictureDrag::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        press(static_cast<QMouseEvent *>(event)->position().toPoint());
        return true;
    case QEvent::MouseMove:
        moveTo(static_cast<QMouseEvent *>(event)->position().toPoint());
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

#include "controls/flat_button.h"

#include <QMouseEvent>

FlatButton::FlatButton(QWidget *parent, const QString &name, const QRect &geometry, const QString &hint)
    : QWidget(parent)
{
    setObjectName(name);
    setGeometry(geometry);
    setToolTip(hint);
    setAttribute(Qt::WA_NoSystemBackground);
}

void FlatButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    emit entered();
}

void FlatButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit left();
}

void FlatButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        // A click on a frameless tool window does not activate the program
        // on every desktop; the window's full look should come up at once.
        window()->activateWindow();
    }
}

void FlatButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

/*
 * Fills a framed panel with one colour and reports a click when a left press and its release both
 * land on it.
 */
#include "controls/color_panel.h"

#include <QMouseEvent>
#include <QPainter>

ColorPanel::ColorPanel(QWidget *parent) : QFrame(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ColorPanel::setColor(const QColor &color)
{
    // The new colour is stored before the signal, so a slot that reads color() gets it.
    const bool changed = color != color_;
    color_ = color;
    update();
    if (changed)
        emit colorChanged(color_);
}

void ColorPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A sunken edge: dark above and to the left, light below and to the right.
    const QRect r = rect();
    p.fillRect(r, QColor(0x6b, 0x7f, 0x9e));
    p.fillRect(r.adjusted(1, 1, 0, 0), QColor(0xff, 0xff, 0xff));
    p.fillRect(r.adjusted(1, 1, -1, -1), color_);
}

void ColorPanel::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button while the left is held clears this, so that click is dropped.
    pressed_ = event->button() == Qt::LeftButton;
}

void ColorPanel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

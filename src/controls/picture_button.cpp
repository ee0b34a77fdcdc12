#include "controls/picture_button.h"

#include <QBitmap>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

PictureButton::PictureButton(QWidget *parent) : QWidget(parent)
{
    // The owner hears every move, as with any panel, not only drags.
    setMouseTracking(true);
}

void PictureButton::setPicture(PictureSlot slot, const QImage &picture)
{
    pictures_[int(slot)] = picture;
    state_.setPresent(slot, !picture.isNull());
    refresh();
}

void PictureButton::setNormalPicture(const QImage &picture)
{
    setPicture(PictureSlot::Normal, picture);
}

void PictureButton::setPressedPicture(const QImage &picture)
{
    setPicture(PictureSlot::Pressed, picture);
}

void PictureButton::setHoverPicture(const QImage &picture)
{
    setPicture(PictureSlot::Hovered, picture);
}

void PictureButton::setDisabledPicture(const QImage &picture)
{
    setPicture(PictureSlot::Disabled, picture);
}

void PictureButton::setSelectedPicture(const QImage &picture)
{
    setPicture(PictureSlot::Selected, picture);
}

void PictureButton::setAutoSize(bool on)
{
    autoSize_ = on;
    refresh();
}

void PictureButton::setTransparent(bool on)
{
    transparent_ = on;
    refresh();
}

void PictureButton::setColor(const QColor &color)
{
    color_ = color;
    refresh();
}

void PictureButton::setCaption(const QString &caption)
{
    caption_ = caption;
    update();
}

void PictureButton::setSelected(bool selected)
{
    if (state_.setSelected(selected))
        refresh();
}

void PictureButton::refresh()
{
    // The size follows the current picture before a selected picture takes
    // over at paint time, so a button whose pictures differ in size takes the
    // size of the one chosen by the last event.
    const QImage &current = pictures_[int(state_.current())];
    const QSize pictureSize = current.deviceIndependentSize().toSize();
    if (autoSize_ && !current.isNull() && size() != pictureSize)
        resize(pictureSize);
    update();
}

QImage PictureButton::drawable(PictureSlot slot) const
{
    const QImage &picture = pictures_[int(slot)];
    if (!transparent_ || picture.isNull() || picture.hasAlphaChannel())
        return picture;
    // A picture without its own transparency is see-through where it has
    // the colour of its lower-left pixel.
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = keyed.pixel(0, keyed.height() - 1) & 0x00FFFFFFu;
    for (int y = 0; y < keyed.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((row[x] & 0x00FFFFFFu) == key)
                row[x] = 0;
    }
    return keyed;
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    const PictureButtonState::Paint plan = state_.paint();
    QRect captionRect = rect();
    if (plan.plain) {
        p.fillRect(rect(), palette().color(QPalette::Button));
        p.drawText(captionRect, Qt::AlignCenter | Qt::TextSingleLine, caption_);
        return;
    }
    const QImage picture = drawable(plan.picture);
    if (!picture.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, picture.deviceIndependentSize().toSize() != size());
        p.drawImage(rect(), picture);
    }
    if (plan.captionInset)
        captionRect.setTopLeft(captionRect.topLeft() + QPoint(3, 3));
    p.drawText(captionRect, Qt::AlignCenter | Qt::TextSingleLine, caption_);
    // Black is "no swatch", so the swatch can never show pure black.
    if (color_.isValid() && (color_.rgb() & 0x00FFFFFFu) != 0)
        p.fillRect(captionRect.adjusted(7, 7, -7, -7), color_);
}

void PictureButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (state_.mouseEnter()) {
        setCursor(Qt::PointingHandCursor);
        update();
    }
}

void PictureButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (state_.mouseLeave()) {
        unsetCursor();
        refresh();
    }
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    if (state_.press(event->button()))
        refresh();
    emit mousePressed(event->button(), event->modifiers(), event->position().toPoint());
}

void PictureButton::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event->buttons(), event->modifiers(), event->position().toPoint());
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const PictureButtonState::Release r = state_.release(event->button(), pos, size());
    // A click only notifies the owner; it never closes a dialog the button
    // stands on.
    if (r.click)
        emit clicked();
    if (r.repaint)
        refresh();
    if (r.mouseUp)
        emit mouseReleased(event->button(), event->modifiers(), pos);
}

void PictureButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        state_.setEnabled(isEnabled());
        if (!isEnabled())
            unsetCursor();
        refresh();
    }
}

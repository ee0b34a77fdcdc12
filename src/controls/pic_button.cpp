#include "controls/pic_button.h"

#include <QBitmap>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

TPicButton::TPicButton(QWidget *parent) : QWidget(parent)
{
    // The owner hears every move, as with any panel, not only drags.
    setMouseTracking(true);
}

void TPicButton::setPicture(PicSlot slot, const QImage &picture)
{
    pictures_[int(slot)] = picture;
    state_.setPresent(slot, !picture.isNull());
    refresh();
}

void TPicButton::setPicNormal(const QImage &picture)
{
    setPicture(PicSlot::Normal, picture);
}

void TPicButton::setPicOnMouseDown(const QImage &picture)
{
    setPicture(PicSlot::OnMouseDown, picture);
}

void TPicButton::setPicOnMouseIn(const QImage &picture)
{
    setPicture(PicSlot::OnMouseIn, picture);
}

void TPicButton::setPicDisabled(const QImage &picture)
{
    setPicture(PicSlot::Disabled, picture);
}

void TPicButton::setPicSelected(const QImage &picture)
{
    setPicture(PicSlot::Selected, picture);
}

void TPicButton::setAutoSize(bool on)
{
    autoSize_ = on;
    refresh();
}

void TPicButton::setTransparent(bool on)
{
    transparent_ = on;
    refresh();
}

void TPicButton::setColor(const QColor &color)
{
    color_ = color;
    refresh();
}

void TPicButton::setCaption(const QString &caption)
{
    caption_ = caption;
    update();
}

void TPicButton::setSelected(bool selected)
{
    if (state_.setSelected(selected))
        refresh();
}

void TPicButton::refresh()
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

QImage TPicButton::drawable(PicSlot slot) const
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

void TPicButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    const PicButtonState::Paint plan = state_.paint();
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

void TPicButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (state_.mouseEnter()) {
        setCursor(Qt::PointingHandCursor);
        update();
    }
}

void TPicButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (state_.mouseLeave()) {
        unsetCursor();
        refresh();
    }
}

void TPicButton::mousePressEvent(QMouseEvent *event)
{
    if (state_.press(event->button()))
        refresh();
    emit OnMouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TPicButton::mouseMoveEvent(QMouseEvent *event)
{
    emit OnMouseMove(event->buttons(), event->modifiers(), event->position().toPoint());
}

void TPicButton::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const PicButtonState::Release r = state_.release(event->button(), pos, size());
    // A click only notifies the owner; it never closes a dialog the button
    // stands on.
    if (r.click)
        emit OnClick();
    if (r.repaint)
        refresh();
    if (r.mouseUp)
        emit OnMouseUp(event->button(), event->modifiers(), pos);
}

void TPicButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        state_.setEnabled(isEnabled());
        if (!isEnabled())
            unsetCursor();
        refresh();
    }
}

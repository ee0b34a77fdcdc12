#include "controls/picture_button_state.h"

void PictureButtonState::setPresent(PictureSlot slot, bool present)
{
    present_[index(slot)] = present;
}

bool PictureButtonState::present(PictureSlot slot) const
{
    return present_[index(slot)];
}

PictureSlot PictureButtonState::restingPicture() const
{
    return enabled_ ? PictureSlot::Normal : PictureSlot::Disabled;
}

bool PictureButtonState::mouseEnter()
{
    if (!enabled_)
        return false;
    // Hovering alone never changes the picture; the flag only decides what a
    // later click shows.
    mouseIn_ = true;
    return true;
}

bool PictureButtonState::mouseLeave()
{
    if (!enabled_)
        return false;
    mouseIn_ = false;
    current_ = restingPicture();
    return true;
}

bool PictureButtonState::press(Qt::MouseButton button)
{
    if (button != Qt::LeftButton || !present(PictureSlot::Pressed) || !enabled_)
        return false;
    current_ = PictureSlot::Pressed;
    return true;
}

PictureButtonState::Release PictureButtonState::release(Qt::MouseButton button, QPoint pos, QSize size)
{
    Release r;
    // A click needs the release strictly inside the client rectangle; the
    // release handling below also takes the right and bottom edge lines as
    // inside, so a release exactly there changes the picture without a click.
    r.click =
        button == Qt::LeftButton && pos.x() >= 0 && pos.y() >= 0 && pos.x() < size.width() && pos.y() < size.height();
    if (pos.x() < 0 || pos.y() < 0 || pos.x() > size.width() || pos.y() > size.height())
        return r;
    r.mouseUp = true;
    if (button == Qt::LeftButton) {
        current_ = mouseIn_ && present(PictureSlot::Hovered) && enabled_ ? PictureSlot::Hovered : restingPicture();
        r.repaint = true;
    }
    return r;
}

bool PictureButtonState::setEnabled(bool enabled)
{
    enabled_ = enabled;
    current_ = enabled || !present(PictureSlot::Disabled) ? PictureSlot::Normal : PictureSlot::Disabled;
    if (!enabled)
        mouseIn_ = false;
    return true;
}

bool PictureButtonState::setSelected(bool selected)
{
    selected_ = selected;
    if (!present(PictureSlot::Selected) || !enabled_)
        return false;
    current_ = selected ? PictureSlot::Selected : PictureSlot::Normal;
    return true;
}

PictureButtonState::Paint PictureButtonState::paint()
{
    Paint p;
    if (!present(current_)) {
        p.plain = true;
        return p;
    }
    if (selected_)
        current_ = PictureSlot::Selected;
    p.picture = current_;
    p.captionInset = current_ == PictureSlot::Pressed;
    return p;
}

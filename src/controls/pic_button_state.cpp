#include "controls/pic_button_state.h"

void PicButtonState::setPresent(PicSlot slot, bool present)
{
    present_[index(slot)] = present;
}

bool PicButtonState::present(PicSlot slot) const
{
    return present_[index(slot)];
}

PicSlot PicButtonState::restingPicture() const
{
    return enabled_ ? PicSlot::Normal : PicSlot::Disabled;
}

bool PicButtonState::mouseEnter()
{
    if (!enabled_)
        return false;
    // Hovering alone never changes the picture; the flag only decides what a
    // later click shows.
    mouseIn_ = true;
    return true;
}

bool PicButtonState::mouseLeave()
{
    if (!enabled_)
        return false;
    mouseIn_ = false;
    current_ = restingPicture();
    return true;
}

bool PicButtonState::press(Qt::MouseButton button)
{
    if (button != Qt::LeftButton || !present(PicSlot::OnMouseDown) || !enabled_)
        return false;
    current_ = PicSlot::OnMouseDown;
    return true;
}

PicButtonState::Release PicButtonState::release(Qt::MouseButton button, QPoint pos, QSize size)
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
        current_ = mouseIn_ && present(PicSlot::OnMouseIn) && enabled_ ? PicSlot::OnMouseIn : restingPicture();
        r.repaint = true;
    }
    return r;
}

bool PicButtonState::setEnabled(bool enabled)
{
    enabled_ = enabled;
    current_ = enabled || !present(PicSlot::Disabled) ? PicSlot::Normal : PicSlot::Disabled;
    if (!enabled)
        mouseIn_ = false;
    return true;
}

bool PicButtonState::setSelected(bool selected)
{
    selected_ = selected;
    if (!present(PicSlot::Selected) || !enabled_)
        return false;
    current_ = selected ? PicSlot::Selected : PicSlot::Normal;
    return true;
}

PicButtonState::Paint PicButtonState::paint()
{
    Paint p;
    if (!present(current_)) {
        p.plain = true;
        return p;
    }
    if (selected_)
        current_ = PicSlot::Selected;
    p.picture = current_;
    p.captionInset = current_ == PicSlot::OnMouseDown;
    return p;
}

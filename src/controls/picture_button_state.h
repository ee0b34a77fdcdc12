#pragma once

#include <QPoint>
#include <QSize>
#include <Qt>

// Which of a picture button's five pictures is meant.
enum class PictureSlot { Pressed, Hovered, Disabled, Normal, Selected };

// What a picture button shows, as a function of the mouse, the enabled state
// and the selection latch. Kept apart from the widget so the whole table can
// be checked without a window; the widget only feeds it events and draws what
// paint() answers.
class PictureButtonState {
public:
    // Which pictures hold an image.
    void setPresent(PictureSlot slot, bool present);
    bool present(PictureSlot slot) const;

    PictureSlot current() const { return current_; }
    bool mouseIn() const { return mouseIn_; }
    bool selected() const { return selected_; }
    bool enabled() const { return enabled_; }

    // Each returns true when the button must repaint.
    bool mouseEnter();
    bool mouseLeave();
    bool press(Qt::MouseButton button);

    struct Release {
        bool click = false;   // raise the click (before the release effects)
        bool mouseUp = false; // raise the mouse-up notification
        bool repaint = false;
    };
    // `pos` in the button's coordinates, `size` the button's size.
    Release release(Qt::MouseButton button, QPoint pos, QSize size);

    bool setEnabled(bool enabled);
    bool setSelected(bool selected);

    struct Paint {
        bool plain = false;        // no picture: paint as a plain panel
        PictureSlot picture{};     // the picture to stretch over the button
        bool captionInset = false; // the caption moves 3 pixels right and down
    };
    // One paint. A selected button makes its selected picture current here,
    // whether or not that picture exists: an empty selected picture therefore
    // draws nothing once and then lets the button paint plainly.
    Paint paint();

private:
    static int index(PictureSlot slot) { return static_cast<int>(slot); }
    PictureSlot restingPicture() const;

    bool present_[5] = {false, false, false, false, false};
    PictureSlot current_ = PictureSlot::Normal;
    bool mouseIn_ = false;
    bool selected_ = false;
    bool enabled_ = true;
};

#pragma once

#include <QPoint>

#include <optional>

// The follow rule of the pointer window: its top-left corner goes to the
// mouse position as it is, with no shift, smoothing or clamping to the
// screen. The pointer is polled every few milliseconds for as long as it is
// up, so a poll that finds the mouse where it was must cost nothing: then
// there is no move at all.
class PointerFollower {
public:
    // Forgets the last place, so the next step moves the window whatever
    // happened to it in between (for instance while it was hidden).
    void restart() { placed_.reset(); }

    // Where to move the window for this mouse position, or nothing when it
    // already stands there.
    std::optional<QPoint> step(const QPoint &mouse)
    {
        if (placed_ == mouse)
            return std::nullopt;
        placed_ = mouse;
        return mouse;
    }

private:
    std::optional<QPoint> placed_;
};

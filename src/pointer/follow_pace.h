#pragma once

#include <utility>

// How often the pointer looks for the mouse. While the mouse moves it looks
// every step (10 ms), as the pointer must keep up with it. Once the mouse has
// rested for a while, the pointer rests too: it waits to be told of the next
// movement and only looks now and then for movements nobody reports. The
// first look that finds the mouse moved, or a reported movement, brings the
// quick steps back. A window that sees the mouse's every movement anyway (the
// full-screen overlay) may tell the pointer where the mouse went; while it
// does, the pointer only looks now and then for a mouse that has left that
// window (for another screen).
class FollowPace {
public:
    static constexpr int kStepMs = 10;
    static constexpr int kRestAfterMs = 250;
    static constexpr int kRestLookMs = 100;

    enum class Mode { Following, Resting, Told };

    Mode mode() const { return mode_; }

    // The pointer starts (again): quick steps.
    void restart()
    {
        mode_ = Mode::Following;
        stillMs_ = 0;
        toldSinceLook_ = false;
    }

    // Someone told the pointer where the mouse is; returns the time to the
    // next look of its own.
    int told()
    {
        mode_ = Mode::Told;
        stillMs_ = 0;
        toldSinceLook_ = true;
        return kRestLookMs;
    }

    // One look at the mouse found it moved or not; returns the time to the
    // next look.
    int looked(bool moved)
    {
        if (mode_ == Mode::Told) {
            // A look may catch a move whose report is still on its way; the
            // pointer follows itself again only when a whole look went by
            // without reports and the mouse moved.
            const bool told = std::exchange(toldSinceLook_, false);
            if (!moved || told)
                return kRestLookMs;
        }
        if (moved) {
            restart();
            return kStepMs;
        }
        if (mode_ == Mode::Following) {
            stillMs_ += kStepMs;
            if (stillMs_ < kRestAfterMs)
                return kStepMs;
            mode_ = Mode::Resting;
        }
        return kRestLookMs;
    }

private:
    Mode mode_ = Mode::Following;
    int stillMs_ = 0;
    bool toldSinceLook_ = false;
};

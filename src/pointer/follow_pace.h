#pragma once

// How often the pointer looks for the mouse. While the mouse moves it looks
// every step (10 ms), as the pointer must keep up with it. Once the mouse has
// rested for a while, the pointer rests too: it waits to be told of the next
// movement and only looks now and then for movements nobody reports. The
// first look that finds the mouse moved, or a reported movement, brings the
// quick steps back.
class FollowPace {
public:
    static constexpr int kStepMs = 10;
    static constexpr int kRestAfterMs = 250;
    static constexpr int kRestLookMs = 100;

    enum class Mode { Following, Resting };

    Mode mode() const { return mode_; }

    // The pointer starts (again): quick steps.
    void restart()
    {
        mode_ = Mode::Following;
        stillMs_ = 0;
    }

    // One look at the mouse found it moved or not; returns the time to the
    // next look.
    int looked(bool moved)
    {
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
};

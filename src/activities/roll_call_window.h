#pragma once

#include "activities/roll_call_draw.h"
#include "shell/podium_window.h"

class NameListSource;
class QTimer;

namespace platform {
class SpeechVoice;
}

// Random roll call: the drawn name in huge letters over the screen, spoken
// aloud. Everything but the letters is see-through and lets clicks through.
class RollCallWindow : public PodiumWindow {
    Q_OBJECT
public:
    // Names are drawn from `names`; none calls nobody.
    explicit RollCallWindow(NameListSource *names = nullptr);

    // The toolbar's button: a roll call, or the name that is up brought to
    // the front. A list without names calls nobody, and the window is not
    // even shown.
    void callName();

    // Closes the window five seconds after each roll call.
    QTimer *hideTimer = nullptr;
    void hideName();

signals:
    // A name of this group (1..3) was drawn.
    void groupCalled(int group);

protected:
    // One roll call per show; showing the window while it is up only
    // raises it.
    void onShow() override;

private:
    void showNothing();

    RollCallDraw draw_;
    // Made on first use, so a program that never calls the roll starts no
    // speech engine for it.
    platform::SpeechVoice *voice_ = nullptr;
    NameListSource *names_;
};

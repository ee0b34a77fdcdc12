#pragma once

#include "shell/podium_window.h"

// Countdown with a bell.
class Tdj_Frm : public PodiumWindow {
    Q_OBJECT
public:
    Tdj_Frm();
};

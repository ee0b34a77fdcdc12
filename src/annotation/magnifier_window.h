#pragma once

#include "shell/podium_window.h"

// Twofold magnifier.
class Tfd_frm : public PodiumWindow {
    Q_OBJECT
public:
    Tfd_frm();
};

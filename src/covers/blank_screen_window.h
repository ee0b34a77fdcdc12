#pragma once

#include "shell/podium_window.h"

// Blank screen.
class Tpmd_frm : public PodiumWindow {
    Q_OBJECT
public:
    Tpmd_frm();
};

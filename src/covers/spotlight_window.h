#pragma once

#include "shell/podium_window.h"

// Spotlight: black screen but for a see-through band.
class Ttzd_frm : public PodiumWindow {
    Q_OBJECT
public:
    Ttzd_frm();
};

#pragma once

#include "app/podium_window.h"

// Twofold magnifier.
class Tfd_frm : public PodiumWindow {
    Q_OBJECT
public:
    Tfd_frm();
};

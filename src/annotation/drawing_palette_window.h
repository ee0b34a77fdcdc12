#pragma once

#include "app/podium_window.h"

// Floating drawing palette.
class Tht_frm : public PodiumWindow {
    Q_OBJECT
public:
    Tht_frm();
};

#pragma once

#include "app/podium_window.h"

// Full-screen annotation overlay on a frozen screenshot; also the doodle pointer's surface.
class TDraw_Frm : public PodiumWindow {
    Q_OBJECT
public:
    TDraw_Frm();
};

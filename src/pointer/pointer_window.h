#pragma once

#include "app/podium_window.h"

// The pointer picture that follows the mouse.
class TJB_Frm : public PodiumWindow {
    Q_OBJECT
public:
    TJB_Frm();
};

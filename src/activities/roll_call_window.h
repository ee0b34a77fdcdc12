#pragma once

#include "app/podium_window.h"

// Random roll call: the drawn name in huge letters over the screen.
class TDM_Frm : public PodiumWindow {
    Q_OBJECT
public:
    TDM_Frm();
};

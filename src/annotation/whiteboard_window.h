#pragma once

#include "shell/podium_window.h"

// Whiteboard page.
class Tbb_frm : public PodiumWindow {
    Q_OBJECT
public:
    Tbb_frm();
};

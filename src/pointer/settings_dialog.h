#pragma once

#include "app/podium_window.h"

// Settings dialog: pointer kind and styles, doodle pen, name list, class mode.
class Tjbset_frm : public PodiumWindow {
    Q_OBJECT
public:
    Tjbset_frm();
};

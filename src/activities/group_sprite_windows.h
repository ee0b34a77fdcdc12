#pragma once

#include "shell/podium_window.h"

// The three group characters of the group competition, one window each.

class Tsp_frm : public PodiumWindow {
    Q_OBJECT
public:
    Tsp_frm();
};

class Tsp2_frm : public PodiumWindow {
    Q_OBJECT
public:
    Tsp2_frm();
};

class Tsp3_frm : public PodiumWindow {
    Q_OBJECT
public:
    Tsp3_frm();
};

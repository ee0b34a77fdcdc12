#pragma once

#include "shell/podium_window.h"

// Text reader that speaks and highlights each word.
class TRead_Frm : public PodiumWindow {
    Q_OBJECT
public:
    TRead_Frm();
};

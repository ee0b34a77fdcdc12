#pragma once

#include "shell/podium_window.h"

// Exit confirmation.
class TForm3 : public PodiumWindow {
    Q_OBJECT
public:
    TForm3();
};

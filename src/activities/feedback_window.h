#pragma once

#include "shell/podium_window.h"

// Emoticon feedback picture.
class Tgood_frm : public PodiumWindow {
    Q_OBJECT
public:
    Tgood_frm();
};

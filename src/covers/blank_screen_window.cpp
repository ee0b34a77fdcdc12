#include "covers/blank_screen_window.h"

Tpmd_frm::Tpmd_frm() : PodiumWindow(QStringLiteral("pmd_frm"), kOnTopToolFlags) {}

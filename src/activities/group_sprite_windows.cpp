#include "activities/group_sprite_windows.h"

Tsp_frm::Tsp_frm() : PodiumWindow(QStringLiteral("sp_frm"), kOnTopToolFlags) {}
Tsp2_frm::Tsp2_frm() : PodiumWindow(QStringLiteral("sp2_frm"), kOnTopToolFlags) {}
Tsp3_frm::Tsp3_frm() : PodiumWindow(QStringLiteral("sp3_frm"), kOnTopToolFlags) {}

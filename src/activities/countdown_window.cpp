#include "activities/countdown_window.h"

Tdj_Frm::Tdj_Frm() : PodiumWindow(QStringLiteral("dj_Frm"), kOnTopToolFlags) {}

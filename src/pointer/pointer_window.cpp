#include "pointer/pointer_window.h"

TJB_Frm::TJB_Frm() : PodiumWindow(QStringLiteral("JB_Frm"), kOnTopToolFlags) {}

#include "activities/roll_call_window.h"

TDM_Frm::TDM_Frm() : PodiumWindow(QStringLiteral("DM_Frm"), Qt::Window | Qt::FramelessWindowHint) {}

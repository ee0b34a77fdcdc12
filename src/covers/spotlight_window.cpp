#include "covers/spotlight_window.h"

Ttzd_frm::Ttzd_frm() : PodiumWindow(QStringLiteral("tzd_frm"), kOnTopToolFlags) {}

#include "annotation/magnifier_window.h"

Tfd_frm::Tfd_frm() : PodiumWindow(QStringLiteral("fd_frm"), kOnTopToolFlags) {}

#include "pointer/settings_dialog.h"

Tjbset_frm::Tjbset_frm() : PodiumWindow(QStringLiteral("jbset_frm"), kOnTopToolFlags) {}

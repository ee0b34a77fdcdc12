#include "annotation/drawing_palette_window.h"

Tht_frm::Tht_frm() : PodiumWindow(QStringLiteral("ht_frm"), kOnTopToolFlags) {}

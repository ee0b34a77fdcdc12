#include "annotation/whiteboard_window.h"

Tbb_frm::Tbb_frm() : PodiumWindow(QStringLiteral("bb_frm"), Qt::Window | Qt::FramelessWindowHint) {}

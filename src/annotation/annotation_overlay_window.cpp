#include "annotation/annotation_overlay_window.h"

TDraw_Frm::TDraw_Frm() : PodiumWindow(QStringLiteral("Draw_Frm"), Qt::Window | Qt::FramelessWindowHint) {}

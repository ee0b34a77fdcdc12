#include "activities/feedback_window.h"

Tgood_frm::Tgood_frm() : PodiumWindow(QStringLiteral("good_frm"), Qt::Window | Qt::FramelessWindowHint) {}

#include "activities/text_reader_window.h"

TRead_Frm::TRead_Frm() : PodiumWindow(QStringLiteral("Read_Frm"), kOnTopToolFlags) {}

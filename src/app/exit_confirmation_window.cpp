#include "app/exit_confirmation_window.h"

TForm3::TForm3() : PodiumWindow(QStringLiteral("Form3"), kOnTopToolFlags) {}

#pragma once

#include <QImage>

class QScreen;

namespace platform {

// Lets the display catch up with windows just hidden: the server has
// unmapped them and a compositor has had its moment to repaint what they
// covered, so a capture taken next no longer shows them.
void settleHiddenWindows();

// One copy of the whole primary screen as it shows now, at the screen's
// size in the program's coordinates, in QImage::Format_RGB32. A null image
// when the display gives nothing back.
QImage capturePrimaryScreen();

// The same for one screen of several (a projector beside the laptop).
QImage captureScreen(QScreen *screen);

} // namespace platform

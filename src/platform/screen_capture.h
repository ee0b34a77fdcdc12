#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>

class QScreen;

namespace platform {

// What the screen shows at some places, taken while windows of ours still
// stand there and are about to be hidden (in desktop coordinates).
struct ShownAreas {
    QList<QRect> areas;
    QList<QByteArray> pixels;
};
ShownAreas rememberShownAreas(const QList<QRect> &areas);

// Lets the display catch up with windows just hidden: the server has
// unmapped them and a compositor has repainted what they covered, so a
// capture taken next no longer shows them. Given the areas remembered before
// the hiding, it returns as soon as the screen shows something else at each
// of them; without them it waits a fixed, short while.
void settleHiddenWindows(const ShownAreas &shown = {});

// One copy of the whole primary screen as it shows now, in
// QImage::Format_RGB32. A null image when the display gives nothing back.
// It holds the screen's real pixels: on a high-density screen (200 %) it is
// twice the screen's size in the program's coordinates, and its device pixel
// ratio says so, so that painting it at the screen's size shows every pixel
// as it was.
QImage capturePrimaryScreen();

// The same for one screen of several (a projector beside the laptop).
QImage captureScreen(QScreen *screen);

} // namespace platform

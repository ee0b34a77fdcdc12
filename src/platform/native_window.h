#pragma once

// What each desktop's file supplies to the shared window code of this
// layer. Only files in this folder include it.

#include <QImage>

class QWidget;

namespace platform::native {

// Gives the shown picture's transparency to the window system: pixels with
// alpha 0 must let clicks through, the others show blended over what lies
// below. The window already has the picture's size and paints it.
void applyAlphaPicture(QWidget *window, const QImage &picture);

// Whether the screen blends a window's half-transparent pixels over what lies
// below it (on X11 only while a compositor runs).
bool blendsTranslucentPixels();

// Hands the owner relation to the window system; both native windows exist
// (`owner` is null for the desktop).
void applyOwner(QWidget *window, QWidget *owner);

} // namespace platform::native

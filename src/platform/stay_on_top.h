#pragma once

class QWidget;

namespace platform {

// Keeps a top-level window above every other application's windows, also
// above a full-screen slide show or video that is started or activated
// later, and puts it back on top whenever another window is raised over it.
// Call it once, before the window is first shown (it may change the flags
// the native window is made with).
//
// The keyboard follows what the window is for: a window with
// Qt::WindowDoesNotAcceptFocus never takes it; one with
// Qt::WA_ShowWithoutActivating takes it only when clicked; any other window
// takes it when shown and when clicked, so a dialog can be typed into at
// once.
void keepOnTop(QWidget *window);

// Whether keepOnTop() was called for the window.
bool keptOnTop(const QWidget *window);

// Whether the window system still frames a window kept on top (a title bar
// with a close box, moved by the title). Where it does not, a window that
// needs a frame draws one of its own.
bool keptOnTopWindowsHaveFrames();

} // namespace platform

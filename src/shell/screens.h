#pragma once

#include <QRect>

class QScreen;
class QWidget;

// With a projector beside the laptop, "the screen" of every tool is the one
// the toolbar stands on: a tool that covers, captures or places itself on
// the screen asks these rather than for the primary screen, so dragging the
// toolbar onto the projector takes the tools there.

// The screen the toolbar stands on (the primary one before the toolbar
// exists); never null while any screen exists.
QScreen *toolbarScreen();
// The window the two above follow; the application names its toolbar once
// it is made, and null before the toolbar goes.
void setToolbarForScreens(const QWidget *toolbar);
// Its geometry in desktop coordinates.
QRect toolbarScreenRect();
// All screens as one rectangle, for the edge rules of dragged windows.
QRect wholeDesktopRect();

// Brings windows that no screen shows any more (their screen was unplugged)
// back onto the primary screen whenever the screens change. Every Podium
// window is watched; set up once by the window base.
void watchScreenChanges();
// The same check for one window, now.
void keepWindowOnScreens(QWidget *window);

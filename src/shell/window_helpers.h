#pragma once

#include <QImage>
#include <QString>

class QKeyEvent;
class QWidget;

// The picture with its own transparency becomes the window's whole look;
// fully transparent pixels let clicks through. See platform/alpha_window.h.
void applyAlphaSkin(QWidget *window, const QImage &picture);

// Moves a window next to the mouse cursor (see window_placement.h).
void moveNearCursor(QWidget *window);

// Starts a file with the given arguments and waits for it while the program
// keeps responding; a terminate request ends the wait. True when the file
// was started.
bool runAndWait(const QString &file, const QStringList &arguments = {});

// Esc or Alt+F4: what closes a dialog. Windows standing outside the window
// manager (kept above full-screen programs) get Alt+F4 themselves and close
// on it as a framed window would.
bool isCloseKey(const QKeyEvent *event);

// Gives the window the keyboard, also where the toolkit still takes it for
// the active window: a press a moment ago may have moved the keyboard to
// another window (the palette, the slides below a live band) before the
// toolkit heard of it, and QWidget::activateWindow() then asks for nothing.
void takeKeyboard(QWidget *window);

// Keeps `window` above `owner` (null: the desktop).
void setWindowOwner(QWidget *window, QWidget *owner);

// Asks the program to end: the event loop (and any modal loop) returns and
// the program exits with code 0.
void requestTerminate();
bool terminationRequested();

#pragma once

#include <Qt>

#include <functional>

class QWidget;

namespace platform {

// For a window that follows the mouse and must never come between the mouse
// and what the teacher points at: the window system may neither frame it
// (a frame would take clicks), nor focus, raise or lower it. Add these to
// the window's own flags (on-top, frameless, transparent for input).
Qt::WindowFlags unmanagedWindowFlags();

// Keeps a window that the window system does manage (a full-screen drawing
// surface, the feedback picture) out of the taskbar, the task switcher's
// list of programs and the pager: it is a part of Podium, not a task of its
// own. Call once, before the window is first shown; it holds for every
// showing, also after its flags change.
void keepOutOfTaskbar(QWidget *window);

// Calls `then` once the window system has let go of `window`, which was just
// hidden. Under X11 the window manager withdraws a hidden window in its own
// time; a window shown again before that is taken by the manager with what
// it gave the last showing (a maximized state, a place), whatever the window
// asks for now. At once where nothing holds the window; after two seconds at
// the latest, for a manager that never says.
void afterWithdrawal(QWidget *window, std::function<void()> then);

} // namespace platform

#pragma once

#include <Qt>

namespace platform {

// For a window that follows the mouse and must never come between the mouse
// and what the teacher points at: the window system may neither frame it
// (a frame would take clicks), nor focus, raise or lower it. Add these to
// the window's own flags (on-top, frameless, transparent for input).
Qt::WindowFlags unmanagedWindowFlags();

} // namespace platform

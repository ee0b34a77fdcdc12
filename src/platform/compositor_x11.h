#pragma once

// Only on Linux: whether a compositing manager runs on the X server (it owns
// _NET_WM_CM_S0), which decides how half-transparent pixels and uncovered
// areas reach the screen.

#include <xcb/xcb.h>

namespace platform::x11 {

bool compositorRuns(xcb_connection_t *connection);

} // namespace platform::x11

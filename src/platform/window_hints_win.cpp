#include "platform/window_hints.h"

namespace platform {

Qt::WindowFlags unmanagedWindowFlags()
{
    // Windows has no separate window manager: a frameless window transparent
    // for input (WS_EX_TRANSPARENT) that does not take the focus
    // (WS_EX_NOACTIVATE) already stays out of the way.
    return {};
}

} // namespace platform

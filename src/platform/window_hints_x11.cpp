#include "platform/window_hints.h"

namespace platform {

Qt::WindowFlags unmanagedWindowFlags()
{
    // Under X11 the window manager frames and stacks every ordinary window,
    // and its frame takes the clicks even of a window transparent for input;
    // an override-redirect window is left out of its hands altogether, which
    // also keeps it above the windows the manager raises and spares every
    // move a round trip through it.
    return Qt::X11BypassWindowManagerHint;
}

} // namespace platform

#include "platform/alpha_window.h"
#include "platform/native_window.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform::native {

bool blendsTranslucentPixels()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Off X (the tests' offscreen platform) pictures are drawn as they are.
    if (!x11 || !x11->connection())
        return true;
    xcb_connection_t *connection = x11->connection();
    // A compositing manager owns this selection while it runs.
    static const char name[] = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    bool owned = false;
    if (atom && atom->atom != XCB_ATOM_NONE) {
        xcb_get_selection_owner_reply_t *owner =
            xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
        owned = owner && owner->owner != XCB_WINDOW_NONE;
        std::free(owner);
    }
    std::free(atom);
    return owned;
}

void applyAlphaPicture(QWidget *window, const QImage &picture)
{
    // X11 passes clicks through a window only where its shape leaves a hole;
    // alpha alone does not, so the shape is cut from the picture.
    window->setMask(opaqueRegion(picture));
}

} // namespace platform::native

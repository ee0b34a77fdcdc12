#include "platform/native_window.h"

#include <QWidget>
#include <QWindow>

namespace platform::native {

void applyOwner(QWidget *window, QWidget *owner)
{
    // WM_TRANSIENT_FOR: the window manager keeps the window above its owner.
    QWindow *handle = window->windowHandle();
    QWindow *ownerHandle = owner ? owner->windowHandle() : nullptr;
    if (handle && handle->transientParent() != ownerHandle)
        handle->setTransientParent(ownerHandle);
}

} // namespace platform::native

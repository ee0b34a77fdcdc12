#include "platform/window_owner.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {
QHash<const QWidget *, QPointer<QWidget>> &owners()
{
    static QHash<const QWidget *, QPointer<QWidget>> map;
    return map;
}
} // namespace

void setOwnerWindow(QWidget *window, QWidget *owner)
{
    if (!window)
        return;
    owners().insert(window, owner);
    // The native windows must exist for the window manager to learn of the
    // relation; creating them early does not show anything.
    window->winId();
    QWindow *ownerHandle = nullptr;
    if (owner) {
        owner->winId();
        ownerHandle = owner->windowHandle();
    }
    if (QWindow *handle = window->windowHandle())
        handle->setTransientParent(ownerHandle);
}

QWidget *ownerWindow(const QWidget *window) { return owners().value(window); }

} // namespace platform

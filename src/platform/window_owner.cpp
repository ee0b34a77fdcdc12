#include "platform/window_owner.h"

#include "platform/native_window.h"

#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace platform {
namespace {

QHash<const QWidget *, QPointer<QWidget>> &owners()
{
    static QHash<const QWidget *, QPointer<QWidget>> map;
    return map;
}

// Hands the relation to the window system once both native windows exist.
void apply(QWidget *window)
{
    if (!window->windowHandle())
        return;
    QWidget *owner = owners().value(window);
    if (owner && !owner->windowHandle())
        return;
    native::applyOwner(window, owner);
}

// Native windows are made when a window is first shown. Creating them early
// just to record an owner would fix their format too soon (a window that
// gets its per-pixel alpha later would be made without an alpha channel), so
// the relation waits for the show.
class OwnerOnShow : public QObject {
public:
    static OwnerOnShow *instance()
    {
        static auto *filter = new OwnerOnShow;
        return filter;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *widget = static_cast<QWidget *>(watched);
            apply(widget);
            // Windows owned by this one can now be tied to it.
            for (auto it = owners().cbegin(); it != owners().cend(); ++it) {
                if (it.value() == widget)
                    apply(const_cast<QWidget *>(it.key()));
            }
        }
        return false;
    }
};

} // namespace

void setOwnerWindow(QWidget *window, QWidget *owner)
{
    if (!window)
        return;
    owners().insert(window, owner);
    window->installEventFilter(OwnerOnShow::instance());
    if (owner)
        owner->installEventFilter(OwnerOnShow::instance());
    apply(window);
}

QWidget *ownerWindow(const QWidget *window)
{
    return owners().value(window);
}

} // namespace platform

#include "app/pointer_above_all.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

PointerAboveAll::PointerAboveAll(QWidget *pointer) : QObject(pointer), pointer_(pointer)
{
    qApp->installEventFilter(this);
}

bool PointerAboveAll::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::ZOrderChange) || !watched->isWidgetType() || !pointer_)
        return false;
    auto *window = static_cast<QWidget *>(watched);
    // Tool tips and menus are short-lived and must stay readable.
    if (!window->isWindow() || window == pointer_ || window->windowType() == Qt::ToolTip ||
        window->windowType() == Qt::Popup)
        return false;
    if (!pointer_->isVisible() || raiseQueued_)
        return false;
    // The window is raised once its showing is handled, after this filter;
    // the pointer goes up after that.
    raiseQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        raiseQueued_ = false;
        if (pointer_ && pointer_->isVisible())
            pointer_->raise();
    });
    return false;
}

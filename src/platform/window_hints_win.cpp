#include "platform/window_hints.h"

#include <QEvent>
#include <QWidget>

#include <windows.h>

namespace platform {

Qt::WindowFlags unmanagedWindowFlags()
{
    // Windows has no separate window manager: a frameless window transparent
    // for input (WS_EX_TRANSPARENT) that does not take the focus
    // (WS_EX_NOACTIVATE) already stays out of the way.
    return {};
}

namespace {

// A tool window has no taskbar button and no place in the Alt+Tab list. The
// style is set again at every showing: Qt makes a new native window when a
// window's flags change.
class TaskbarSkip : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            const auto window = reinterpret_cast<HWND>(static_cast<QWidget *>(watched)->winId());
            const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
            SetWindowLongPtrW(window, GWL_EXSTYLE, (style | WS_EX_TOOLWINDOW) & ~LONG_PTR(WS_EX_APPWINDOW));
        }
        return false;
    }
};

} // namespace

void keepOutOfTaskbar(QWidget *window)
{
    window->installEventFilter(new TaskbarSkip(window));
}

void afterWithdrawal(QWidget *, std::function<void()> then)
{
    // A window hidden on Windows is let go at once.
    then();
}

} // namespace platform

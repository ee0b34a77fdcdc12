#include "platform/stay_on_top.h"

#include <QEvent>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <windows.h>

// Topmost windows stay above normal ones, but a full-screen program that is
// topmost itself, or that is brought to the front later, stands above
// them. A hook on foreground changes puts Podium's windows back at the top
// of the topmost band each time another program comes to the front,
// keeping their own order. Windows gives them the keyboard on a click
// itself.

namespace platform {
namespace {

QSet<QWidget *> &windows()
{
    static QSet<QWidget *> set;
    return set;
}

void raiseAll()
{
    QSet<HWND> ours;
    for (QWidget *w : std::as_const(windows())) {
        if (w->isVisible())
            ours.insert(reinterpret_cast<HWND>(w->winId()));
    }
    if (ours.isEmpty())
        return;
    // From the bottom of the z-order up, so the last raised is the one that
    // was highest before.
    for (HWND h = GetWindow(GetTopWindow(nullptr), GW_HWNDLAST); h; h = GetWindow(h, GW_HWNDPREV)) {
        if (ours.contains(h))
            SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
}

void CALLBACK foregroundChanged(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD)
{
    raiseAll();
}

class OnShow : public QObject {
public:
    static OnShow *instance()
    {
        static auto *filter = new OnShow;
        return filter;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            QTimer::singleShot(0, [] { raiseAll(); });
        return false;
    }
};

} // namespace

void keepOnTop(QWidget *window)
{
    if (!window || windows().contains(window))
        return;
    static HWINEVENTHOOK hook = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                                                foregroundChanged, 0, 0, WINEVENT_OUTOFCONTEXT);
    (void)hook;
    window->setWindowFlags(window->windowFlags() | Qt::WindowStaysOnTopHint);
    windows().insert(window);
    window->installEventFilter(OnShow::instance());
    QObject::connect(window, &QObject::destroyed, [window] { windows().remove(window); });
}

void keepAboveFramed(QWidget *window)
{
    // A topmost window keeps its frame on Windows. A press on the toolbar
    // makes Podium the foreground program, and the hook then puts all of
    // Podium's windows, this one too, back at the top of the topmost band.
    keepOnTop(window);
}

bool keptOnTop(const QWidget *window)
{
    return window && windows().contains(const_cast<QWidget *>(window));
}

bool keptOnTopWindowsHaveFrames()
{
    // Topmost windows are framed like any other.
    return true;
}

bool framedWindowsHaveFrames()
{
    return true;
}

} // namespace platform

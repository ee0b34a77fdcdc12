#include "platform/window_hints.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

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

namespace {

xcb_atom_t atomNamed(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The window manager reads a window's _NET_WM_STATE when the window is
// mapped and drops it when the window is withdrawn, so the two states are
// put there before every showing. Qt writes its own states (above, modal,
// full screen) into the same property just before it maps the window, and
// keeps the ones it finds there.
void markSkipped(QWidget *window)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || (window->windowFlags() & Qt::X11BypassWindowManagerHint))
        return;
    // Qt's offscreen platform answers for X11 too, without a usable
    // connection: only windows on the X server get these states.
    xcb_connection_t *connection = x11->connection();
    if (!connection || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t state = atomNamed(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = atomNamed(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = atomNamed(connection, "_NET_WM_STATE_SKIP_PAGER");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE || skipPager == XCB_ATOM_NONE)
        return;

    std::vector<xcb_atom_t> states;
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr)) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            states.assign(values, values + xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t)));
        }
        std::free(reply);
    }
    for (const xcb_atom_t wanted : {skipTaskbar, skipPager}) {
        if (std::find(states.begin(), states.end(), wanted) == states.end())
            states.push_back(wanted);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                        states.data());
}

class TaskbarSkip : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The show event comes before the window is mapped; a spontaneous
        // one (the window given back by the window manager) after it.
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType())
            markSkipped(static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

void keepOutOfTaskbar(QWidget *window)
{
    window->installEventFilter(new TaskbarSkip(window));
}

namespace {

// The window manager marks a window it manages with WM_STATE (normal or
// iconic) and removes the mark, or sets it to withdrawn, once it has let go.
bool heldByWindowManager(QWidget *window)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    const auto id = xcb_window_t(window->internalWinId());
    if (!connection || !id || QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    static const xcb_atom_t wmState = atomNamed(connection, "WM_STATE");
    if (wmState == XCB_ATOM_NONE)
        return false;
    bool held = false;
    if (xcb_get_property_reply_t *reply =
            xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, wmState, wmState, 0, 2), nullptr)) {
        constexpr uint32_t kWithdrawnState = 0;
        held = reply->format == 32 && xcb_get_property_value_length(reply) >= int(sizeof(uint32_t)) &&
               *static_cast<const uint32_t *>(xcb_get_property_value(reply)) != kWithdrawnState;
        std::free(reply);
    }
    return held;
}

} // namespace

void afterWithdrawal(QWidget *window, std::function<void()> then)
{
    if (!heldByWindowManager(window)) {
        then();
        return;
    }
    constexpr int kLookEveryMs = 5;
    constexpr qint64 kLongestWaitMs = 2000;
    auto *look = new QTimer(window);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(look, &QTimer::timeout, window, [window, look, waited, then = std::move(then)] {
        if (heldByWindowManager(window) && waited.elapsed() < kLongestWaitMs)
            return;
        look->stop();
        look->deleteLater();
        then();
    });
    look->start(kLookEveryMs);
}

} // namespace platform

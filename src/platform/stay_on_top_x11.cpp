#include "platform/stay_on_top.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

// Window managers keep even their "above" layer below a focused full-screen
// window (openbox, xfwm4 and metacity all give such a window a layer of its
// own), and some players raise themselves again and again. Only a window the
// window manager does not manage (override-redirect) can stand above those,
// and nothing keeps it there: it keeps its place in the server's stacking
// order only until something else is raised over it. So Podium's on-top
// windows bypass the window manager, and a watcher on a connection of its
// own sees every window that is mapped or restacked and raises Podium's
// windows back over it, in their own order. Being outside the window
// manager, these windows take the keyboard from Podium itself.

namespace platform {
namespace {

enum class Focus { Never, OnClick, OnShowAndClick };

Focus focusOf(const QWidget *window)
{
    if (window->windowFlags() & Qt::WindowDoesNotAcceptFocus)
        return Focus::Never;
    if (window->testAttribute(Qt::WA_ShowWithoutActivating))
        return Focus::OnClick;
    return Focus::OnShowAndClick;
}

// Windows of this process that the window manager does not manage: Podium's
// on-top windows, and Qt's own tool tips and menus, which must stay above
// them rather than be buried by them.
bool bypassesManager(const QWindow *window)
{
    const Qt::WindowType type = window->type();
    return (window->flags() & Qt::BypassWindowManagerHint) || type == Qt::ToolTip || type == Qt::Popup;
}

class Watcher : public QObject {
public:
    static Watcher &instance()
    {
        static auto *watcher = new Watcher;
        return *watcher;
    }

    void add(QWidget *window)
    {
        windows_.insert(window);
        window->installEventFilter(this);
        // Message boxes and colour dialogs come and go.
        connect(window, &QObject::destroyed, this, [this, window] { windows_.remove(window); });
    }

    bool has(const QWidget *window) const { return windows_.contains(const_cast<QWidget *>(window)); }

    void scheduleRestack()
    {
        if (!restackTimer_.isActive())
            restackTimer_.start(sinceRestack_.isValid() && sinceRestack_.elapsed() < kMinGapMs ? kMinGapMs : 0);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (!widget->isWindow())
                return false;
            // A window keeps the place in the stacking order it was created
            // at, however long ago; showing it puts it on top again.
            widget->raise();
            if (QWindow *handle = widget->windowHandle())
                handle->installEventFilter(this);
            if (focusOf(widget) == Focus::OnShowAndClick)
                widget->activateWindow();
            scheduleRestack();
        } else if (event->type() == QEvent::MouseButtonPress && !watched->isWidgetType()) {
            // No window manager gives these windows the keyboard on a click.
            auto *handle = static_cast<QWindow *>(watched);
            for (QWidget *widget : std::as_const(windows_)) {
                if (widget->windowHandle() == handle && focusOf(widget) != Focus::Never && !widget->isActiveWindow())
                    widget->activateWindow();
            }
        }
        return false;
    }

private:
    // Two programs that both insist on the top (a second Podium) must not
    // keep each other busy at full speed.
    static constexpr int kMinGapMs = 20;

    Watcher()
    {
        restackTimer_.setSingleShot(true);
        connect(&restackTimer_, &QTimer::timeout, this, [this] { restack(); });
        // Window ids mean X windows only on the X platform (tests run on
        // Qt's offscreen one, maybe with an X server around).
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        // The server tells this connection, and only it, about every top-level
        // window that is mapped or moved in the stack; Qt's own connection
        // and its event mask on the root window stay untouched.
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) {
            xcb_disconnect(connection_);
            connection_ = nullptr;
            return;
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { readEvents(); });
    }

    QSet<xcb_window_t> ourWindows() const
    {
        QSet<xcb_window_t> ids;
        for (QWindow *window : QGuiApplication::allWindows()) {
            if (window->handle() && window->isVisible() && bypassesManager(window))
                ids.insert(xcb_window_t(window->winId()));
        }
        return ids;
    }

    void readEvents()
    {
        bool foreignChange = false;
        const QSet<xcb_window_t> ours = ourWindows();
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
            xcb_window_t changed = 0;
            switch (event->response_type & 0x7f) {
            case XCB_CONFIGURE_NOTIFY:
                changed = reinterpret_cast<xcb_configure_notify_event_t *>(event)->window;
                break;
            case XCB_MAP_NOTIFY:
                changed = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
                break;
            case XCB_CIRCULATE_NOTIFY:
                changed = reinterpret_cast<xcb_circulate_notify_event_t *>(event)->window;
                break;
            default:
                break;
            }
            // Podium's own windows move all the time (the pointer follows the
            // mouse every 10 ms); only someone else's change can bury them.
            if (changed && !ours.contains(changed))
                foreignChange = true;
            std::free(event);
        }
        if (xcb_connection_has_error(connection_)) {
            notifier_->setEnabled(false);
            return;
        }
        if (foreignChange && !ours.isEmpty())
            scheduleRestack();
    }

    void restack()
    {
        if (!connection_)
            return;
        sinceRestack_.start();
        const QSet<xcb_window_t> ours = ourWindows();
        if (ours.isEmpty())
            return;
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
        if (!tree)
            return;
        // Children of the root, bottom to top.
        const xcb_window_t *children = xcb_query_tree_children(tree);
        const int count = xcb_query_tree_children_length(tree);
        int lowestOurs = -1;
        std::vector<xcb_window_t> oursInOrder;
        for (int i = 0; i < count; ++i) {
            if (ours.contains(children[i])) {
                if (lowestOurs < 0)
                    lowestOurs = i;
                oursInOrder.push_back(children[i]);
            }
        }
        // Only a window that is mapped above one of ours can hide it.
        std::vector<xcb_get_window_attributes_cookie_t> cookies;
        for (int i = lowestOurs + 1; lowestOurs >= 0 && i < count; ++i) {
            if (!ours.contains(children[i]))
                cookies.push_back(xcb_get_window_attributes(connection_, children[i]));
        }
        bool buried = false;
        for (const xcb_get_window_attributes_cookie_t &cookie : cookies) {
            if (xcb_get_window_attributes_reply_t *a = xcb_get_window_attributes_reply(connection_, cookie, nullptr)) {
                buried = buried || a->map_state == XCB_MAP_STATE_VIEWABLE;
                std::free(a);
            }
        }
        std::free(tree);
        if (buried) {
            // Raising them bottom first keeps their own order: the pointer
            // stays above the palette, a message box above the dialog it
            // belongs to.
            const uint32_t above = XCB_STACK_MODE_ABOVE;
            for (xcb_window_t id : oursInOrder)
                xcb_configure_window(connection_, id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
            xcb_flush(connection_);
        }
        // Waiting for the replies above read whatever else the server sent
        // meanwhile into xcb's queue, where the socket notifier never sees
        // it: a window raised over ours just after the tree was read would
        // stay there until some later change. Those events are handled now.
        readEvents();
    }

    xcb_connection_t *connection_ = nullptr;
    xcb_window_t root_ = 0;
    QSocketNotifier *notifier_ = nullptr;
    QSet<QWidget *> windows_;
    QTimer restackTimer_;
    QElapsedTimer sinceRestack_;
};

} // namespace

void keepOnTop(QWidget *window)
{
    if (!window || Watcher::instance().has(window))
        return;
    window->setWindowFlags(window->windowFlags() | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint);
    Watcher::instance().add(window);
}

bool keptOnTop(const QWidget *window)
{
    return window && Watcher::instance().has(window);
}

bool keptOnTopWindowsHaveFrames()
{
    // They stand outside the window manager, which frames only the windows
    // it manages.
    return false;
}

} // namespace platform

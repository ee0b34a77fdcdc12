#include "platform/stay_on_top.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>
#include <cstring>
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
//
// The windows a teacher types into, moves or resizes stay with the window
// manager instead (an on-screen keyboard types reliably only into a window
// it manages): in its "above" layer, over a full-screen slide show as long
// as that is not the active window. Once the slide show is activated it
// covers them, and the toolbar's button that would bring them back is
// blocked by them (they are modal). So a press on any of Podium's windows
// while one of them is the modal window asks the window manager to activate
// it, as a pager does for a click of the teacher's: that raises it above the
// slide show, which loses its own layer with the keyboard.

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

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The window a property of `window` names, or 0.
xcb_window_t windowProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t named = 0;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        named = *static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
    std::free(reply);
    return named;
}

xcb_connection_t *toolkitConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

class Watcher : public QObject, public QAbstractNativeEventFilter {
public:
    static Watcher &instance()
    {
        static auto *watcher = new Watcher;
        return *watcher;
    }

    void add(QWidget *window, bool framed)
    {
        windows_.insert(window);
        if (framed) {
            framed_.insert(window);
            watchPresses();
        }
        window->installEventFilter(this);
        // Message boxes and colour dialogs come and go.
        connect(window, &QObject::destroyed, this, [this, window] {
            windows_.remove(window);
            framed_.remove(window);
        });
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
            if (framed_.contains(widget)) {
                // The window manager stacks it in its layer and gives it the
                // keyboard; the windows outside its care go back over it.
                widget->raise();
                widget->activateWindow();
                scheduleRestack();
                return false;
            }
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
                if (widget->windowHandle() == handle && !framed_.contains(widget) && focusOf(widget) != Focus::Never &&
                    !widget->isActiveWindow())
                    widget->activateWindow();
            }
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        if (event->response_type == 0)
            return isFramesRace(reinterpret_cast<xcb_generic_error_t *>(event));
        xcb_window_t pressed = 0;
        xcb_timestamp_t time = 0;
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_BUTTON_PRESS) {
            auto *press = reinterpret_cast<xcb_button_press_event_t *>(event);
            pressed = press->event;
            time = press->time;
        } else if (type == XCB_GE_GENERIC && inputOpcode_) {
            // The toolkit takes the mouse and touches through XInput 2.
            auto *generic = reinterpret_cast<xcb_ge_generic_event_t *>(event);
            if (generic->extension == inputOpcode_ &&
                (generic->event_type == XCB_INPUT_BUTTON_PRESS || generic->event_type == XCB_INPUT_TOUCH_BEGIN)) {
                auto *press = reinterpret_cast<xcb_input_button_press_event_t *>(event);
                pressed = press->event;
                time = press->time;
            }
        }
        if (pressed)
            bringBackModal(pressed, time);
        return false;
    }

private:
    void watchPresses()
    {
        if (watchingPresses_)
            return;
        watchingPresses_ = true;
        xcb_connection_t *connection = toolkitConnection();
        if (!connection)
            return;
        if (const xcb_query_extension_reply_t *input = xcb_get_extension_data(connection, &xcb_input_id);
            input && input->present)
            inputOpcode_ = input->major_opcode;
        activeWindowAtom_ = internAtom(connection, "_NET_ACTIVE_WINDOW");
        QAbstractEventDispatcher::instance()->installNativeEventFilter(this);
    }

    // Qt looks for its window under the mouse when a window under it is
    // hidden, by asking the server, window by window, for the child at that
    // point from the root down. A framed window that is hidden goes out of
    // the window manager's frame, which the manager destroys meanwhile, and
    // the question about it then fails. That is no fault of Podium's: the
    // error about a window that is not Podium's is dropped here, not
    // reported.
    static bool isFramesRace(const xcb_generic_error_t *error)
    {
        constexpr uint8_t kTranslateCoordinates = 40;
        if (error->error_code != XCB_WINDOW || error->major_code != kTranslateCoordinates)
            return false;
        for (QWindow *window : QGuiApplication::allWindows()) {
            if (window->handle() && xcb_window_t(window->winId()) == error->resource_id)
                return false;
        }
        return true;
    }

    // A press on one of Podium's windows while a framed window is the modal
    // one: the teacher is after that window.
    void bringBackModal(xcb_window_t pressed, xcb_timestamp_t time)
    {
        QWindow *modal = QGuiApplication::modalWindow();
        if (!modal || !modal->handle() || xcb_window_t(modal->winId()) == pressed)
            return;
        bool ours = false;
        for (QWindow *window : QGuiApplication::allWindows())
            ours = ours || (window->handle() && xcb_window_t(window->winId()) == pressed);
        if (!ours)
            return;
        QWidget *framed = nullptr;
        for (QWidget *widget : std::as_const(framed_))
            framed = widget->windowHandle() == modal && widget->isVisible() ? widget : framed;
        xcb_connection_t *connection = toolkitConnection();
        if (!framed || !connection || !activeWindowAtom_)
            return;
        // Said as a pager says it: the request follows the teacher's own
        // press, which the window manager does not see, so it must not take
        // it for a program stealing the keyboard.
        xcb_client_message_event_t activate{};
        activate.response_type = XCB_CLIENT_MESSAGE;
        activate.format = 32;
        activate.window = xcb_window_t(modal->winId());
        activate.type = activeWindowAtom_;
        activate.data.data32[0] = 2;
        activate.data.data32[1] = time;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&activate));
        xcb_flush(connection);
    }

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
    QSet<QWidget *> framed_;
    bool watchingPresses_ = false;
    uint8_t inputOpcode_ = 0;
    xcb_atom_t activeWindowAtom_ = XCB_ATOM_NONE;
    QTimer restackTimer_;
    QElapsedTimer sinceRestack_;
};

} // namespace

void keepOnTop(QWidget *window)
{
    if (!window || Watcher::instance().has(window))
        return;
    window->setWindowFlags(window->windowFlags() | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint);
    Watcher::instance().add(window, false);
}

void keepAboveFramed(QWidget *window)
{
    if (!window || Watcher::instance().has(window))
        return;
    // Qt asks the window manager for its "above" layer.
    window->setWindowFlags((window->windowFlags() | Qt::WindowStaysOnTopHint) & ~Qt::X11BypassWindowManagerHint);
    Watcher::instance().add(window, true);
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

bool framedWindowsHaveFrames()
{
    // A window manager that follows the desktop conventions names a window
    // of its own on the root window, and that window names itself: a name
    // left behind by a manager that has gone names nothing that answers.
    xcb_connection_t *connection = toolkitConnection();
    if (!connection)
        return false;
    const xcb_atom_t check = internAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_window_t manager = check ? windowProperty(connection, root, check) : 0;
    return manager && windowProperty(connection, manager, check) == manager;
}

} // namespace platform

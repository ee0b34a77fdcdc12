#include "platform/window_move.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <deque>
#include <optional>

namespace platform {

struct QuickWindowMove::Native : QAbstractNativeEventFilter {
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t" || !window)
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        // A report sent by another client (a window manager's synthetic
        // one) has the top bit set; it always goes to the toolkit.
        if (event->response_type != XCB_CONFIGURE_NOTIFY)
            return false;
        auto *configure = reinterpret_cast<xcb_configure_notify_event_t *>(event);
        if (configure->window != window)
            return false;
        const QSize size(configure->width, configure->height);
        // Reports come in the order of the moves; several moves may be on
        // their way when the first report arrives.
        const QPoint at(configure->x, configure->y);
        const auto match = std::find(sent.begin(), sent.end(), at);
        const bool ours = match != sent.end() && lastSize && size == *lastSize;
        if (match != sent.end())
            sent.erase(sent.begin(), match + 1);
        lastSize = size;
        // The window only moved, to where we put it: the toolkit need not
        // know (see the header). Anything else (a resize, a move by someone
        // else) it must see.
        return ours;
    }

    xcb_connection_t *connection = nullptr;
    xcb_window_t window = 0;
    std::deque<QPoint> sent;
    std::optional<QSize> lastSize;
    bool filtering = false;
};

QuickWindowMove::QuickWindowMove(QWidget *window) : window_(window), native_(std::make_unique<Native>()) {}

QuickWindowMove::~QuickWindowMove()
{
    if (native_->filtering && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(native_.get());
}

void QuickWindowMove::moveTo(const QPoint &topLeft)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) {
        window_->move(topLeft);
        return;
    }
    if (!native_->filtering) {
        native_->connection = x11->connection();
        QCoreApplication::instance()->installNativeEventFilter(native_.get());
        native_->filtering = true;
    }
    // The toolkit makes the native window anew when the window's kind or
    // owner changes.
    const auto id = static_cast<xcb_window_t>(window_->winId());
    if (id != native_->window) {
        native_->window = id;
        native_->sent.clear();
        native_->lastSize = window_->size() * window_->devicePixelRatio();
    }
    // The server counts in device pixels. A scaled screen keeps its corner
    // where the server has it and stretches from there.
    QPoint device = topLeft;
    const QScreen *screen = QGuiApplication::screenAt(topLeft);
    if (!screen)
        screen = window_->screen();
    if (screen != window_->screen()) {
        // Onto another screen, which may have another density: the toolkit
        // must know, to size and paint the window for it.
        window_->move(topLeft);
        native_->sent.clear();
        return;
    }
    if (screen) {
        const QPoint origin = screen->geometry().topLeft();
        const qreal ratio = screen->devicePixelRatio();
        device =
            origin + QPoint(qRound((topLeft.x() - origin.x()) * ratio), qRound((topLeft.y() - origin.y()) * ratio));
    }
    const uint32_t corner[] = {static_cast<uint32_t>(device.x()), static_cast<uint32_t>(device.y())};
    xcb_configure_window(native_->connection, native_->window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, corner);
    // Bounded, should reports go missing (the window destroyed meanwhile).
    if (native_->sent.size() >= 64)
        native_->sent.pop_front();
    native_->sent.push_back(device);
    xcb_flush(native_->connection);
}

} // namespace platform

#include "platform/screen_capture.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {
// Without a compositor the windows under ours repaint themselves once the
// server has exposed them, on their own schedule; this short wait covers it.
constexpr unsigned long kSettleMilliseconds = 40;
// With a compositor the areas are watched; it normally repaints them within
// a few milliseconds, and this is as long as a slow one is waited for.
constexpr int kSettleLimitMilliseconds = 100;

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_screen_t *firstScreen(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
}

template <typename T> struct FreeDeleter {
    void operator()(T *p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter<T>>;

// Sends what is queued and waits until the X server has handled it.
void roundTrip(xcb_connection_t *connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Whether a compositing manager runs on the screen (it owns _NET_WM_CM_S0).
bool composited(xcb_connection_t *connection)
{
    static const char name[] = "_NET_WM_CM_S0";
    const Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

// The root window's pixels in an area (clipped to the root), as the server
// sends them; empty when there is nothing to read.
QByteArray rootPixels(xcb_connection_t *connection, const QRect &area)
{
    xcb_screen_t *screen = firstScreen(connection);
    const QRect r = area.intersected(QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels));
    if (r.isEmpty())
        return {};
    const Reply<xcb_get_image_reply_t> image(
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root,
                                          static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()),
                                          static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height()), ~0u),
                            nullptr));
    if (!image)
        return {};
    return QByteArray(reinterpret_cast<const char *>(xcb_get_image_data(image.get())),
                      xcb_get_image_data_length(image.get()));
}

} // namespace

ShownAreas rememberShownAreas(const QList<QRect> &areas)
{
    ShownAreas shown;
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return shown;
    for (const QRect &area : areas) {
        // The root window counts the screen's pixels, which a scaled
        // desktop has more of than the program's coordinates.
        const QScreen *screen = QGuiApplication::screenAt(area.center());
        const qreal scale = screen ? screen->devicePixelRatio() : 1.0;
        const QRect native(QPoint(qRound(area.x() * scale), qRound(area.y() * scale)),
                           QSize(qRound(area.width() * scale), qRound(area.height() * scale)));
        QByteArray pixels = rootPixels(connection, native);
        if (pixels.isEmpty())
            continue;
        shown.areas.append(native);
        shown.pixels.append(pixels);
    }
    return shown;
}

void settleHiddenWindows(const ShownAreas &shown)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    // The round trip makes sure the server has unmapped the windows. No
    // events are handled meanwhile, so nothing of ours runs in the middle
    // of an opening.
    roundTrip(connection);
    if (shown.areas.isEmpty() || !composited(connection)) {
        QThread::msleep(kSettleMilliseconds);
        roundTrip(connection);
        return;
    }
    // A compositor repaints the uncovered areas on its own schedule, and
    // the display gives no signal for "the screen now shows it": look until
    // no area shows what it showed while our windows stood there.
    for (QDeadlineTimer limit(kSettleLimitMilliseconds); !limit.hasExpired(); QThread::usleep(500)) {
        bool allChanged = true;
        for (qsizetype i = 0; i < shown.areas.size() && allChanged; ++i)
            allChanged = rootPixels(connection, shown.areas.at(i)) != shown.pixels.at(i);
        if (allChanged)
            return;
    }
}

QImage capturePrimaryScreen()
{
    return captureScreen(QGuiApplication::primaryScreen());
}

QImage captureScreen(QScreen *screen)
{
    if (!screen)
        return {};
    const QRect area = screen->geometry();
    // Window 0 stands for the screen itself, one block copy of what is on
    // it; the place is the screen's own, which matters on a second screen
    // that does not start at 0,0. Qt asks the server for the screen's
    // pixels and marks the picture with the screen's ratio.
    QImage shot = screen->grabWindow(0, 0, 0, area.width(), area.height()).toImage();
    if (shot.isNull())
        return {};
    shot = shot.convertToFormat(QImage::Format_RGB32);
    // The ratio the pixels really have (a rounded size at 150 %).
    shot.setDevicePixelRatio(qreal(shot.width()) / area.width());
    return shot;
}

} // namespace platform

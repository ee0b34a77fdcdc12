#include "platform/screen_capture.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {

namespace {
constexpr unsigned long kSettleMilliseconds = 40;

// Sends what is queued and waits until the X server has handled it.
void roundTrip()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}
} // namespace

void settleHiddenWindows()
{
    // The round trip makes sure the server has unmapped the windows. A
    // compositor repaints the uncovered area on its own schedule, a frame
    // or two later, and the display gives no signal for "the screen now
    // shows it"; a short wait covers that. No events are handled meanwhile,
    // so nothing of ours runs in the middle of an opening.
    roundTrip();
    QThread::msleep(kSettleMilliseconds);
    roundTrip();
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
    // that does not start at 0,0.
    QImage shot = screen->grabWindow(0, 0, 0, area.width(), area.height()).toImage();
    if (shot.isNull())
        return {};
    if (shot.size() != area.size())
        shot = shot.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return shot.convertToFormat(QImage::Format_RGB32);
}

} // namespace platform

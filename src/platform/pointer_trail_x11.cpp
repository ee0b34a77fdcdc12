#include "platform/pointer_trail.h"

#include "platform/move_trail.h"
#include "platform/xinput_event_x11.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

// A window manager that acts on clicks in its clients (focus, raise) holds
// the pointer with a synchronous button grab at every press until it has
// looked at it; meanwhile the X server queues the master pointer's events
// and merges its queued moves into one. The physical (slave) device's events
// are not held: the toolkit selects them on every window and drops them, as
// it reads the master's, but they keep every move, in order, and come before
// the master's. They are read here, beside the toolkit.
namespace platform {

namespace {

QPointF toDevice(QPointF global)
{
    const QScreen *screen = QGuiApplication::screenAt(global.toPoint());
    if (!screen)
        return global;
    const QPointF origin = screen->geometry().topLeft();
    return origin + (global - origin) * screen->devicePixelRatio();
}

QPointF fromDevice(QPointF device)
{
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QPointF origin = screen->geometry().topLeft();
        const qreal ratio = screen->devicePixelRatio();
        const QRectF native(origin, QSizeF(screen->geometry().size()) * ratio);
        if (native.contains(device))
            return origin + (device - origin) / ratio;
    }
    return device;
}

} // namespace

struct PointerTrail::Native : QAbstractNativeEventFilter {
    Native()
    {
        auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection())
            return;
        const xcb_query_extension_reply_t *ext = xcb_get_extension_data(x11->connection(), &xcb_input_id);
        if (ext && ext->present)
            opcode = ext->major_opcode;
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const xcb_ge_generic_event_t *ge = x11::xinputEvent(type, message, opcode);
        if (!ge)
            return false;
        TrailReport::Kind kind;
        switch (ge->event_type) {
        case XCB_INPUT_BUTTON_PRESS:
            kind = TrailReport::Kind::Press;
            break;
        case XCB_INPUT_BUTTON_RELEASE:
            kind = TrailReport::Kind::Release;
            break;
        case XCB_INPUT_MOTION:
            kind = TrailReport::Kind::Move;
            break;
        default:
            return false;
        }
        // Motion and button events share their layout.
        auto *device = reinterpret_cast<const xcb_input_button_press_event_t *>(ge);
        // A master device's events carry the physical device as their
        // source; a physical device's own are their own source. Wheel
        // "buttons" and moves made up from touches are no part of a stroke.
        if (device->deviceid != device->sourceid || (device->flags & XCB_INPUT_POINTER_EVENT_FLAGS_POINTER_EMULATED))
            return false;
        if (kind != TrailReport::Kind::Move && device->detail >= 4 && device->detail <= 7)
            return false;
        // The place the pointer stood at before this report (see MoveTrail).
        trail.record(kind, device->time, QPointF(device->root_x / 65536.0, device->root_y / 65536.0));
        return false;
    }

    uint8_t opcode = 0;
    bool filtering = false;
    MoveTrail trail;
};

PointerTrail::PointerTrail() : native_(std::make_unique<Native>()) {}

PointerTrail::~PointerTrail()
{
    setRecording(false);
}

void PointerTrail::setRecording(bool on)
{
    if (on == native_->filtering || !native_->opcode || !QCoreApplication::instance())
        return;
    native_->filtering = on;
    native_->trail.clear();
    if (on)
        QCoreApplication::instance()->installNativeEventFilter(native_.get());
    else
        QCoreApplication::instance()->removeNativeEventFilter(native_.get());
}

QList<QPointF> PointerTrail::missedBefore(const QMouseEvent &event)
{
    if (!native_->filtering)
        return {};
    TrailReport delivered;
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        delivered.kind = TrailReport::Kind::Press;
        break;
    case QEvent::MouseButtonRelease:
        delivered.kind = TrailReport::Kind::Release;
        break;
    case QEvent::MouseMove:
        delivered.kind = TrailReport::Kind::Move;
        break;
    default:
        return {};
    }
    // The toolkit stamps its events with the X server's time.
    delivered.time = static_cast<quint32>(event.timestamp());
    delivered.at = toDevice(event.globalPosition());
    QList<QPointF> missed = native_->trail.takeMissedBefore(delivered);
    for (QPointF &at : missed)
        at = fromDevice(at);
    return missed;
}

} // namespace platform

#include "platform/pointer_motion.h"

#include "platform/xinput_event_x11.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

// XInput 2 raw motion selected on the root window: the server sends every
// movement of every physical device to the client, whoever has the pointer
// and whatever window lies under it, and costs nothing while the mouse
// rests. Selected for the master devices only, so the selection of all
// devices that the toolkit keeps on the root window is left alone.
namespace platform {

struct PointerMotionWatch::Native : QAbstractNativeEventFilter {
    explicit Native(PointerMotionWatch *watch) : owner(watch)
    {
        auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection())
            return;
        connection = x11->connection();
        const xcb_query_extension_reply_t *ext = xcb_get_extension_data(connection, &xcb_input_id);
        if (!ext || !ext->present)
            return;
        opcode = ext->major_opcode;
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    }

    bool available() const { return connection && opcode; }

    void select(bool on)
    {
        struct {
            xcb_input_event_mask_t head;
            uint32_t mask;
        } mask{};
        mask.head.deviceid = XCB_INPUT_DEVICE_ALL_MASTER;
        mask.head.mask_len = 1;
        mask.mask = on ? XCB_INPUT_XI_EVENT_MASK_RAW_MOTION : 0;
        xcb_input_xi_select_events(connection, root, 1, &mask.head);
        xcb_flush(connection);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const xcb_ge_generic_event_t *ge = x11::xinputEvent(type, message, opcode);
        if (!ge || ge->event_type != XCB_INPUT_RAW_MOTION)
            return false;
        // One report per arming; raw events already queued after the
        // disarm are dropped here too. The toolkit never asked for them.
        if (armed) {
            armed = false;
            select(false);
            emit owner->moved();
        }
        return true;
    }

    PointerMotionWatch *owner;
    xcb_connection_t *connection = nullptr;
    uint8_t opcode = 0;
    xcb_window_t root = 0;
    bool armed = false;
    bool filtering = false;
};

PointerMotionWatch::PointerMotionWatch(QObject *parent) : QObject(parent), native_(std::make_unique<Native>(this)) {}

PointerMotionWatch::~PointerMotionWatch()
{
    disarm();
    if (native_->filtering)
        QCoreApplication::instance()->removeNativeEventFilter(native_.get());
}

bool PointerMotionWatch::available() const
{
    return native_->available();
}

void PointerMotionWatch::arm()
{
    if (!native_->available() || native_->armed)
        return;
    if (!native_->filtering) {
        QCoreApplication::instance()->installNativeEventFilter(native_.get());
        native_->filtering = true;
    }
    native_->armed = true;
    native_->select(true);
}

void PointerMotionWatch::disarm()
{
    if (!native_->armed)
        return;
    native_->armed = false;
    native_->select(false);
}

bool PointerMotionWatch::armed() const
{
    return native_->armed;
}

} // namespace platform

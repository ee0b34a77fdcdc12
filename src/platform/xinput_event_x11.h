#pragma once

// Only on Linux: the XInput 2 event in what a native event filter was given,
// or nullptr when it is not one of the extension's (the toolkit hands its
// filters every event of its connection).

#include <QByteArray>

#include <xcb/xcb.h>

namespace platform::x11 {

inline const xcb_ge_generic_event_t *xinputEvent(const QByteArray &type, void *message, uint8_t opcode)
{
    if (type != "xcb_generic_event_t" || !opcode)
        return nullptr;
    auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
        return nullptr;
    auto *ge = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
    return ge->extension == opcode ? ge : nullptr;
}

} // namespace platform::x11

#pragma once

#include <QList>
#include <QPointF>

#include <memory>

class QMouseEvent;

namespace platform {

// Keeps the pointing devices' own reports while recording, so that a drawing
// can pass through moves the desktop merged away before they reached it (see
// MoveTrail). Desktops that merge nothing report nothing missed.
class PointerTrail {
public:
    PointerTrail();
    ~PointerTrail();
    PointerTrail(const PointerTrail &) = delete;
    PointerTrail &operator=(const PointerTrail &) = delete;

    void setRecording(bool on);
    // The moves reported before `event` (a press, move or release the toolkit
    // delivered) that never arrived as events of their own, oldest first, in
    // global coordinates of the toolkit.
    QList<QPointF> missedBefore(const QMouseEvent &event);

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

} // namespace platform

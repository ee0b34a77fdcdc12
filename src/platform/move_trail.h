#pragma once

#include <QList>
#include <QPointF>

#include <deque>

namespace platform {

// One report of a pointing device, as the device made it: in device pixels
// of the whole desktop, stamped with the display server's time.
struct TrailReport {
    enum class Kind { Press, Move, Release };
    Kind kind = Kind::Move;
    quint32 time = 0;
    QPointF at;
};

// The reports of a device in the order it made them, beside those the window
// system delivers. A window system may merge moves that wait in a queue (the
// X server does while a window manager's button grab holds the pointer after
// a press); the merged move keeps the newest time and place. Matching what was
// delivered against the device's own reports finds the moves that went
// missing in between.
class MoveTrail {
public:
    static constexpr int kLongest = 512;

    void record(const TrailReport &report);
    // `delivered` reached the program. The moves the device reported after
    // the last delivered report and before this one, oldest first; the trail
    // forgets everything up to it. Nothing when the device's report of it is
    // not in the trail (another device, or reports that never came).
    QList<QPointF> takeMissedBefore(const TrailReport &delivered, qreal tolerance = 1.0);
    void clear() { reports_.clear(); }
    bool empty() const { return reports_.empty(); }

private:
    std::deque<TrailReport> reports_;
};

} // namespace platform

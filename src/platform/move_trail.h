#pragma once

#include <QList>
#include <QPointF>

#include <deque>
#include <optional>

namespace platform {

// One report of a pointing device, as the device made it: in device pixels
// of the whole desktop, stamped with the display server's time.
struct TrailReport {
    enum class Kind { Press, Move, Release };
    Kind kind = Kind::Move;
    quint32 time = 0;
    QPointF at;
};

// The reports of a physical device in the order it made them, beside those
// the window system delivers for the pointer it drives. A window system may
// merge moves that wait in a queue (the X server does while a window
// manager's button grab holds the pointer after a press); the merged move
// keeps the newest time and place. Matching what was delivered against the
// device's own reports finds the moves that went missing in between.
//
// A physical device's report says where the pointer stood before it: the
// X server fills in the pointer's place, which the report has not moved
// yet. Its own place is the one the device's next report says.
class MoveTrail {
public:
    static constexpr int kLongest = 512;

    // A report of the physical device, with the place the pointer stood at
    // before it.
    void record(TrailReport::Kind kind, quint32 time, QPointF placeBefore);
    // `delivered` reached the program. The places of the moves the device
    // reported after the last delivered report and before this one, oldest
    // first; the trail forgets everything up to it. Nothing when the
    // device's report of it is not in the trail (another device, or reports
    // that never came).
    QList<QPointF> takeMissedBefore(const TrailReport &delivered, qreal tolerance = 1.0);
    void clear() { reports_.clear(); }
    bool empty() const { return reports_.empty(); }

private:
    struct Report {
        TrailReport::Kind kind;
        quint32 time;
        // Known once the next report came.
        std::optional<QPointF> at;
    };
    std::deque<Report> reports_;
};

} // namespace platform

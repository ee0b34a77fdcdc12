#include "platform/move_trail.h"

#include <QtMath>

namespace platform {

void MoveTrail::record(const TrailReport &report)
{
    if (reports_.size() >= kLongest)
        reports_.pop_front();
    reports_.push_back(report);
}

QList<QPointF> MoveTrail::takeMissedBefore(const TrailReport &delivered, qreal tolerance)
{
    const auto same = [&](const TrailReport &r) {
        return r.kind == delivered.kind && r.time == delivered.time &&
               qAbs(r.at.x() - delivered.at.x()) <= tolerance && qAbs(r.at.y() - delivered.at.y()) <= tolerance;
    };
    auto match = reports_.begin();
    while (match != reports_.end() && !same(*match))
        ++match;
    if (match == reports_.end())
        return {};
    QList<QPointF> missed;
    for (auto r = reports_.begin(); r != match; ++r)
        if (r->kind == TrailReport::Kind::Move)
            missed.append(r->at);
    reports_.erase(reports_.begin(), match + 1);
    return missed;
}

} // namespace platform

/*
 * Queues a device's reports and, once one is delivered, trades the queue up to it for the places
 * of the moves skipped. Each report's place is filled in by its successor, so only the newest can
 * lack one.
 */
#include "platform/move_trail.h"

#include <QtMath>

namespace platform {

void MoveTrail::record(TrailReport::Kind kind, quint32 time, QPointF placeBefore)
{
    if (!reports_.empty() && !reports_.back().at)
        reports_.back().at = placeBefore;
    if (reports_.size() >= kLongest)
        reports_.pop_front();
    reports_.push_back({kind, time, std::nullopt});
}

QList<QPointF> MoveTrail::takeMissedBefore(const TrailReport &delivered, qreal tolerance)
{
    // Several reports may share a millisecond; a merged move is the one of
    // its place.
    const auto same = [&](const Report &r) {
        // The newest report, still without a place, matches on kind and time alone.
        return r.kind == delivered.kind && r.time == delivered.time &&
               (!r.at || (qAbs(r.at->x() - delivered.at.x()) <= tolerance &&
                          qAbs(r.at->y() - delivered.at.y()) <= tolerance));
    };
    auto match = reports_.begin();
    while (match != reports_.end() && !same(*match))
        ++match;
    // An unmatched delivery leaves the trail untouched.
    if (match == reports_.end())
        return {};
    QList<QPointF> missed;
    for (auto r = reports_.begin(); r != match; ++r)
        if (r->kind == TrailReport::Kind::Move && r->at)
            missed.append(*r->at);
    // The match goes too: with moves A, B, C queued and C delivered, A and B are returned and
    // nothing stays.
    reports_.erase(reports_.begin(), match + 1);
    return missed;
}

} // namespace platform

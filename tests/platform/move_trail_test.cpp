// Finding the moves a desktop merged away: the device's own reports against
// what the toolkit delivered.
#include "platform/move_trail.h"

#include <gtest/gtest.h>

using platform::MoveTrail;
using platform::TrailReport;
using Kind = TrailReport::Kind;

namespace {

TrailReport report(Kind kind, quint32 time, int x, int y)
{
    return {kind, time, QPointF(x, y)};
}

MoveTrail trailOf(const QList<TrailReport> &reports)
{
    MoveTrail trail;
    for (const TrailReport &r : reports)
        trail.record(r);
    return trail;
}

} // namespace

TEST(MoveTrail, TheMovesMergedIntoADeliveredOneComeBackInTheirOrder)
{
    // A press, a zigzag within two milliseconds and a release, as the
    // device reported them.
    const QList<TrailReport> device = {
        report(Kind::Move, 90, 100, 100),  report(Kind::Press, 100, 150, 300), report(Kind::Move, 101, 220, 600),
        report(Kind::Move, 101, 290, 300), report(Kind::Move, 102, 360, 600), report(Kind::Move, 102, 430, 300),
        report(Kind::Release, 102, 430, 300)};
    struct Case {
        const char *what;
        QList<TrailReport> delivered;
        QList<QList<QPointF>> missed; // for each delivered report
    };
    const Case cases[] = {
        {"every report delivered",
         device,
         {{}, {}, {}, {}, {}, {}, {}}},
        {"the moves after the press merged into the last",
         {device[1], device[5], device[6]},
         {{QPointF(100, 100)}, {{220, 600}, {290, 300}, {360, 600}}, {}}},
        {"two merges",
         {device[1], device[3], device[5], device[6]},
         {{QPointF(100, 100)}, {{220, 600}}, {{360, 600}}, {}}},
        // Two moves in the same millisecond are told apart by their place.
        {"a move of the same millisecond delivered",
         {device[1], device[2], device[4], device[6]},
         {{QPointF(100, 100)}, {}, {{290, 300}}, {{430, 300}}}},
        {"nothing of the device delivered (another device)",
         {report(Kind::Press, 100, 10, 10), report(Kind::Move, 101, 20, 20)},
         {{}, {}}},
    };
    for (const Case &c : cases) {
        MoveTrail trail = trailOf(device);
        ASSERT_EQ(c.delivered.size(), c.missed.size()) << c.what;
        for (qsizetype i = 0; i < c.delivered.size(); ++i)
            EXPECT_EQ(trail.takeMissedBefore(c.delivered[i]), c.missed[i]) << c.what << ", delivered " << i;
    }
}

TEST(MoveTrail, APlaceIsMatchedWithinTheToleranceAndTheTrailStaysBounded)
{
    MoveTrail trail = trailOf({report(Kind::Move, 5, 10, 10), report(Kind::Move, 6, 20, 20)});
    // A scaled screen's point may come back a fraction of a pixel off.
    EXPECT_EQ(trail.takeMissedBefore({Kind::Move, 6, QPointF(20.6, 19.5)}), QList<QPointF>{QPointF(10, 10)});
    EXPECT_TRUE(trail.empty());

    trail = trailOf({report(Kind::Move, 6, 20, 20)});
    EXPECT_TRUE(trail.takeMissedBefore({Kind::Move, 6, QPointF(22, 20)}).isEmpty());
    EXPECT_FALSE(trail.empty()) << "an unmatched delivery forgets nothing";

    MoveTrail busy;
    for (int i = 0; i < MoveTrail::kLongest + 50; ++i)
        busy.record(report(Kind::Move, static_cast<quint32>(i), i, 0));
    const QList<QPointF> missed = busy.takeMissedBefore(report(Kind::Move, MoveTrail::kLongest + 49, 561, 0));
    ASSERT_EQ(missed.size(), MoveTrail::kLongest - 1);
    EXPECT_EQ(missed.first(), QPointF(50, 0)) << "the oldest reports went first";
}

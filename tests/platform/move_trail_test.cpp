// Finding the moves a desktop merged away: a physical device's own reports
// against what the toolkit delivered for the pointer it drives.
#include "platform/move_trail.h"

#include <gtest/gtest.h>

using platform::MoveTrail;
using platform::TrailReport;
using Kind = TrailReport::Kind;

namespace {

struct Report {
    Kind kind;
    quint32 time;
    QPointF at; // where the report put the pointer
};

// A press, a zigzag within two milliseconds and a release, as the device
// made them. Each physical report carries the place the pointer stood at
// before it, as the X server fills it in.
const QList<Report> kDevice = {
    {Kind::Move, 90, {150, 300}},  {Kind::Press, 100, {150, 300}}, {Kind::Move, 101, {220, 600}},
    {Kind::Move, 101, {290, 300}}, {Kind::Move, 102, {360, 600}}, {Kind::Move, 102, {430, 300}},
    {Kind::Release, 102, {430, 300}}};

MoveTrail trailOf(const QList<Report> &reports, QPointF before = {100, 100})
{
    MoveTrail trail;
    for (const Report &r : reports) {
        trail.record(r.kind, r.time, before);
        before = r.at;
    }
    return trail;
}

TrailReport delivered(int index)
{
    const Report &r = kDevice.at(index);
    return {r.kind, r.time, r.at};
}

} // namespace

TEST(MoveTrail, TheMovesMergedIntoADeliveredOneComeBackInTheirOrder)
{
    struct Case {
        const char *what;
        QList<TrailReport> delivered;
        QList<QList<QPointF>> missed; // for each delivered report
    };
    const Case cases[] = {
        {"every report delivered",
         {delivered(0), delivered(1), delivered(2), delivered(3), delivered(4), delivered(5), delivered(6)},
         {{}, {}, {}, {}, {}, {}, {}}},
        {"the moves after the press merged into the last",
         {delivered(1), delivered(5), delivered(6)},
         {{{150, 300}}, {{220, 600}, {290, 300}, {360, 600}}, {}}},
        // Two moves in the same millisecond are told apart by their place.
        {"two merges, each into a move of a millisecond another shares",
         {delivered(1), delivered(3), delivered(5), delivered(6)},
         {{{150, 300}}, {{220, 600}}, {{360, 600}}, {}}},
        {"the last moves merged into nothing before the release",
         {delivered(1), delivered(2), delivered(6)},
         {{{150, 300}}, {}, {{290, 300}, {360, 600}, {430, 300}}}},
        {"nothing of the device delivered (another device)",
         {{Kind::Press, 100, {10, 10}}, {Kind::Move, 103, {20, 20}}},
         {{}, {}}},
    };
    for (const Case &c : cases) {
        MoveTrail trail = trailOf(kDevice);
        ASSERT_EQ(c.delivered.size(), c.missed.size()) << c.what;
        for (qsizetype i = 0; i < c.delivered.size(); ++i)
            EXPECT_EQ(trail.takeMissedBefore(c.delivered[i]), c.missed[i]) << c.what << ", delivered " << i;
    }
}

TEST(MoveTrail, TheNewestReportMatchesBeforeItsPlaceIsKnownAndTheTrailStaysBounded)
{
    // The move delivered right after its report: nothing says its place yet.
    MoveTrail trail = trailOf({{Kind::Move, 5, {10, 10}}, {Kind::Move, 6, {20, 20}}});
    EXPECT_EQ(trail.takeMissedBefore({Kind::Move, 6, QPointF(20, 20)}), QList<QPointF>{QPointF(10, 10)});
    EXPECT_TRUE(trail.empty());

    // A scaled screen's point may come back a fraction of a pixel off; two
    // pixels is another place.
    trail = trailOf({{Kind::Move, 6, {20, 20}}, {Kind::Move, 7, {30, 20}}});
    EXPECT_TRUE(trail.takeMissedBefore({Kind::Move, 6, QPointF(22, 20)}).isEmpty());
    EXPECT_FALSE(trail.empty()) << "an unmatched delivery forgets nothing";
    EXPECT_TRUE(trail.takeMissedBefore({Kind::Move, 6, QPointF(20.6, 19.5)}).isEmpty());

    MoveTrail busy;
    QPointF before;
    for (int i = 0; i < MoveTrail::kLongest + 50; ++i) {
        busy.record(Kind::Move, static_cast<quint32>(i), before);
        before = QPointF(i, 0);
    }
    const QList<QPointF> missed = busy.takeMissedBefore({Kind::Move, MoveTrail::kLongest + 49, QPointF(561, 0)});
    ASSERT_EQ(missed.size(), MoveTrail::kLongest - 1);
    EXPECT_EQ(missed.first(), QPointF(50, 0)) << "the oldest reports went first";
}

// A stroke reaches the screen at most once per frame of the display, without
// a window: the pacer's schedule, what it paints when, and the toolkit's
// move compression it switches off while a stroke lasts.
#include "annotation/stroke_frame_pacer.h"
#include "support/wait_until.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A drawing that records what it is asked to paint.
struct Drawing {
    bool shown = true;
    std::vector<QRegion> frames; // painted at once
    QRegion later;               // left to the toolkit's next painting

    StrokeFramePacer::Target target()
    {
        return {.frameMs = [] { return 16; },
                .shown = [this] { return shown; },
                .paintNow = [this](const QRegion &area) { frames.push_back(area); },
                .paintLater = [this](const QRegion &area) { later += area; }};
    }
};

} // namespace

TEST(FrameSchedule, TheFirstChangeOfAFramePaintsAtOnceLaterOnesWaitForTheNext)
{
    // Frames of 16 ms: 0-15, 16-31, 32-47.
    struct Case {
        qint64 paintedAt; // -1: nothing painted yet
        qint64 now;
        qint64 wait;
    };
    const Case cases[] = {
        {-1, 0, 0},  {-1, 5, 0},  // nothing painted yet
        {5, 7, 9},   {5, 15, 1},  // later in the frame just painted
        {5, 16, 0},  {5, 40, 0},  // a frame of its own
        {20, 31, 1}, {20, 32, 0}, // one frame on
    };
    for (const Case &c : cases) {
        FrameSchedule schedule;
        if (c.paintedAt >= 0)
            schedule.painted(c.paintedAt, 16);
        EXPECT_EQ(schedule.waitBeforePainting(c.now, 16), c.wait) << "painted at " << c.paintedAt << ", now " << c.now;
    }
}

TEST(StrokeFramePacer, OutsideAStrokeEveryChangeGoesToTheToolkitAtOnce)
{
    Drawing drawing;
    StrokeFramePacer pacer(drawing.target());
    pacer.changed(QRegion(10, 10, 5, 5));
    pacer.changed(QRegion());
    EXPECT_EQ(drawing.later, QRegion(10, 10, 5, 5));
    EXPECT_TRUE(drawing.frames.empty());
    EXPECT_FALSE(pacer.frameWaiting());
}

TEST(StrokeFramePacer, ChangesOfOneFrameArePaintedTogetherAndTheEndAtOnce)
{
    Drawing drawing;
    StrokeFramePacer pacer(drawing.target());
    pacer.strokeStarted();
    // Three moves before the event loop runs: one frame for all of them,
    // painted only once the loop runs.
    pacer.changed(QRegion(0, 0, 10, 10));
    pacer.changed(QRegion(50, 50, 10, 10));
    pacer.changed(QRegion(100, 0, 4, 4));
    EXPECT_TRUE(drawing.frames.empty());
    EXPECT_TRUE(pacer.frameWaiting());
    ASSERT_TRUE(support::waitUntil([&] { return !drawing.frames.empty(); }));
    ASSERT_EQ(drawing.frames.size(), 1u);
    EXPECT_EQ(drawing.frames[0], QRegion(0, 0, 10, 10) + QRegion(50, 50, 10, 10) + QRegion(100, 0, 4, 4));
    EXPECT_FALSE(pacer.frameWaiting());

    // What waits when the stroke ends is painted before strokeEnded returns.
    pacer.changed(QRegion(200, 200, 8, 8));
    pacer.strokeEnded();
    ASSERT_EQ(drawing.frames.size(), 2u);
    EXPECT_EQ(drawing.frames[1], QRegion(200, 200, 8, 8));
    EXPECT_FALSE(pacer.frameWaiting());
    EXPECT_TRUE(drawing.later.isEmpty()) << "nothing of the stroke was left to the toolkit";
}

TEST(StrokeFramePacer, AHiddenDrawingPaintsNothingAndForgetsWhatWaited)
{
    Drawing drawing;
    StrokeFramePacer pacer(drawing.target());
    pacer.strokeStarted();
    pacer.changed(QRegion(0, 0, 10, 10));
    drawing.shown = false;
    pacer.strokeEnded();
    EXPECT_TRUE(drawing.frames.empty());
    EXPECT_FALSE(pacer.frameWaiting());

    // Shown again, the next stroke's frame holds only its own change.
    drawing.shown = true;
    pacer.strokeStarted();
    pacer.changed(QRegion(40, 40, 2, 2));
    pacer.strokeEnded();
    ASSERT_EQ(drawing.frames.size(), 1u);
    EXPECT_EQ(drawing.frames[0], QRegion(40, 40, 2, 2));
}

TEST(StrokeFramePacer, EveryMoveIsKeptWhileAStrokeLastsAndTheSettingComesBackAfter)
{
    const bool before = QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents);
    for (const bool compressed : {true, false}) {
        QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, compressed);
        Drawing drawing;
        StrokeFramePacer pacer(drawing.target());
        pacer.strokeStarted();
        EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents));
        pacer.strokeStarted(); // a second start within the stroke changes nothing
        pacer.strokeEnded();
        EXPECT_EQ(QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents), compressed);
        pacer.strokeEnded(); // nor does a second end
        EXPECT_EQ(QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents), compressed);
    }
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, before);
}

TEST(StrokeFramePacer, EveryMoveIsKeptWhileAnyDrawingIsShownAlsoAcrossItsStrokes)
{
    const bool before = QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents);
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, true);
    const auto merging = [] { return QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents); };
    {
        Drawing overlay, whiteboard;
        StrokeFramePacer overlayPacer(overlay.target());
        StrokeFramePacer whiteboardPacer(whiteboard.target());
        overlayPacer.setShown(true);
        EXPECT_FALSE(merging()) << "the moves queued with a press are kept";
        overlayPacer.strokeStarted();
        overlayPacer.strokeEnded();
        EXPECT_FALSE(merging()) << "the end of a stroke keeps them while the drawing is shown";
        whiteboardPacer.setShown(true);
        overlayPacer.setShown(false);
        EXPECT_FALSE(merging()) << "another drawing is still shown";
        whiteboardPacer.setShown(true); // shown twice, hidden once
        whiteboardPacer.strokeStarted();
        whiteboardPacer.setShown(false);
        EXPECT_FALSE(merging()) << "its stroke still lasts";
        whiteboardPacer.strokeEnded();
        EXPECT_TRUE(merging());
        // A drawing that goes while shown gives its hold back.
        overlayPacer.setShown(true);
        EXPECT_FALSE(merging());
    }
    EXPECT_TRUE(merging());
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, before);
}

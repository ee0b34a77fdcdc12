// The drawing windows by finger and by pen, on real windows of the test's
// own process: a long press or a two-finger tap closes the doodle overlay,
// two fingers draw two strokes that undo takes back one at a time, a palm
// erases, a tablet's pressure sets the width and its eraser end erases.
#include "annotation/annotation_overlay_window.h"
#include "annotation/annotation_session.h"
#include "annotation/drawing_canvas.h"
#include "annotation/whiteboard_window.h"
#include "support/touch_input.h"
#include "support/wait_until.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Pixels are compared for exact equality, so a blended one at the edge of a stroke would count as
// neither red nor white.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// A whiteboard on the screen, ready for input. The constructor waits until the window is exposed
// before a test sends anything, and uses EXPECT because the ASSERT macros cannot return from a
// constructor.
struct Board {
    WhiteboardWindow board;
    Board()
    {
        board.initialize();
        board.showOrRaise();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&board));
    }
    DrawingCanvas *canvas() const { return board.canvas; }
    // The tests read the picture at the same coordinates they touch on the canvas, which holds
    // only while the picture is neither shifted nor scaled against it.
    QRgb pixel(int x, int y) const { return board.picture().pixel(x, y); }
    // Rows of column x between y0 and y1 drawn red.
    int redRows(int x, int y0, int y1) const
    {
        // Both ends are included: 180 to 220 looks at 41 rows. The result is a stroke's thickness
        // only if nothing else red crosses the column in that range.
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            n += pixel(x, y) == kRed;
        return n;
    }
    // Ten equal moves, the last one landing on the end point: from x = 100 to 700 they go 160, 220
    // and so on to 700.
    void mouseStroke(QPoint from, QPoint to)
    {
        QTest::mousePress(canvas(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(canvas(), from + (to - from) * i / 10);
        QTest::mouseRelease(canvas(), Qt::LeftButton, {}, to);
    }
    // Position and pressure advance together in 20 equal steps. From x = 100 to 700 with pressure
    // 0 to 1, each step is 30 pixels and 0.05 of pressure.
    void penStroke(QPoint from, QPoint to, qreal pressureFrom, qreal pressureTo,
                   QPointingDevice::PointerType end = QPointingDevice::PointerType::Pen)
    {
        touch::tablet(canvas(), from, Qt::LeftButton, pressureFrom, end);
        for (int i = 1; i <= 20; ++i)
            touch::tablet(canvas(), from + (to - from) * i / 20, Qt::LeftButton,
                          pressureFrom + (pressureTo - pressureFrom) * i / 20, end);
        // No button and no pressure is the pen leaving the tablet; without it the stroke would
        // stay open into the next one.
        touch::tablet(canvas(), to, Qt::NoButton, 0, end);
    }
};

struct DoodleOverlay {
    // Declared before the overlay, which is built with a reference to it, and so destroyed after
    // it.
    AnnotationSession session;
    AnnotationOverlayWindow overlay{session, NeighborWindows{}};
    DoodleOverlay()
    {
        // Set before the overlay is initialized and shown; the tests then see closing by touch
        // turn it off again.
        session.doodleActive = true;
        overlay.initialize();
        overlay.showOrRaise();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&overlay));
    }
    DrawingCanvas *canvas() const { return overlay.findChild<DrawingCanvas *>(); }
};

} // namespace

TEST(OverlayByTouch, AFingerHeldStillClosesTheDoodleOverlayAsARightClickDoes)
{
    DoodleOverlay d;
    ASSERT_NE(d.canvas(), nullptr);
    // The sequence is sent when the temporary object dies at the end of the statement, so each
    // such statement is one touch event. The finger is not lifted here: the time it is held must
    // close the overlay by itself.
    QTest::touchEvent(d.canvas(), touch::screen()).press(0, QPoint(600, 500));
    EXPECT_TRUE(support::waitUntil([&] { return !d.overlay.isVisible(); }));
    EXPECT_FALSE(d.session.doodleActive);
    // Lifts the finger although the overlay is gone, so that the touch point does not stay pressed
    // after the test.
    QTest::touchEvent(d.canvas(), touch::screen()).release(0, QPoint(600, 500));
}

TEST(OverlayByTouch, ATapOfTwoFingersClosesTheDoodleOverlay)
{
    DoodleOverlay d;
    // Both presses are chained, so they arrive in a single event, as do the two releases below. No
    // move comes between them, which is what sets this tap apart from drawing.
    QTest::touchEvent(d.canvas(), touch::screen()).press(0, QPoint(600, 500)).press(1, QPoint(700, 500));
    EXPECT_TRUE(d.overlay.isVisible()) << "two fingers down draw";
    QTest::touchEvent(d.canvas(), touch::screen()).release(0, QPoint(600, 500)).release(1, QPoint(700, 500));
    EXPECT_TRUE(support::waitUntil([&] { return !d.overlay.isVisible(); }));
    EXPECT_FALSE(d.session.doodleActive);
}

TEST(WhiteboardByTouch, TwoFingersDrawTwoStrokesAtOnceAndUndoTakesBackOneFingersStroke)
{
    Board b;
    QTest::touchEvent(b.canvas(), touch::screen()).press(0, QPoint(100, 200)).press(1, QPoint(100, 400));
    // Each event moves both fingers, so the two strokes grow side by side, and a canvas that
    // followed a single finger would lose one of them.
    for (int x = 150; x <= 500; x += 50)
        QTest::touchEvent(b.canvas(), touch::screen()).move(0, QPoint(x, 200)).move(1, QPoint(x, 400));
    QTest::touchEvent(b.canvas(), touch::screen()).release(0, QPoint(500, 200)).release(1, QPoint(500, 400));
    for (const int x : {150, 300, 480}) {
        EXPECT_EQ(b.pixel(x, 200), kRed) << "the first finger's stroke at " << x;
        EXPECT_EQ(b.pixel(x, 400), kRed) << "the second finger's stroke at " << x;
    }
    EXPECT_EQ(b.pixel(300, 300), kWhite) << "nothing between the fingers";

    // Both strokes ended in the same event, yet they are two steps: the second finger's is the
    // newer one and goes first.
    b.canvas()->undo();
    EXPECT_EQ(b.pixel(300, 200), kRed) << "the first finger's stroke stays";
    EXPECT_EQ(b.pixel(300, 400), kWhite) << "the second finger's stroke is taken back";
    b.canvas()->undo();
    EXPECT_EQ(b.pixel(300, 200), kWhite);
    b.canvas()->redo();
    b.canvas()->redo();
    EXPECT_EQ(b.pixel(300, 200), kRed);
    EXPECT_EQ(b.pixel(300, 400), kRed);
}

TEST(WhiteboardByTouch, AFingerHeldStillClearsThePageAsARightClickDoesAndUndoBringsItBack)
{
    Board b;
    b.mouseStroke({100, 300}, {700, 300});
    // The finger rests at y = 600, far from the line at y = 300, so the line can only vanish
    // because the whole page was cleared.
    QTest::touchEvent(b.canvas(), touch::screen()).press(0, QPoint(400, 600));
    ASSERT_TRUE(support::waitUntil([&] { return b.pixel(400, 300) == kWhite; })) << "the page is cleared";
    // The finger moving on after its long press draws nothing.
    QTest::touchEvent(b.canvas(), touch::screen()).move(0, QPoint(600, 600));
    QTest::touchEvent(b.canvas(), touch::screen()).release(0, QPoint(600, 600));
    // This point lies on the way from 400 to 600 that the finger took after the long press.
    EXPECT_EQ(b.pixel(500, 600), kWhite);
    EXPECT_TRUE(b.board.isVisible());
    // A single undo is enough, which also shows that the finger's later move and release added no
    // step of their own.
    b.canvas()->undo();
    EXPECT_EQ(b.pixel(400, 300), kRed);
}

TEST(WhiteboardByTouch, APalmErasesUnderItAndAFingerStillDraws)
{
    Board b;
    b.mouseStroke({100, 300}, {700, 300});
    ASSERT_EQ(b.pixel(400, 300), kRed);
    // The side of a hand, 80 pixels wide, wiped from 300 to 500.
    touch::send(b.canvas(), {{0, QPointF(300, 300), QEventPoint::State::Pressed, 80}});
    // Steps of 40 are half the width of the hand, so the wiped areas overlap and leave no gap.
    for (int x = 340; x <= 500; x += 40)
        touch::send(b.canvas(), {{0, QPointF(x, 300), QEventPoint::State::Updated, 80}});
    touch::send(b.canvas(), {{0, QPointF(500, 300), QEventPoint::State::Released, 80}});
    // The hand reaches 40 pixels to each side of its centre, so the wipe runs from about 260 to
    // 540; 270 and 530 lie just inside it.
    for (const int x : {270, 300, 400, 500, 530})
        EXPECT_EQ(b.pixel(x, 300), kWhite) << "wiped at " << x;
    EXPECT_EQ(b.pixel(150, 300), kRed) << "left of the hand";
    EXPECT_EQ(b.pixel(650, 300), kRed) << "right of the hand";
    // A fingertip (of no reported size, or a small one) draws.
    touch::send(b.canvas(), {{1, QPointF(100, 600), QEventPoint::State::Pressed, 12}});
    touch::send(b.canvas(), {{1, QPointF(400, 600), QEventPoint::State::Updated, 12}});
    touch::send(b.canvas(), {{1, QPointF(400, 600), QEventPoint::State::Released, 12}});
    EXPECT_EQ(b.pixel(250, 600), kRed);
    // The wipe is one step of its own.
    b.canvas()->undo();
    // The newest step is the fingertip's line, so it goes first and the wipe second.
    EXPECT_EQ(b.pixel(250, 600), kWhite);
    b.canvas()->undo();
    EXPECT_EQ(b.pixel(400, 300), kRed) << "undoing the wipe brings the stroke back";
}

TEST(WhiteboardByTablet, PressureSetsTheWidthLightIsThinFirmIsThickAndItChangesSmoothly)
{
    Board b; // the chosen width: 8
    b.penStroke({100, 200}, {600, 200}, 0.2, 0.2);
    b.penStroke({100, 400}, {600, 400}, 1.0, 1.0);
    // The rows are counted halfway along the stroke, away from its ends. For the width of 8, light
    // pressure should give about 5.1 rows and firm pressure 12.8; the limits leave room for whole
    // pixels.
    const int light = b.redRows(350, 180, 220);
    const int firm = b.redRows(350, 380, 420);
    EXPECT_GE(light, 4);
    EXPECT_LE(light, 6) << "0.2 gives about 0.64 times the width";
    EXPECT_GE(firm, 12);
    EXPECT_LE(firm, 14) << "1.0 gives 1.6 times the width";
    // The mouse draws at the chosen width.
    b.mouseStroke({100, 600}, {600, 600});
    EXPECT_EQ(b.redRows(350, 580, 620), 8);

    // Pressing harder along a stroke widens it step by step, never in a
    // jump.
    b.penStroke({100, 800}, {700, 800}, 0.0, 1.0);
    // At x = 130 the pressure has reached 0.05, and it grows by another 0.05 with each column
    // looked at, 30 pixels further on.
    int last = b.redRows(130, 770, 830);
    for (int x = 160; x <= 670; x += 30) {
        const int now = b.redRows(x, 770, 830);
        // One row less is allowed for rounding; more than three rows gained between neighbouring
        // columns would be a visible jump.
        EXPECT_GE(now, last - 1) << "at " << x;
        EXPECT_LE(now, last + 3) << "at " << x;
        last = now;
    }
    // A line of constant width would pass the loop, so the last column, at pressure 0.95, must
    // really be wide.
    EXPECT_GE(last, 11);
}

TEST(WhiteboardByTablet, ThePensEraserEndErases)
{
    Board b;
    b.mouseStroke({100, 300}, {700, 300});
    // The same stroke as a drawing one except for the pointer type, so that alone must make it
    // erase. It covers only the middle of the line, and x = 150 has to stay red.
    b.penStroke({300, 300}, {500, 300}, 0.6, 0.6, QPointingDevice::PointerType::Eraser);
    EXPECT_EQ(b.pixel(400, 300), kWhite);
    EXPECT_EQ(b.pixel(150, 300), kRed);
    // The tip draws again afterwards.
    b.penStroke({100, 500}, {400, 500}, 0.5, 0.5);
    // Erasing belongs to the end of the pen in use and must not stay switched on for the tip.
    EXPECT_EQ(b.pixel(250, 500), kRed);
}

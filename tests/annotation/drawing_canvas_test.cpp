// The drawing canvas as a widget: hosted in a bare window it draws exactly
// what the annotation overlay draws for the same mouse, repaints only what
// changed, and runs its text box.
#include "annotation/annotation_overlay_window.h"
#include "annotation/annotation_session.h"
#include "annotation/drawing_canvas.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QRgb kRed = qRgb(255, 0, 0);

// A plain window holding one canvas, as a host without anything else.
struct BareHost {
    QWidget window;
    FixedShapeSettings settings;
    ShapeTool tool = ShapeTool::Pen;
    DrawingCanvas *canvas;

    explicit BareHost(const QImage &picture, DrawingCanvas::Options options = {})
        : canvas(new DrawingCanvas(&window, options))
    {
        window.resize(picture.deviceIndependentSize().toSize());
        canvas->setGeometry(window.rect());
        canvas->setToolSource([this] { return tool; });
        canvas->setSettingsSource([this](ShapeTool) { return &settings; });
        canvas->setPicture(picture);
        canvas->open();
    }
};

void drag(QWidget *canvas, QPoint from, const std::vector<QPoint> &path)
{
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    for (const QPoint &p : path)
        QTest::mouseMove(canvas, p);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, path.back());
}

int count(const QImage &image, QRgb color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == color;
    return n;
}

// Records the areas a widget paints.
struct PaintLog : QObject {
    QRegion painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace

TEST(DrawingCanvas, BareHostDrawsAPenStrokeAndARectangleAsTheOverlayDoes)
{
    // The overlay as the program opens it in palette mode (no palette here:
    // it falls back to the palette's first settings, red and 8 wide).
    AnnotationSession session;
    session.doodleActive = false;
    session.selectedTool = PaletteTool::Pen;
    AnnotationOverlayWindow overlay(session);
    overlay.initialize();
    overlay.showOrRaise();
    auto *overlayCanvas = overlay.findChild<DrawingCanvas *>(QStringLiteral("canvas"));
    ASSERT_NE(overlayCanvas, nullptr);
    ASSERT_FALSE(overlay.picture().isNull());
    const QPoint shift = overlayCanvas->imageOffset();

    BareHost bare(overlay.picture());
    const std::vector<QPoint> stroke{{130, 110}, {160, 140}, {220, 150}, {260, 210}};
    drag(overlayCanvas, QPoint(100, 100) - shift, [&] {
        std::vector<QPoint> p;
        for (const QPoint &q : stroke)
            p.push_back(q - shift);
        return p;
    }());
    drag(bare.canvas, {100, 100}, stroke);
    EXPECT_GT(count(bare.canvas->picture(), kRed), 500) << "the pen drew";
    EXPECT_EQ(bare.canvas->picture(), overlay.picture()) << "the pen stroke";

    session.selectedTool = PaletteTool::Rectangle;
    bare.tool = ShapeTool::Rectangle;
    const std::vector<QPoint> band{{350, 300}, {420, 380}, {380, 340}, {300, 260}};
    drag(overlayCanvas, QPoint(320, 280) - shift, [&] {
        std::vector<QPoint> p;
        for (const QPoint &q : band)
            p.push_back(q - shift);
        return p;
    }());
    drag(bare.canvas, {320, 280}, band);
    EXPECT_EQ(bare.canvas->picture(), overlay.picture()) << "the rectangle";
    // One rectangle from (320, 280) to (300, 260), no trail of the larger
    // bands before it.
    EXPECT_EQ(bare.canvas->picture().pixel(320, 265), kRed);
    EXPECT_NE(bare.canvas->picture().pixel(420, 330), kRed);
    overlay.close();
}

TEST(DrawingCanvas, RepaintsWhatChangedAndShowsThePicture)
{
    // A big outline moved once more at the end of a drag repaints its old
    // and its new band, not the box around them.
    for (const ShapeTool tool : {ShapeTool::Rectangle, ShapeTool::Ellipse, ShapeTool::Line}) {
        QImage white(800, 600, QImage::Format_RGB32);
        white.fill(Qt::white);
        BareHost bare(white);
        bare.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bare.window));
        PaintLog log;
        bare.canvas->installEventFilter(&log);

        bare.tool = tool;
        QTest::mousePress(bare.canvas, Qt::LeftButton, {}, {100, 80});
        QTest::mouseMove(bare.canvas, {690, 500});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !bare.canvas->frameWaiting(); }));
        QApplication::processEvents();
        log.painted = QRegion();
        const QImage before = bare.canvas->picture();
        QTest::mouseMove(bare.canvas, {700, 510});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !bare.canvas->frameWaiting(); }));
        QApplication::processEvents();
        const QImage after = bare.canvas->picture();
        ASSERT_NE(before, after);
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                if (before.pixel(x, y) != after.pixel(x, y)) {
                    ASSERT_TRUE(log.painted.contains(QPoint(x, y)))
                        << x << "," << y << " changed unseen, tool " << static_cast<int>(tool);
                }
            }
        }
        qint64 paintedArea = 0;
        for (const QRect &r : log.painted)
            paintedArea += qint64(r.width()) * r.height();
        EXPECT_LT(paintedArea, 600 * 430 / 4) << "only the bands, not the box; tool " << static_cast<int>(tool);
        QTest::mouseRelease(bare.canvas, Qt::LeftButton, {}, {700, 510});
        QApplication::processEvents();
        EXPECT_EQ(bare.canvas->grab().toImage().convertToFormat(QImage::Format_RGB32), bare.canvas->picture());
    }
}

TEST(DrawingCanvas, AStrokeKeepsEveryMoveAndReachesTheScreenOnceAFrame)
{
    QImage white(800, 600, QImage::Format_RGB32);
    white.fill(Qt::white);
    BareHost bare(white);
    bare.settings.penWidthText = QStringLiteral("2");
    bare.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bare.window));
    QApplication::processEvents();
    PaintLog log;
    bare.canvas->installEventFilter(&log);

    // A zigzag whose every corner is a move of its own: a move lost on the
    // way (kept for a later frame but not drawn, or dropped as a stale one)
    // cuts off its corner. All of them arrive before the program gets back
    // to its event loop, as when it was busy.
    std::vector<QPoint> corners;
    for (int i = 0; i < 60; ++i)
        corners.emplace_back(40 + i * 12, i % 2 ? 500 : 60 + (i % 7) * 10);
    QTest::mousePress(bare.canvas, Qt::LeftButton, {}, {40, 300});
    for (const QPoint &p : corners)
        QTest::mouseMove(bare.canvas, p);
    for (const QPoint &p : corners)
        EXPECT_EQ(bare.canvas->picture().pixel(p), kRed) << p.x() << "," << p.y() << " not in the stroke";
    EXPECT_TRUE(log.painted.isEmpty()) << "nothing painted before the event loop ran";
    // Sixty moves, one frame: the area they changed, painted together.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bare.canvas->frameWaiting(); }));
    QApplication::processEvents();
    int paints = 0;
    struct PaintCount : QObject {
        int *n;
        explicit PaintCount(int *count) : n(count) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            *n += event->type() == QEvent::Paint;
            return false;
        }
    } counter(&paints);
    EXPECT_FALSE(log.painted.isEmpty());
    for (const QPoint &p : corners)
        EXPECT_TRUE(log.painted.contains(p)) << p.x() << "," << p.y() << " not repainted";

    // Moves that come while a frame waits join it: one more frame for all.
    bare.canvas->installEventFilter(&counter);
    QTest::mouseMove(bare.canvas, {200, 300});
    QTest::mouseMove(bare.canvas, {210, 310});
    QTest::mouseMove(bare.canvas, {220, 300});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bare.canvas->frameWaiting(); }));
    QApplication::processEvents();
    EXPECT_EQ(paints, 1);
    // The end of a stroke is on the screen when the release is handled.
    QTest::mouseMove(bare.canvas, {700, 300});
    QTest::mouseRelease(bare.canvas, Qt::LeftButton, {}, {700, 300});
    EXPECT_FALSE(bare.canvas->frameWaiting());
    EXPECT_EQ(bare.canvas->grab().toImage().convertToFormat(QImage::Format_RGB32), bare.canvas->picture());
}

TEST(DrawingCanvas, TextOnPressPlacesThenCommitsInThePenColor)
{
    QImage white(600, 400, QImage::Format_RGB32);
    white.fill(Qt::white);
    BareHost bare(white, {.textPoints = kBoardTextPoints, .textTrigger = DrawingCanvas::TextTrigger::Press});
    bare.settings.penColor = QColor(0, 0, 255);
    bare.tool = ShapeTool::Text;
    bare.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bare.window));
    OverlayTextEdit *box = bare.canvas->textEdit();

    QTest::mouseClick(bare.canvas, Qt::LeftButton, {}, QPoint(40, 50));
    ASSERT_TRUE(box->isVisible()) << "the first press places the box";
    EXPECT_EQ(box->pos(), QPoint(40, 50));
    QTest::keyClicks(box, QStringLiteral("Hi"));
    EXPECT_EQ(count(bare.canvas->picture(), qRgb(0, 0, 255)), 0) << "nothing drawn while typing";

    QTest::mouseClick(bare.canvas, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_FALSE(box->isVisible()) << "the next press commits";
    EXPECT_GT(count(bare.canvas->picture(), qRgb(0, 0, 255)), 50) << "the text in the pen colour";
    EXPECT_FALSE(bare.canvas->engine().state().penDown) << "text presses start no stroke";

    // Enter commits as well; Esc in the box types nothing and keeps it.
    QTest::mouseClick(bare.canvas, Qt::LeftButton, {}, QPoint(40, 200));
    ASSERT_TRUE(box->isVisible());
    QTest::keyClicks(box, QStringLiteral("ok"));
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("ok"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
}

// The frozen picture of a screen at 200 %: twice as many pixels as the
// canvas has program pixels. The mouse lands on the pixel under it, sizes
// are drawn twice as large, and repaints cover what changed.
TEST(DrawingCanvas, APictureOfRatioTwoIsDrawnInItsOwnPixels)
{
    const QRgb blue = qRgb(0, 0, 255);
    QImage dense(400, 300, QImage::Format_RGB32);
    dense.fill(blue);
    dense.setDevicePixelRatio(2.0);
    BareHost bare(dense, {.textPoints = kBoardTextPoints, .textTrigger = DrawingCanvas::TextTrigger::Press});
    EXPECT_EQ(bare.window.size(), QSize(200, 150));
    EXPECT_EQ(bare.canvas->picture().size(), QSize(400, 300)) << "the picture keeps every pixel";
    bare.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bare.window));

    // A point of the canvas, its pixel, and the program pixel showing it.
    const struct {
        QPointF at;
        QPoint pixel, back;
    } mapped[] = {{{0, 0}, {0, 0}, {0, 0}},
                  {{10, 3}, {20, 6}, {10, 3}},
                  {{10.5, 3.5}, {21, 7}, {10, 3}},
                  {{199.5, 149.5}, {399, 299}, {199, 149}}};
    for (const auto &m : mapped) {
        EXPECT_EQ(bare.canvas->toPicture(m.at), m.pixel) << m.at.x() << "," << m.at.y();
        EXPECT_EQ(bare.canvas->fromPicture(m.pixel), m.back) << m.at.x() << "," << m.at.y();
    }
    EXPECT_EQ(bare.canvas->fromPicture(QRegion(21, 7, 3, 3)), QRegion(10, 3, 2, 2)) << "every pixel it touches";

    // A pen stroke of width 8 is 16 pixels of the picture, on the rows under
    // the mouse; what it changed was repainted.
    PaintLog log;
    bare.canvas->installEventFilter(&log);
    const QImage before = bare.canvas->picture();
    drag(bare.canvas, {20, 50}, {{100, 50}, {180, 50}});
    QApplication::processEvents();
    const QImage after = bare.canvas->picture();
    QList<int> rows;
    for (int y = 0; y < after.height(); ++y)
        if (after.pixel(200, y) == kRed)
            rows.append(y);
    ASSERT_EQ(rows.size(), 16);
    EXPECT_LE(qAbs((rows.first() + rows.last()) / 2.0 - 100), 1.0);
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                ASSERT_TRUE(log.painted.contains(QPoint(x / 2, y / 2))) << x << "," << y << " changed unseen";
            }
        }
    }

    // The eraser's square is 24 program pixels around the mouse.
    bare.tool = ShapeTool::Eraser;
    drag(bare.canvas, {60, 110}, {{60, 110}});
    int white = 0;
    for (int x = 0; x < after.width(); ++x)
        white += bare.canvas->picture().pixel(x, 220) == qRgb(255, 255, 255);
    EXPECT_EQ(white, 48);
    EXPECT_EQ(bare.canvas->picture().pixel(120 - 24, 220), qRgb(255, 255, 255));
    EXPECT_EQ(bare.canvas->picture().pixel(120 + 24, 220), blue);

    // The text box stands at the mouse; its text is drawn from the same
    // place of the picture, at twice the size.
    bare.tool = ShapeTool::Text;
    bare.settings.penColor = QColor(255, 255, 0);
    OverlayTextEdit *box = bare.canvas->textEdit();
    QTest::mouseClick(bare.canvas, Qt::LeftButton, {}, QPoint(30, 40));
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->pos(), QPoint(30, 40));
    QTest::keyClicks(box, QStringLiteral("H"));
    QTest::keyClick(box, Qt::Key_Return);
    QRect inked;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if (bare.canvas->picture().pixel(x, y) == qRgb(255, 255, 0))
                inked |= QRect(x, y, 1, 1);
    ASSERT_FALSE(inked.isEmpty());
    EXPECT_GE(inked.left(), 60);
    EXPECT_GE(inked.top(), 80);
    EXPECT_LT(inked.left(), 80);
    EXPECT_GT(inked.height(), textPixelSize(kBoardTextPoints)) << "twice the text size";
}

#include "annotation/drawing_history.h"
#include "annotation/page_saving.h"
#include "annotation/shape_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Every pixel different from its neighbours, so a patch put back one pixel
// off, or a pixel missing from a patch, shows.
QImage noise(QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = random.generate() | 0xFF000000u;
    }
    return image;
}

// A host as the canvas is one: every change of the page is one step.
struct Page {
    FixedShapeSettings settings;
    ShapeEngine engine{&settings};
    DrawingHistory history;

    explicit Page(const QImage &picture)
    {
        engine.setImage(picture);
        engine.open();
    }
    void drag(ShapeTool tool, QPoint from, const std::vector<QPoint> &path)
    {
        history.begin(engine);
        history.touch(engine.press(tool, from));
        for (const QPoint &p : path)
            history.touch(engine.move(tool, p));
        history.touch(engine.release(tool, path.empty() ? from : path.back()));
        history.commit(engine);
    }
    void fill(QPoint at)
    {
        history.begin(engine);
        history.touch(engine.floodFill(at));
        history.commit(engine);
    }
    void text(const QString &words, QPoint at)
    {
        history.begin(engine);
        history.touch(engine.drawText(words, at, kOverlayTextPoints));
        history.commit(engine);
    }
    void clear()
    {
        history.begin(engine);
        history.touch(engine.fillRect(engine.image().rect(), Qt::white));
        history.commit(engine);
    }
};

using Action = std::function<void(Page &)>;

// One of each tool, including a polyline of three segments and a fill over
// earlier shapes, then a clear and a shape on the cleared page.
std::vector<Action> everyTool(QSize size)
{
    const int w = size.width(), h = size.height();
    return {
        [](Page &p) {
            p.drag(ShapeTool::Pen, {40, 40}, {{60, 45}, {90, 80}, {140, 60}});
        },
        [](Page &p) {
            p.settings.penWidthText = QStringLiteral("30");
            p.drag(ShapeTool::Line, {100, 300}, {{500, 200}, {700, 600}});
        },
        [=](Page &p) {
            p.settings.fillIndex = 1;
            p.drag(ShapeTool::Ellipse, {w / 4, h / 4}, {{w / 2, h / 2}, {w - 20, h - 30}});
        },
        [](Page &p) {
            p.drag(ShapeTool::Rectangle, {300, 100}, {{320, 140}, {250, 60}});
        },
        [](Page &p) {
            p.drag(ShapeTool::Polygon, {600, 600}, {{700, 650}});
        },
        [](Page &p) {
            p.drag(ShapeTool::Polygon, {700, 650}, {{650, 800}});
        },
        [](Page &p) {
            p.drag(ShapeTool::Polygon, {650, 800}, {{900, 700}});
        },
        [](Page &p) {
            p.drag(ShapeTool::Eraser, {60, 50}, {{120, 70}, {200, 200}});
        },
        [](Page &p) {
            p.text(QStringLiteral("课堂 Podium"), {200, 400});
        },
        [=](Page &p) {
            p.settings.penColor = Qt::blue;
            p.fill({w / 2, h / 2});
        },
        [](Page &p) { p.clear(); },
        [](Page &p) {
            p.drag(ShapeTool::Pen, {10, 10}, {{300, 300}});
        },
    };
}

void undoAndRedoGiveBackEveryPage(QSize size)
{
    const QImage screen = noise(size, 7);
    Page page(screen);
    std::vector<QImage> pages{screen};
    for (const Action &action : everyTool(size)) {
        action(page);
        pages.push_back(page.engine.image().copy());
        ASSERT_NE(pages.back(), pages[pages.size() - 2]) << "step " << pages.size() - 1 << " drew nothing";
    }
    ASSERT_EQ(page.history.size(), pages.size() - 1);
    for (std::size_t k = pages.size() - 1; k > 0; --k) {
        page.history.undo(page.engine);
        ASSERT_EQ(page.engine.image(), pages[k - 1]) << "undo of step " << k;
    }
    EXPECT_FALSE(page.history.canUndo());
    for (std::size_t k = 1; k < pages.size(); ++k) {
        page.history.redo(page.engine);
        ASSERT_EQ(page.engine.image(), pages[k]) << "redo of step " << k;
    }
    EXPECT_FALSE(page.history.canRedo());
}

} // namespace

TEST(DrawingHistory, UndoAndRedoGiveBackEveryPixelOfEveryToolAt1080p)
{
    undoAndRedoGiveBackEveryPage({1920, 1080});
}

TEST(DrawingHistory, UndoAndRedoGiveBackEveryPixelOfEveryToolAt4K)
{
    undoAndRedoGiveBackEveryPage({3840, 2160});
}

TEST(DrawingHistory, AHundredSmallShapesAt4KCostLittleAndUndoToTheScreen)
{
    const QImage screen = noise({3840, 2160}, 11);
    Page page(screen);
    for (int k = 0; k < 100; ++k) {
        const QPoint at(40 + (k % 20) * 180, 60 + (k / 20) * 400);
        if (k % 2)
            page.drag(ShapeTool::Pen, at, {at + QPoint(30, 10), at + QPoint(60, 50)});
        else
            page.drag(ShapeTool::Ellipse, at, {at + QPoint(80, 40), at + QPoint(120, 90)});
    }
    EXPECT_EQ(page.history.size(), 100u);
    EXPECT_LT(page.history.bytes(), 20 * 1024 * 1024);
    for (int k = 0; k < 100; ++k)
        page.history.undo(page.engine);
    EXPECT_EQ(page.engine.image(), screen);
}

TEST(DrawingHistory, ABoardClearedFiftyTimesKeepsItsStepsSmallAndExact)
{
    // A lesson on the board: strokes, a clear, strokes again. A clear's step
    // holds the strokes it wiped out, which are mostly the board's white.
    QImage board(1920, 1080, QImage::Format_RGB32);
    board.fill(Qt::white);
    Page page(board);
    QImage beforeLastClear;
    for (int round = 0; round < 50; ++round) {
        for (int k = 0; k < 3; ++k) {
            const QPoint from(300 + (round % 5) * 40, 150 + 120 * k);
            page.drag(ShapeTool::Pen, from, {from + QPoint(250, 30), from + QPoint(500, 60)});
        }
        if (round == 49)
            beforeLastClear = page.engine.image().copy();
        page.clear();
    }
    EXPECT_EQ(page.history.size(), 200u);
    EXPECT_LT(page.history.bytes(), 8 * 1024 * 1024) << "far less than the fifty cleared areas' pixels";
    const qsizetype bytes = page.history.bytes();
    page.history.undo(page.engine);
    EXPECT_EQ(page.engine.image(), beforeLastClear);
    page.history.redo(page.engine);
    EXPECT_EQ(page.history.bytes(), bytes) << "undo and redo keep the count of what is held";
}

TEST(DrawingHistory, UndoingAPolylineSegmentContinuesFromTheVertexBefore)
{
    Page page(noise({400, 300}, 3));
    page.drag(ShapeTool::Polygon, {20, 20}, {{100, 40}});
    const QImage oneSegment = page.engine.image().copy();
    page.drag(ShapeTool::Polygon, {100, 40}, {{200, 200}});
    page.history.undo(page.engine);
    EXPECT_EQ(page.engine.image(), oneSegment);
    EXPECT_EQ(page.engine.state().vertexCount, 2);
    ASSERT_EQ(page.engine.state().polyPoints.size(), 2);
    EXPECT_EQ(page.engine.state().polyPoints.last(), QPoint(100, 40));
}

TEST(DrawingHistory, ANewStepForgetsTheRedoAndNothingDrawnIsNoStep)
{
    Page page(noise({300, 200}, 5));
    page.drag(ShapeTool::Pen, {10, 10}, {{50, 50}});
    page.drag(ShapeTool::Pen, {60, 10}, {{90, 50}});
    page.history.undo(page.engine);
    ASSERT_TRUE(page.history.canRedo());
    page.drag(ShapeTool::Rectangle, {100, 100}, {{150, 150}});
    EXPECT_FALSE(page.history.canRedo());
    EXPECT_EQ(page.history.size(), 2u);
    // A click with the text tool that places the box draws nothing.
    page.history.begin(page.engine);
    page.history.commit(page.engine);
    EXPECT_EQ(page.history.size(), 2u);
}

TEST(DrawingHistory, StepsWorkInThePagesOwnMemoryAndKeepOnlyWhatTheyWrote)
{
    // The page lies in memory the host owns (as a screen picture shared with
    // the display server does): steps, undo and redo must happen there, never
    // in a copy. A white page with a wide black frame across many tiles; the
    // host changes the inside outside any step; then the frame is filled,
    // whose reported box holds the inside it never wrote.
    const int w = 700, h = 500;
    std::vector<quint32> memory(std::size_t(w) * h, 0xFFFFFFFFu);
    Page page(QImage(reinterpret_cast<uchar *>(memory.data()), w, h, w * 4, QImage::Format_RGB32));
    const auto inMemory = [&] {
        return QImage(reinterpret_cast<const uchar *>(memory.data()), w, h, w * 4, QImage::Format_RGB32);
    };
    page.settings.penColor = Qt::black;
    page.settings.penWidthText = QStringLiteral("20");
    page.drag(ShapeTool::Rectangle, {50, 50}, {{650, 450}});
    page.drag(ShapeTool::Pen, {20, 480}, {{680, 470}});
    page.engine.mutableImage().fill(qRgb(0, 160, 0)); // no step
    page.drag(ShapeTool::Rectangle, {100, 100}, {{600, 400}});
    const QImage before = inMemory().copy();
    page.settings.penColor = Qt::blue;
    page.fill({100, 100});
    const QImage filled = inMemory().copy();
    ASSERT_NE(filled, before);
    EXPECT_EQ(page.engine.image().constBits(), reinterpret_cast<const uchar *>(memory.data()));

    page.history.undo(page.engine);
    EXPECT_EQ(inMemory(), before);
    page.history.redo(page.engine);
    EXPECT_EQ(inMemory(), filled);
    page.history.undo(page.engine);
    page.history.undo(page.engine);
    // The host's own change stays: only the steps' pixels go.
    EXPECT_EQ(inMemory().pixel(300, 250), qRgb(0, 160, 0));
    EXPECT_EQ(inMemory().pixel(100, 100), qRgb(0, 160, 0));
}

TEST(DrawingHistory, OldestStepsGoWhenTheirPixelsPassTheBudgetButTheNewestStays)
{
    const QImage screen = noise({800, 600}, 9);
    FixedShapeSettings settings;
    ShapeEngine engine(&settings);
    engine.setImage(screen);
    engine.open();
    // Each step paints over a third of the noise, which keeps as it is:
    // room for about two of them.
    const QRect third(0, 0, 800, 200);
    DrawingHistory history(200, 2 * third.width() * third.height() * 4 + 1000);
    int k = 0;
    for (QRgb color : {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}) {
        history.begin(engine);
        history.touch(engine.fillRect(third.translated(0, 200 * k++), color));
        history.commit(engine);
    }
    EXPECT_EQ(history.size(), 2u);
    history.undo(engine);
    history.undo(engine);
    EXPECT_EQ(engine.image().pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(engine.image().copy(0, 200, 800, 400), screen.copy(0, 200, 800, 400));
    EXPECT_FALSE(history.canUndo());
}

TEST(PageSaving, WritesThePageAndNeverOverwrites)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Pictures/Podium"));
    const QImage page = noise({320, 200}, 1);
    const QDateTime when(QDate(2026, 12, 15), QTime(9, 5, 7));

    const PageSaveResult first = savePage(page, folder, when);
    ASSERT_TRUE(first.saved) << first.error.toStdString();
    EXPECT_EQ(QFileInfo(first.path).fileName(), QStringLiteral("Podium 2026-12-15 09-05-07.png"));
    EXPECT_EQ(QImage(first.path).convertToFormat(QImage::Format_RGB32), page);

    const PageSaveResult second = savePage(noise({320, 200}, 2), folder, when);
    ASSERT_TRUE(second.saved);
    EXPECT_EQ(QFileInfo(second.path).fileName(), QStringLiteral("Podium 2026-12-15 09-05-07 (2).png"));
    EXPECT_EQ(QImage(first.path).convertToFormat(QImage::Format_RGB32), page);
}

TEST(PageSaving, AFolderThatCannotBeMadeSaysSoAndWritesNothing)
{
    // A plain file where the folder should be: refused even for root, as a
    // read-only or full disk would refuse.
    QTemporaryDir root;
    QFile blocker(root.filePath(QStringLiteral("Pictures")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const PageSaveResult result =
        savePage(noise({50, 50}, 1), root.filePath(QStringLiteral("Pictures/Podium")), QDateTime::currentDateTime());
    EXPECT_FALSE(result.saved);
    EXPECT_TRUE(result.error.contains(QStringLiteral("Pictures")));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Pictures"});
}

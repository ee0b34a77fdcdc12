/*
 * Drives ShapeEngine without a window, by press, move and release calls, and reads the result from
 * the pixels of its image. The engine is given a settings object by pointer and reads it while
 * drawing, so tests change width, colour or fill between calls. A picture is set before open, and
 * a polyline is begun with startPolyline before its clicks. Many tests draw the same thing in a
 * second engine by a shorter or simpler route and demand identical images. The rest cover tool
 * names, width texts, the text box, flood fill, the doodle pen and high-density pictures.
 */
#include "annotation/doodle_pen.h"
#include "annotation/drawing_tools.h"
#include "annotation/palette_tool.h"
#include "annotation/shape_engine.h"
#include "annotation/shape_text_box.h"

#include <QRandomGenerator>

#include "test_pages.h"

#include <gtest/gtest.h>

#include <vector>

using namespace test_pages;

namespace {

// An engine with its own settings, ready to draw. settings stands before engine so that it is
// built before its address is handed over and destroyed after the engine. Tests that set nothing
// rely on the defaults, a red pen 8 pixels wide.
struct Engine {
    FixedShapeSettings settings;
    ShapeEngine engine{&settings};

    explicit Engine(const QImage &picture)
    {
        // The picture has to be set first, because open takes over its size as the state's
        // screenRect.
        engine.setImage(picture);
        engine.open();
    }

    // Press, moves through `path`, release at its last point.
    void drag(ShapeTool tool, QPoint from, const std::vector<QPoint> &path)
    {
        engine.press(tool, from);
        for (const QPoint &p : path)
            engine.move(tool, p);
        // With an empty path the release falls on the press point, so no move is sent at all.
        engine.release(tool, path.empty() ? from : path.back());
    }
    void click(ShapeTool tool, QPoint at)
    {
        engine.press(tool, at);
        engine.release(tool, at);
    }
    QRgb pixel(int x, int y) const { return engine.image().pixel(x, y); }
    const QImage &image() const { return engine.image(); }
};

// Counts the exact colour anywhere in the column, so blended edge pixels do not count and several
// lines in one colour add up. Across a horizontal line the count is the pen's width.
int countInColumn(const QImage &image, int x, QRgb color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        n += image.pixel(x, y) == color;
    return n;
}

} // namespace

TEST(ShapeEngineTools, ToolNamesOfBothHosts)
{
    QStringList drawingButtons;
    for (const PaletteTool tool : paletteDrawingTools())
        drawingButtons.append(paletteButtonName(tool));
    EXPECT_EQ(drawingButtons,
              (QStringList{"pen_pbtn", "line_pbtn", "yuan_pbtn", "fang_pbtn", "duo_pbtn", "a_pbtn", "xp_pbtn"}));
    // Names must match exactly: the upper-case name and the empty one give no tool. The magnifier
    // is a known button but has no overlay tool either.
    const std::pair<const char *, ShapeTool> overlay[] = {{"pen_pbtn", ShapeTool::Pen},
                                                          {"line_pbtn", ShapeTool::Line},
                                                          {"yuan_pbtn", ShapeTool::Ellipse},
                                                          {"fang_pbtn", ShapeTool::Rectangle},
                                                          {"duo_pbtn", ShapeTool::Polygon},
                                                          {"a_pbtn", ShapeTool::Text},
                                                          {"xp_pbtn", ShapeTool::Eraser},
                                                          {"no", ShapeTool::None},
                                                          {"fd_pbtn", ShapeTool::None},
                                                          {"PEN_PBTN", ShapeTool::None},
                                                          {"", ShapeTool::None}};
    for (const auto &[name, tool] : overlay)
        EXPECT_EQ(overlayTool(paletteToolFromButton(QString::fromLatin1(name))), tool) << name;
    // The magnifier's button is chosen like a tool but draws nothing, and
    // every button's name leads back to its own tool.
    EXPECT_EQ(paletteToolFromButton(QStringLiteral("fd_pbtn")), PaletteTool::Magnifier);
    EXPECT_TRUE(paletteButtonName(PaletteTool::None).isEmpty());
    // The round trip fails if two tools share a button name or one table misses an entry the other
    // has.
    for (const PaletteTool tool : paletteDrawingTools())
        EXPECT_EQ(paletteToolFromButton(paletteButtonName(tool)), tool) << paletteButtonName(tool).toStdString();
    // The board numbers its tools in an order of its own: 0 is none, 7 the flood fill, and 8 is
    // past the end and gives none.
    const ShapeTool board[] = {ShapeTool::None,      ShapeTool::Pen,       ShapeTool::Line,
                               ShapeTool::Rectangle, ShapeTool::Ellipse,   ShapeTool::Polygon,
                               ShapeTool::Eraser,    ShapeTool::FloodFill, ShapeTool::None};
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(boardToolFromNumber(n), board[n]) << n;
}

TEST(ShapeEngineTools, currentPenWidthText)
{
    // Text that is not wholly a number gives 8, so "7x" does not become 7. Numbers below 1 are
    // raised to 1, and there is no upper limit here: 45 stays 45.
    const std::pair<const char *, int> cases[] = {{"", 8},    {"8", 8},  {"1", 1},   {"0", 1}, {"40", 40},
                                                  {"45", 45}, {"-3", 1}, {"abc", 8}, {"7x", 8}};
    for (const auto &[text, width] : cases)
        EXPECT_EQ(penWidthFromText(QString::fromLatin1(text)), width) << text;
    // Points become pixels at 96 to the inch, rounded: 42 * 96 / 72 = 56, and 32 * 96 / 72 = 42.67
    // gives 43.
    EXPECT_EQ(textPixelSize(42), 56);
    EXPECT_EQ(textPixelSize(32), 43);
}

TEST(ShapeEngineTools, WidthTextDrawsThatWide)
{
    const std::pair<const char *, int> cases[] = {{"", 8}, {"0", 1}, {"3", 3}, {"12", 12}};
    for (const auto &[text, width] : cases) {
        Engine e(page(100, 60));
        e.settings.penWidthText = QString::fromLatin1(text);
        e.drag(ShapeTool::Line, {10, 30}, {{90, 30}});
        // Column 50 is far from both ends of the line, so the pen's caps cannot change the count.
        EXPECT_EQ(countInColumn(e.image(), 50, kRed), width) << "width text '" << text << "'";
    }
}

TEST(ShapeEngineTools, PenJoinsEveryMoveFromThePressPoint)
{
    Engine e(page(120, 120));
    e.settings.penWidthText = "4";
    e.engine.move(ShapeTool::Pen, {60, 60}); // hovering draws nothing
    e.drag(ShapeTool::Pen, {10, 10}, {{100, 10}, {100, 100}});
    EXPECT_EQ(e.pixel(10, 10), kRed);
    EXPECT_EQ(e.pixel(55, 10), kRed);
    EXPECT_EQ(e.pixel(100, 55), kRed);
    // This point lies on the straight line from the press to the last point; red here would mean
    // that the pen had skipped the corner at (100,10).
    EXPECT_EQ(e.pixel(55, 55), kWhite);
    EXPECT_FALSE(e.engine.state().penDown);
}

TEST(ShapeEngineTools, SettingsAreReadAtEveryMove)
{
    Engine e(page(120, 60));
    e.settings.penWidthText = "2";
    e.engine.press(ShapeTool::Pen, {10, 20});
    e.engine.move(ShapeTool::Pen, {50, 20});
    // The colour changes while the button is down. The segment up to x = 50 must stay red, so a
    // later move may not repaint what earlier ones drew.
    e.settings.penColor = QColor(kBlue);
    e.engine.move(ShapeTool::Pen, {100, 20});
    e.engine.release(ShapeTool::Pen, {100, 20});
    EXPECT_EQ(e.pixel(30, 20), kRed);
    EXPECT_EQ(e.pixel(75, 20), kBlue);
}

TEST(ShapeEngineTools, ShapesEndAsTheLastMoveDrewThem)
{
    // One shape and the pixels that must be pen red, untouched white or fill green. A fillIndex of
    // 0 leaves the shape open; the rows with 1, 2 and -1 all expect it filled.
    struct Case {
        ShapeTool tool;
        int fillIndex;
        std::vector<QPoint> onShape;
        std::vector<QPoint> offShape;
        std::vector<QPoint> filled;
    };
    // Drag from (20,20) to (140,100) over a detour; shapes 4 pixels wide.
    const Case cases[] = {
        {ShapeTool::Line, 0, {{20, 20}, {80, 60}, {140, 100}}, {{150, 20}, {30, 100}}, {}},
        {ShapeTool::Rectangle, 0, {{80, 20}, {20, 60}, {140, 60}, {80, 100}}, {{150, 20}, {160, 130}}, {}},
        {ShapeTool::Ellipse, 0, {{80, 20}, {20, 60}, {140, 60}, {80, 100}}, {{22, 22}, {150, 20}}, {}},
        {ShapeTool::Rectangle, 1, {{80, 20}, {20, 60}}, {{150, 20}}, {{80, 60}, {30, 30}}},
        {ShapeTool::Ellipse, 2, {{80, 20}, {140, 60}}, {{22, 22}}, {{80, 60}, {60, 40}}},
        {ShapeTool::Ellipse, -1, {{80, 100}}, {{138, 98}}, {{80, 60}}},
    };
    for (const Case &c : cases) {
        Engine e(page(200, 140));
        e.settings.penWidthText = "4";
        e.settings.fillIndex = c.fillIndex;
        e.settings.fillColor = QColor(kGreen);
        // The detour passes outside the final box, where leftovers would show: (160,130), for
        // example, lies on the bottom edge of the rectangle that reached to (190,130).
        e.drag(c.tool, {20, 20}, {{60, 120}, {190, 130}, {150, 10}, {140, 100}});
        // A label for the failure messages, with the tool in the tens and the fill index added.
        const auto name = static_cast<int>(c.tool) * 10 + c.fillIndex;
        for (const QPoint &p : c.onShape)
            EXPECT_EQ(e.pixel(p.x(), p.y()), kRed) << name << " at " << p.x() << "," << p.y();
        for (const QPoint &p : c.offShape)
            EXPECT_EQ(e.pixel(p.x(), p.y()), kWhite) << name << " at " << p.x() << "," << p.y();
        for (const QPoint &p : c.filled)
            EXPECT_EQ(e.pixel(p.x(), p.y()), kGreen) << name << " at " << p.x() << "," << p.y();
        if (c.fillIndex == 0) {
            // (80,60) is the middle of the box from (20,20) to (140,100). An unfilled rectangle or
            // ellipse leaves it white, but the line runs through it, so the two conditions must
            // agree.
            EXPECT_EQ(e.pixel(80, 60) == kWhite, c.tool != ShapeTool::Line) << name;
        }
        // The detour left nothing behind: only the final shape differs from
        // the page (a second engine drawing just the final shape agrees).
        Engine once(page(200, 140));
        // This copies the values into the second fixture's own settings; its engine goes on
        // reading those, not the first one's.
        once.settings = e.settings;
        once.drag(c.tool, {20, 20}, {{140, 100}});
        EXPECT_EQ(e.image(), once.image()) << name;
    }
}

TEST(ShapeEngineTools, NoTrailAfterALongRubberBandDrag)
{
    for (ShapeTool tool : {ShapeTool::Line, ShapeTool::Rectangle, ShapeTool::Ellipse}) {
        // On noise a restored pixel must get its own old colour back, so a trail cannot hide as it
        // could on a plain page.
        const QImage start = noise(400, 300, 7);
        Engine e(start);
        e.settings.penWidthText = "9";
        std::vector<QPoint> path;
        // The curve swings around the press point in the middle, between 10 and 390 across and 10
        // and 290 down, so the band grows, shrinks and flips to all sides without leaving the
        // page.
        for (int i = 0; i < 400; ++i)
            path.push_back(QPoint(200 + static_cast<int>(190 * std::cos(i * 0.05)),
                                  150 + static_cast<int>(140 * std::sin(i * 0.07))));
        e.drag(tool, {200, 150}, path);
        Engine once(start);
        once.settings = e.settings;
        once.drag(tool, {200, 150}, {path.back()});
        EXPECT_EQ(e.image(), once.image()) << static_cast<int>(tool);
    }
}

TEST(ShapeEngineTools, ClickWithoutMoveLeavesNothing)
{
    // Press and release alone draw nothing with these tools; the drawing happens in move. Polygon
    // is left out because a click sets a vertex there and may draw an edge.
    for (ShapeTool tool : {ShapeTool::Line, ShapeTool::Rectangle, ShapeTool::Ellipse, ShapeTool::Eraser}) {
        const QImage start = noise(80, 80, 3);
        Engine e(start);
        e.click(tool, {40, 40});
        EXPECT_EQ(e.image(), start) << static_cast<int>(tool);
    }
}

TEST(ShapeEngineTools, AnyDragDirectionGivesTheSameShape)
{
    for (ShapeTool tool : {ShapeTool::Rectangle, ShapeTool::Ellipse}) {
        for (int fill : {0, 1}) {
            QImage first;
            // The four drags span the same box, along both diagonals and in both directions. The
            // first result is the reference for the other three.
            const std::pair<QPoint, QPoint> drags[] = {
                {{20, 30}, {130, 90}}, {{130, 90}, {20, 30}}, {{130, 30}, {20, 90}}, {{20, 90}, {130, 30}}};
            for (const auto &[from, to] : drags) {
                Engine e(page(160, 120));
                e.settings.penWidthText = "5";
                e.settings.fillIndex = fill;
                e.drag(tool, from, {to});
                if (first.isNull())
                    first = e.image();
                else
                    EXPECT_EQ(e.image(), first) << static_cast<int>(tool) << " fill " << fill;
            }
        }
    }
}

TEST(ShapeEngineTools, PolylineJoinsTheVerticesNotThePressPoints)
{
    // Click A, drag from elsewhere to B, click C: A-B-C and nothing from the
    // second press point.
    Engine e(page(200, 200));
    e.settings.penWidthText = "3";
    e.engine.startPolyline();
    const QPoint a(20, 20), b(150, 20), c(150, 150), elsewhere(40, 170);
    e.click(ShapeTool::Polygon, a);
    // The press point is not a vertex; the release at B is. During the moves the band runs from A
    // to the mouse and must vanish when the edge A-B is set.
    e.drag(ShapeTool::Polygon, elsewhere, {{100, 100}, {60, 30}, b});
    e.click(ShapeTool::Polygon, c);
    EXPECT_EQ(e.pixel(85, 20), kRed);  // A-B
    EXPECT_EQ(e.pixel(150, 85), kRed); // B-C
    // (85,85) is the middle of the straight line from A to C, so white shows that the polyline was
    // not closed and that B was not skipped.
    EXPECT_EQ(e.pixel(85, 85), kWhite);
    EXPECT_EQ(e.pixel(95, 95), kWhite); // band to the detour is gone
    EXPECT_EQ(e.pixel(40, 165), kWhite);
    EXPECT_EQ(e.pixel(95, 95), kWhite);
    // The count is one more than the number of clicks: three give 4 here, and 120 give 121 in the
    // next test. The newest vertex is at the back of polyPoints.
    EXPECT_EQ(e.engine.state().vertexCount, 4);
    EXPECT_EQ(e.engine.state().polyPoints.back(), c);

    // Choosing the tool again starts a new polyline: no edge back to C.
    e.engine.startPolyline();
    e.click(ShapeTool::Polygon, {20, 180});
    e.click(ShapeTool::Polygon, {60, 180});
    EXPECT_EQ(e.pixel(40, 180), kRed);
    // (85,165) is halfway between C (150,150) and the first new vertex (20,180), where an edge
    // joining the two polylines would pass.
    EXPECT_EQ(e.pixel(85, 165), kWhite);
}

TEST(ShapeEngineTools, PolylineHasNoVertexLimit)
{
    Engine e(page(400, 100));
    e.settings.penWidthText = "1";
    e.engine.startPolyline();
    for (int i = 0; i < 120; ++i)
        e.click(ShapeTool::Polygon, {10 + 3 * i, i % 2 ? 20 : 80});
    EXPECT_EQ(e.engine.state().vertexCount, 121);
    EXPECT_EQ(e.engine.state().polyPoints.size(), 121);
    // The last edge, from vertex 119 (364,80) to vertex 120 (367,20), is drawn.
    bool crossed = false;
    // The edge crosses row 50 at x = 365.5, so a few columns are searched to avoid depending on
    // how the painter rounds.
    for (int x = 363; x <= 368; ++x)
        crossed = crossed || e.pixel(x, 50) == kRed;
    EXPECT_TRUE(crossed);
}

TEST(ShapeEngineTools, EraserWhitensA24Square)
{
    Engine e(page(100, 100, kBlue));
    e.settings.penColor = QColor(kRed); // the pen is not used
    e.engine.press(ShapeTool::Eraser, {50, 50});
    // The move to the same point is needed, since the eraser does nothing on a press and release
    // alone.
    e.engine.move(ShapeTool::Eraser, {50, 50});
    e.engine.release(ShapeTool::Eraser, {50, 50});
    for (int y = 30; y < 70; ++y)
        for (int x = 30; x < 70; ++x) {
            // The square is 24 wide around the mouse: from 50 - 12 = 38 up to, but not including,
            // 50 + 12 = 62.
            const bool inside = x >= 38 && x < 62 && y >= 38 && y < 62;
            ASSERT_EQ(e.pixel(x, y), inside ? kWhite : kBlue) << x << "," << y;
        }
}

TEST(ShapeEngineTools, TextByEnterAndByClickLookTheSame)
{
    // Places the box at (30,20) and draws the same text by one of the two ways. The checks inside
    // are EXPECT, because ASSERT cannot be used in a function that returns a value.
    auto commitBy = [](bool enter) {
        Engine e(page(400, 120, kBlue));
        e.settings.penColor = QColor(kRed);
        ShapeTextBox box;
        QRegion changed;
        // A click while the box is hidden just places it, so nothing is drawn and changed stays
        // empty. The next click commits the text at the box's old corner, not at (300,100).
        EXPECT_EQ(box.click({30, 20}, QString(), e.engine, kOverlayTextPoints, &changed),
                  ShapeTextBox::ClickResult::Placed);
        EXPECT_TRUE(box.shown());
        EXPECT_TRUE(changed.isEmpty());
        const QString text = QStringLiteral("Ab 中文");
        if (enter)
            changed = box.commit(text, e.engine, kOverlayTextPoints);
        else
            EXPECT_EQ(box.click({300, 100}, text, e.engine, kOverlayTextPoints, &changed),
                      ShapeTextBox::ClickResult::Committed);
        EXPECT_FALSE(box.shown());
        EXPECT_FALSE(changed.isEmpty());
        return e.image();
    };
    const QImage byEnter = commitBy(true);
    const QImage byClick = commitBy(false);
    EXPECT_EQ(byEnter, byClick);

    // Drawn in the pen colour, at the box's corner, with no background box.
    int red = 0, blue = 0, other = 0;
    // The bounding box of the pure red pixels. Blended glyph edges are counted apart, so they
    // neither widen it nor spoil the colour check.
    QRect inked;
    for (int y = 0; y < byEnter.height(); ++y)
        for (int x = 0; x < byEnter.width(); ++x) {
            const QRgb p = byEnter.pixel(x, y);
            if (p == kRed) {
                ++red;
                inked |= QRect(x, y, 1, 1);
            } else if (p == kBlue) {
                ++blue;
            } else {
                ++other;
            }
        }
    EXPECT_GT(red, 300);
    // More than three quarters of the page must still be the untouched blue, 36000 of 48000
    // pixels, which a filled background behind the text would put at risk.
    EXPECT_GT(blue, byEnter.width() * byEnter.height() * 3 / 4);
    // The box's corner is at x = 30; the limits 28 and 45 leave room for the glyph's own side
    // bearing.
    EXPECT_GE(inked.left(), 28);
    EXPECT_GE(inked.top(), 20);
    EXPECT_LT(inked.left(), 45);
    EXPECT_GT(inked.height(), 30); // 42 points are 56 pixels
}

// A picture of a high-density screen: points are its pixels, and every size
// chosen in program pixels is drawn that many times larger.
TEST(ShapeEngineTools, SizesFollowThePicturesPixelRatio)
{
    struct Case {
        qreal ratio;
        int pen8, pen0, eraser, doodleBelow;
    };
    // Sizes are multiplied by the ratio and rounded: at 1.5 the width 8 gives 12 and the eraser 24
    // gives 36. The width text 0 is first raised to 1, and 1.5 then becomes 2.
    const Case cases[] = {{1.0, 8, 1, 24, 2}, {2.0, 16, 2, 48, 4}, {1.5, 12, 2, 36, 3}};
    for (const Case &c : cases) {
        QImage picture = page(300, 200, kBlue);
        picture.setDevicePixelRatio(c.ratio);
        Engine e(picture);
        EXPECT_EQ(e.engine.pixelRatio(), c.ratio);
        EXPECT_EQ(e.image().devicePixelRatio(), 1.0) << "painters draw in the picture's pixels";
        e.drag(ShapeTool::Line, {10, 40}, {{290, 40}});
        EXPECT_EQ(countInColumn(e.image(), 150, kRed), c.pen8) << "width 8 at " << c.ratio;
        e.settings.penWidthText = "0";
        e.drag(ShapeTool::Line, {10, 80}, {{290, 80}});
        // The first line still crosses column 150 in the same red, so the count is the sum of both
        // widths.
        EXPECT_EQ(countInColumn(e.image(), 150, kRed), c.pen8 + c.pen0) << "width 0 at " << c.ratio;

        e.engine.press(ShapeTool::Eraser, {150, 150});
        e.engine.move(ShapeTool::Eraser, {150, 150});
        e.engine.release(ShapeTool::Eraser, {150, 150});
        EXPECT_EQ(countInColumn(e.image(), 150, kWhite), c.eraser) << "eraser at " << c.ratio;
        // This pixel and the next one check the eraser's left edge: at ratio 2 the square starts
        // at 150 - 24 = 126, and 125 is still blue.
        EXPECT_EQ(e.pixel(150 - c.eraser / 2, 150), kWhite);
        EXPECT_EQ(e.pixel(150 - c.eraser / 2 - 1, 150), kBlue);

        DoodleSettings doodle;
        doodle.width = 1;
        ShapeEngine pen(&doodle);
        pen.setImage(picture);
        pen.open();
        pen.press(ShapeTool::Doodle, {20, 100});
        pen.move(ShapeTool::Doodle, {40, 100});
        pen.move(ShapeTool::Doodle, {280, 100});
        pen.release(ShapeTool::Doodle, {280, 100});
        // The rows of column 200 that the doodle inked. It starts from picture, without the lines
        // drawn in e, so just the doodle's own red is found.
        const QList<int> rows = [&] {
            QList<int> found;
            for (int y = 0; y < pen.image().height(); ++y)
                if (pen.image().pixel(200, y) == kRed)
                    found.append(y);
            return found;
        }();
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.size(), c.pen0) << "doodle width 1 at " << c.ratio;
        // The stroke runs 2 program pixels below the mouse, so at ratio 2 it is centred near 104.
        // The tolerance of 1 is there because a stroke of even width has its middle between two
        // rows.
        EXPECT_LE(qAbs((rows.first() + rows.last()) / 2.0 - (100 + c.doodleBelow)), 1.0) << "doodle at " << c.ratio;
    }

    // Text of 42 points is as many times taller as the ratio.
    const auto inkHeight = [](qreal ratio) {
        QImage picture = page(800, 300, kBlue);
        picture.setDevicePixelRatio(ratio);
        Engine e(picture);
        e.engine.drawText(QStringLiteral("Hg 中"), {10, 10}, kOverlayTextPoints);
        // Finds the first and last row holding any pixel that is not the page's blue, blended
        // edges included. If nothing was drawn both stay -1 and the height is 1, which the check
        // against 30 catches.
        int top = -1, bottom = -1;
        for (int y = 0; y < e.image().height(); ++y)
            for (int x = 0; x < e.image().width(); ++x)
                if (e.pixel(x, y) != kBlue) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
        return bottom - top + 1;
    };
    const int plain = inkHeight(1.0);
    EXPECT_GT(plain, 30);
    // Glyph outlines are fitted to whole pixels, so the double size matches within a few pixels,
    // not exactly.
    EXPECT_NEAR(inkHeight(2.0), 2 * plain, 4);
}

TEST(ShapeEngineTools, DiscardedOrEmptyTextDrawsNothing)
{
    Engine e(page(200, 100));
    ShapeTextBox box;
    box.place({10, 10});
    box.discard();
    EXPECT_FALSE(box.shown());
    QRegion changed;
    // After the discard the box counts as hidden, so this click places it anew and the text "x"
    // passed with it is not drawn.
    EXPECT_EQ(box.click({50, 50}, "x", e.engine, kBoardTextPoints, &changed), ShapeTextBox::ClickResult::Placed);
    EXPECT_EQ(box.topLeft(), QPoint(50, 50));
    EXPECT_TRUE(box.commit(QString(), e.engine, kBoardTextPoints).isEmpty());
    EXPECT_EQ(e.image(), page(200, 100));
}

TEST(ShapeEngineFill, FillsOnlyInsideAClosedRectangle)
{
    Engine e(page(200, 150));
    e.settings.penWidthText = "3";
    e.settings.penColor = QColor(kBlue);
    e.drag(ShapeTool::Rectangle, {40, 40}, {{160, 110}});
    e.settings.penColor = QColor(kGreen);
    // The fill takes the current pen colour, which is why it is changed after the blue border is
    // drawn.
    e.engine.floodFill({100, 75});
    EXPECT_EQ(e.pixel(100, 75), kGreen);
    // Near the corner, just inside the 3 pixel border, so the fill has to spread through the whole
    // inside and not merely around its start.
    EXPECT_EQ(e.pixel(44, 44), kGreen);
    EXPECT_EQ(e.pixel(40, 75), kBlue);
    EXPECT_EQ(e.pixel(10, 10), kWhite);
    EXPECT_EQ(e.pixel(199, 149), kWhite);
    EXPECT_FALSE(e.engine.state().penDown);

    // The open page around it: every white pixel, none inside.
    e.settings.penColor = QColor(kRed);
    e.engine.floodFill({5, 5});
    EXPECT_EQ(e.pixel(199, 149), kRed);
    EXPECT_EQ(e.pixel(100, 75), kGreen);
    EXPECT_EQ(e.pixel(40, 75), kBlue);
}

TEST(DoodlePen, SetBeforeTheFirstSegmentAndUnknownTextIsRed)
{
    // Colour names work in either letter case. Numbers, decimal or after a $, hold blue in the
    // high byte and red in the low one: 16711680 is 0xFF0000 and means blue. Unknown or empty text
    // gives red.
    const std::pair<const char *, QRgb> cases[] = {
        {"clBlue", kBlue},    {"CLBLUE", kBlue}, {"$0000A000", qRgb(0, 160, 0)}, {"16711680", kBlue}, {"clRed", kRed},
        {"purple-ish", kRed}, {"", kRed}};
    for (const auto &[text, expected] : cases) {
        DoodleSettings doodle;
        doodle.setColorName(QString::fromUtf8(text));
        doodle.width = 6;
        ShapeEngine engine(&doodle);
        engine.setImage(page(100, 60));
        engine.open();
        // The stroke begins at the press point, then runs 2 pixels below
        // the mouse; the very first segment already has the doodle pen.
        engine.press(ShapeTool::Doodle, {10, 20});
        // The mouse is at 18 and the stroke is drawn 2 below it, at 20, so the segment from the
        // press point is level and its width can be counted in one column.
        engine.move(ShapeTool::Doodle, {90, 18});
        engine.release(ShapeTool::Doodle, {90, 18});
        EXPECT_EQ(engine.image().pixel(50, 20), expected) << text;
        EXPECT_EQ(countInColumn(engine.image(), 50, expected), 6) << text;
        // A move with the button up only moves the drawing position.
        engine.move(ShapeTool::Doodle, {50, 50});
        EXPECT_EQ(engine.image().pixel(50, 52), kWhite) << text;
    }
}

// Restoring only what the previous and the new band cover must give exactly
// the picture that restoring the whole snapshot gives, after every move.
TEST(ShapeEngineRubberBand, DirtyAreaMatchesWholeRestoreOverRandomDrags)
{
    QRandomGenerator random(20261215);
    const QImage start = noise(320, 240, 11);
    FixedShapeSettings settings;
    ShapeEngine dirty(&settings);
    ShapeEngine whole(&settings);
    // This engine is the slow reference that restores the whole snapshot. Both read the same
    // settings object and get identical calls, so a difference can come only from the restoring.
    whole.setRubberBandRestore(ShapeEngine::RubberBandRestore::WholePicture);
    for (ShapeEngine *engine : {&dirty, &whole}) {
        engine->setImage(start);
        engine->open();
    }
    const ShapeTool tools[] = {ShapeTool::Line,    ShapeTool::Rectangle, ShapeTool::Ellipse,
                               ShapeTool::Polygon, ShapeTool::Pen,       ShapeTool::Eraser};
    auto randomPoint = [&] {
        // Some points fall outside the picture: shapes cut by its edges.
        return QPoint(random.bounded(-40, 360), random.bounded(-40, 280));
    };
    int moves = 0;
    for (int drag = 0; drag < 150; ++drag) {
        const ShapeTool tool = tools[random.bounded(static_cast<int>(std::size(tools)))];
        const int widths[] = {1, 2, 3, 8, 15, 40, 77};
        settings.penWidthText = QString::number(widths[random.bounded(7)]);
        settings.fillIndex = random.bounded(3) == 0 ? 1 : 0;
        settings.penColor = QColor::fromRgb(random.generate() | 0xFF000000u);
        settings.fillColor = QColor::fromRgb(random.generate() | 0xFF000000u);
        // In the other cases a polygon drag carries on from the last vertex of the polyline before
        // it, and both engines must keep that in step.
        if (tool == ShapeTool::Polygon && random.bounded(4) == 0) {
            dirty.startPolyline();
            whole.startPolyline();
        }
        const QPoint from = randomPoint();
        dirty.press(tool, from);
        whole.press(tool, from);
        const int steps = random.bounded(1, 25);
        QPoint at = from;
        for (int i = 0; i < steps; ++i) {
            // Mostly small moves, now and then a jump across the picture.
            at = random.bounded(5) == 0 ? randomPoint() : at + QPoint(random.bounded(-30, 31), random.bounded(-30, 31));
            // Now and then the palette's colour changes in the middle of a drag.
            if (random.bounded(8) == 0)
                settings.penColor = QColor::fromRgb(random.generate() | 0xFF000000u);
            const QRegion changed = dirty.move(tool, at);
            whole.move(tool, at);
            ++moves;
            // ASSERT stops at the first difference, as the engines draw on from their own pictures
            // and a wrong pixel could show up again in later moves.
            ASSERT_EQ(dirty.image(), whole.image())
                << "drag " << drag << " move " << i << " tool " << static_cast<int>(tool) << " width "
                << settings.penWidthText.toStdString();
            (void)changed;
        }
        dirty.release(tool, at);
        whole.release(tool, at);
        ASSERT_EQ(dirty.image(), whole.image()) << "release of drag " << drag;
    }
    // Each drag makes 1 to 24 moves; this guards against a change that leaves the loops comparing
    // almost nothing.
    EXPECT_GT(moves, 1000);
}

// The area a move reports as changed covers every pixel that changed, so a
// host repainting just that area shows the picture as it is.
TEST(ShapeEngineRubberBand, ReportedAreaCoversEveryChange)
{
    QRandomGenerator random(77);
    FixedShapeSettings settings;
    ShapeEngine engine(&settings);
    engine.setImage(noise(300, 200, 5));
    engine.open();
    for (int drag = 0; drag < 60; ++drag) {
        const ShapeTool tool = drag % 3 == 0   ? ShapeTool::Line
                               : drag % 3 == 1 ? ShapeTool::Ellipse
                                               : ShapeTool::Rectangle;
        settings.penWidthText = QString::number(random.bounded(1, 30));
        settings.fillIndex = random.bounded(2);
        settings.penColor = QColor::fromRgb(random.generate() | 0xFF000000u);
        engine.press(tool, QPoint(random.bounded(300), random.bounded(200)));
        for (int i = 0; i < 8; ++i) {
            // image() returns a reference to the picture the engine paints into, so the old state
            // needs a deep copy.
            const QImage before = engine.image().copy();
            const QRegion changed = engine.move(tool, QPoint(random.bounded(-20, 320), random.bounded(-20, 220)));
            const QImage &after = engine.image();
            for (int y = 0; y < after.height(); ++y)
                for (int x = 0; x < after.width(); ++x)
                    if (before.pixel(x, y) != after.pixel(x, y)) {
                        // Only missing coverage fails; a reported area larger than the change
                        // passes.
                        ASSERT_TRUE(changed.contains(QPoint(x, y))) << x << "," << y << " drag " << drag;
                    }
        }
        engine.release(tool, {0, 0});
    }
}

TEST(ShapeEngineRubberBand, OpenTakesAFreshSnapshotAndReleaseFreesIt)
{
    Engine e(page(100, 80));
    EXPECT_EQ(e.engine.state().screenRect, QRect(0, 0, 100, 80));
    e.engine.press(ShapeTool::Line, {10, 10});
    // By now a snapshot as large as the page exists, from which the band can restore.
    EXPECT_EQ(e.engine.rubberBand().snapshot().size(), QSize(100, 80));
    EXPECT_TRUE(e.engine.state().penDown);
    EXPECT_EQ(e.engine.state().origin, QPoint(10, 10));
    e.engine.release(ShapeTool::Line, {10, 10});
    // A separate overload without a tool or a point. The snapshot is checked to be gone only after
    // both calls.
    e.engine.release();
    EXPECT_TRUE(e.engine.rubberBand().snapshot().isNull());
}

// The annotation overlay on a real desktop, opened as the doodle pointer
// from the toolbar: it freezes the screen, draws, and gives the screen back.
#include "desktop_session.h"
#include "palette_map.h"
#include "shell/window_roles.h"

#include <QImage>
#include <QPainter>
#include <QRasterWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

using namespace desktop;

namespace {

const QPoint kPointerButton = toolbar::kPointer;

// A window of this test process, standing for the projected slides: one
// colour, which the test changes while the screen is frozen.
class Slide : public QRasterWindow {
public:
    Slide(const QRect &geometry, QColor color) : color_(color)
    {
        setFlags(Qt::Window | Qt::FramelessWindowHint);
        setGeometry(geometry);
        show();
    }
    void setColor(QColor color)
    {
        color_ = color;
        update();
    }
    // The colour it last painted itself in.
    QColor painted() const { return painted_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(QRect(QPoint(), size()), color_);
        painted_ = color_;
    }

private:
    QColor color_;
    QColor painted_;
};

// Rows of column x, between y0 and y1, whose pixel is `colour`.
QList<int> rowsOf(const QImage &screen, int x, int y0, int y1, QRgb color)
{
    QList<int> rows;
    for (int y = y0; y <= y1; ++y)
        if (colorsMatch(screen.pixel(x, y), color, 2))
            rows.append(y);
    return rows;
}

bool overlayUp()
{
    return isVisible(windowRole::kAnnotationOverlay) && !isVisible(windowRole::kToolbar);
}

// The overlay has taken over the screen: it covers it and holds the keyboard
// (Esc, the drawing keys). A press before that may fall on the slides.
bool overlayTookOver()
{
    return overlayUp() &&
           visibleWindows(windowRole::kAnnotationOverlay).value(0) == QRect(QPoint(0, 0), screenSize()) &&
           hasFocus(windowRole::kAnnotationOverlay);
}

bool backToToolbar()
{
    return !isVisible(windowRole::kAnnotationOverlay) && isVisible(windowRole::kToolbar) &&
           !isVisible(windowRole::kPointer);
}

} // namespace

TEST(OverlayOnDesktop, DoodleFreezesTheScreenDrawsRedAndEscGivesItBack)
{
    const QRgb blue = qRgb(40, 70, 200);
    const QRgb yellow = qRgb(250, 220, 0);
    const QRgb magenta = qRgb(200, 0, 200);
    const QRgb red = qRgb(255, 0, 0);
    // The slide fills the left of the screen; another window lies under the
    // toolbar, so the picture shows what the toolbar covered.
    Slide slide(QRect(0, 0, 1200, 1080), QColor(blue));
    Slide underToolbar(QRect(1500, 700, 420, 380), QColor(magenta));

    PodiumRun podium; // no jbset.ini: the doodle kind with its defaults
    ASSERT_TRUE(podium.start());
    ASSERT_TRUE(waitUntil([&] {
        return colorsMatch(pixelAt({600, 300}), blue, 6) && colorsMatch(pixelAt({1600, 750}), magenta, 6);
    }));

    clickToolbarButton(kPointerButton);
    ASSERT_TRUE(waitUntil(overlayUp));
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kPointer); }));
    const auto overlay = [] { return visibleWindows(windowRole::kAnnotationOverlay).value(0); };
    waitUntil([&] { return overlay() == QRect(0, 0, 1920, 1080); });
    ASSERT_FALSE(overlay().isNull());
    EXPECT_EQ(overlay(), QRect(0, 0, 1920, 1080));

    // Frozen: the slide turns yellow underneath, the screen stays blue.
    slide.setColor(QColor(yellow));
    ASSERT_TRUE(waitUntil([&] { return slide.painted() == QColor(yellow); }));
    pause(300); // for a change that must not show
    QImage screen = grabScreen();
    EXPECT_TRUE(colorsMatch(screen.pixel(600, 300), blue, 6));
    EXPECT_TRUE(colorsMatch(screen.pixel(100, 1000), blue, 6));
    // The toolbar was out of the way when the picture was taken.
    for (const QPoint p : {toolbar::at(40, 40), toolbar::kPointer})
        EXPECT_TRUE(colorsMatch(screen.pixel(p), magenta, 6)) << p.x() << "," << p.y();
    saveScreenshot(QStringLiteral("overlay-doodle-frozen"));

    // A drag draws a red stroke 8 pixels wide, 2 pixels below the mouse.
    drag({300, 500}, {900, 500}, 12);
    waitUntil([&] {
        const QImage shown = grabScreen();
        for (const int x : {450, 600, 750})
            if (rowsOf(shown, x, 480, 520, red).size() != 8)
                return false;
        return true;
    });
    screen = grabScreen();
    saveScreenshot(QStringLiteral("overlay-doodle-stroke"));
    for (const int x : {450, 600, 750}) {
        const QList<int> rows = rowsOf(screen, x, 480, 520, red);
        EXPECT_EQ(rows.size(), 8) << "column " << x;
        if (!rows.isEmpty()) {
            EXPECT_EQ(rows.first(), 498) << "column " << x;
            EXPECT_EQ(rows.last(), 505) << "column " << x;
        }
    }
    // Nothing else changed: above and below the stroke the slide is still
    // the frozen blue.
    EXPECT_TRUE(colorsMatch(screen.pixel(600, 480), blue, 6));
    EXPECT_TRUE(colorsMatch(screen.pixel(600, 520), blue, 6));
    // The pointer picture follows the mouse while the screen is frozen.
    const auto pointer = [] { return visibleWindows(windowRole::kPointer).value(0); };
    waitUntil([&] { return pointer().topLeft() == QPoint(900, 500); });
    ASSERT_FALSE(pointer().isNull());
    EXPECT_EQ(pointer().topLeft(), QPoint(900, 500));
    screen = grabScreen();
    // ... and floats above the frozen picture.
    int pointerPixels = 0;
    for (int y = 500; y < 1080; ++y)
        for (int x = 900; x < 1035; ++x)
            pointerPixels +=
                !colorsMatch(screen.pixel(x, y), blue, 6) && !colorsMatch(screen.pixel(x, y), qRgb(128, 128, 128), 6);
    EXPECT_GT(pointerPixels, 2000);

    key(QStringLiteral("Escape"));
    ASSERT_TRUE(waitUntil(backToToolbar));
    waitUntil([&] { return colorsMatch(pixelAt({600, 300}), yellow, 6); });
    screen = grabScreen();
    saveScreenshot(QStringLiteral("overlay-doodle-closed"));
    // The live screen again: the yellow slide, no stroke.
    EXPECT_TRUE(colorsMatch(screen.pixel(600, 300), yellow, 6));
    EXPECT_TRUE(rowsOf(screen, 600, 480, 520, red).isEmpty());
}

TEST(OverlayOnDesktop, ADoodleStrokeKeepsEveryMoveThatQueuedUpWhilePodiumWasBusy)
{
    const QRgb blue = qRgb(40, 70, 200);
    const QRgb red = qRgb(255, 0, 0);
    Slide slide(QRect(0, 0, 1500, 1080), QColor(blue));
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    ASSERT_TRUE(waitUntil([&] { return colorsMatch(pixelAt({600, 300}), blue, 6); }));
    clickToolbarButton(kPointerButton);
    ASSERT_TRUE(waitUntil(overlayUp));
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kPointer); }));
    ASSERT_TRUE(waitUntil(overlayTookOver));

    // The corners of a zigzag, each one move of the mouse. Podium is held
    // still while the mouse makes them, so they all wait in its queue at
    // once, as when it is busy; a stroke that keeps only the newest of them
    // runs straight past the corners.
    // The stroke keeps every move only once Podium has taken the press, so
    // the press is followed by a step that shows when it has.
    mouseMove({200, 300});
    mouseDown();
    mouseMove({201, 300});
    ASSERT_TRUE(waitUntil([&] { return colorsMatch(pixelAt({200, 302}), red, 6); })) << "the stroke has begun";
    QList<QPoint> corners;
    QStringList moves;
    for (int i = 1; i <= 16; ++i) {
        corners.append({200 + i * 60, i % 2 ? 600 : 300});
        moves << QStringLiteral("mousemove") << QString::number(corners.last().x())
              << QString::number(corners.last().y());
    }
    ASSERT_EQ(::kill(static_cast<pid_t>(podium.processId()), SIGSTOP), 0);
    run(QStringLiteral("xdotool"), moves);
    ::kill(static_cast<pid_t>(podium.processId()), SIGCONT);
    const auto onCorner = [&](const QImage &shown, const QPoint &corner) {
        return colorsMatch(shown.pixel(corner + QPoint(0, 2)), red, 6);
    };
    const auto allCorners = [&] {
        const QImage shown = grabScreen();
        return std::all_of(corners.begin(), corners.end(), [&](const QPoint &c) { return onCorner(shown, c); });
    };
    // The queued moves are drawn while the button is still held.
    waitUntil(allCorners);
    mouseUp();
    waitUntil(allCorners);
    const QImage screen = grabScreen();
    saveScreenshot(QStringLiteral("overlay-doodle-busy-zigzag"));
    // The stroke runs 2 pixels below the mouse, 8 pixels wide.
    for (const QPoint &corner : corners)
        EXPECT_TRUE(onCorner(screen, corner)) << corner.x() << "," << corner.y();
    key(QStringLiteral("Escape"));
    ASSERT_TRUE(waitUntil(backToToolbar));
}

TEST(OverlayOnDesktop, PlainRightClickClosesButCtrlRightDraws)
{
    const QRgb green = qRgb(30, 150, 60);
    const QRgb blue = qRgb(0, 0, 255);
    Slide slide(QRect(0, 0, 1400, 1080), QColor(green));
    PodiumRun podium;
    // A blue pen 5 pixels wide in the settings file.
    podium.writeDataFile(QStringLiteral("jbset.ini"), "[tuya]\r\nbs=clBlue\r\nbc=5\r\n");
    ASSERT_TRUE(podium.start());
    ASSERT_TRUE(waitUntil([&] { return colorsMatch(pixelAt({600, 300}), green, 6); }));

    clickToolbarButton(kPointerButton);
    ASSERT_TRUE(waitUntil(overlayUp));
    ASSERT_TRUE(waitUntil(overlayTookOver));

    // Ctrl with the right button starts a stroke like a left press.
    mouseMove({200, 300});
    keyDown(QStringLiteral("ctrl"));
    mouseDown(3);
    for (int i = 1; i <= 10; ++i)
        mouseMove({200 + 50 * i, 300});
    mouseUp(3);
    keyUp(QStringLiteral("ctrl"));
    waitUntil([&] { return rowsOf(grabScreen(), 500, 290, 312, blue).size() == 5; });
    EXPECT_TRUE(overlayUp());
    const QImage screen = grabScreen();
    saveScreenshot(QStringLiteral("overlay-ctrl-right-stroke"));
    // The first segment already has the settings' pen: from the press point
    // at (200,300) to (250,302).
    const qsizetype firstSegment = rowsOf(screen, 225, 290, 312, blue).size();
    EXPECT_GE(firstSegment, 5);
    EXPECT_LE(firstSegment, 6);
    EXPECT_EQ(rowsOf(screen, 500, 290, 312, blue).size(), 5);

    click({800, 700}, 3);
    ASSERT_TRUE(waitUntil(backToToolbar));
}

namespace {
using palette::kRectangleTool;
using palette::kTextTool;

int countNear(const QImage &screen, const QRect &area, QRgb color)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += colorsMatch(screen.pixel(x, y), color, 2);
    return n;
}

} // namespace

TEST(OverlayOnDesktop, PaletteModeDrawsWithItsToolsAndEscKeepsThePalette)
{
    const QRgb paper = qRgb(235, 235, 225);
    const QRgb red = qRgb(255, 0, 0);
    Slide slide(QRect(0, 0, 1400, 1080), QColor(paper));
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    ASSERT_TRUE(waitUntil([&] { return colorsMatch(pixelAt({600, 300}), paper, 6); }));

    ASSERT_FALSE(openPalette().isNull());
    click(paletteWindow().topLeft() + kRectangleTool);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kAnnotationOverlay); }));
    // The palette was hidden for the picture and floats above the overlay.
    EXPECT_TRUE(waitUntil([] { return overlayTookOverWith(palette::kRectangleButton); }));
    EXPECT_TRUE(waitUntil([] { return !paletteWindow().isNull(); }));

    // A rectangle dragged over a long detour: one final outline, red and 8
    // pixels wide (the palette's first settings), no trail.
    mouseMove({200, 200});
    mouseDown(1);
    for (const QPoint p : {QPoint(500, 400), QPoint(900, 800), QPoint(1100, 300), QPoint(700, 600), QPoint(600, 500)})
        mouseMove(p);
    mouseUp(1);
    waitUntil([&] {
        const QImage shown = grabScreen();
        return rowsOf(shown, 400, 180, 220, red).size() == 8 && rowsOf(shown, 400, 480, 520, red).size() == 8;
    });
    QImage screen = grabScreen();
    saveScreenshot(QStringLiteral("overlay-palette-rectangle"));
    EXPECT_EQ(rowsOf(screen, 400, 180, 220, red).size(), 8);
    EXPECT_EQ(rowsOf(screen, 400, 480, 520, red).size(), 8);
    EXPECT_TRUE(colorsMatch(screen.pixel(400, 350), paper, 6));
    EXPECT_EQ(countNear(screen, QRect(620, 230, 700, 800), red), 0) << "trail of an earlier band";

    // Text: a click places a real edit box, Esc in it neither types nor
    // closes, Enter draws the text bold in the pen colour.
    click(paletteWindow().topLeft() + kTextTool);
    ASSERT_TRUE(waitUntil([] { return overlayTookOverWith(palette::kTextButton); }));
    click({300, 700});
    // The box is white, 345 pixels wide from the click.
    ASSERT_TRUE(waitUntil([] { return countNear(grabScreen(), QRect(560, 710, 60, 40), qRgb(255, 255, 255)) > 2200; }))
        << "the text box is placed";
    run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("Hello")});
    // Typed in the box, in the pen colour.
    ASSERT_TRUE(waitUntil([] { return countNear(grabScreen(), QRect(295, 695, 250, 80), qRgb(255, 0, 0)) > 150; }))
        << "the box shows what was typed";
    key(QStringLiteral("Escape"));
    pause(200); // for a close that must not come
    EXPECT_TRUE(isVisible(windowRole::kAnnotationOverlay));
    saveScreenshot(QStringLiteral("overlay-palette-text-box"));
    key(QStringLiteral("Return"));
    waitUntil([&] {
        const QImage shown = grabScreen();
        return countNear(shown, QRect(295, 695, 250, 80), red) > 300 &&
               countNear(shown, QRect(300, 790, 300, 40), qRgb(255, 255, 255)) == 0;
    });
    screen = grabScreen();
    saveScreenshot(QStringLiteral("overlay-palette-text"));
    EXPECT_GT(countNear(screen, QRect(295, 695, 250, 80), red), 300);
    // The box is gone: nothing but paper and text around it.
    EXPECT_EQ(countNear(screen, QRect(300, 790, 300, 40), qRgb(255, 255, 255)), 0);

    key(QStringLiteral("Escape"));
    ASSERT_TRUE(waitUntil([] { return !isVisible(windowRole::kAnnotationOverlay); }));
    pause(200); // the palette must stay and the toolbar stay away
    EXPECT_FALSE(paletteWindow().isNull());
    EXPECT_FALSE(isVisible(windowRole::kToolbar));
    // The overlay is unmapped; the compositor shows what lay below it a
    // moment later.
    waitUntil([] { return countNear(grabScreen(), QRect(0, 0, 1400, 1080), qRgb(255, 0, 0)) == 0; });
    screen = grabScreen();
    EXPECT_EQ(countNear(screen, QRect(0, 0, 1400, 1080), red), 0) << "the drawing went with the overlay";
}

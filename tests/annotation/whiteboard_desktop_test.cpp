// The whiteboard and the magnifier on a real desktop: the toolbar's
// whiteboard button, drawing and docking over live windows, and the
// palette's magnifier with its way back to the palette.
#include "desktop_session.h"
#include "palette_map.h"
#include "shell/window_roles.h"

#include <QPainter>
#include <QRasterWindow>

#include <gtest/gtest.h>

using namespace desktop;

namespace {

// A window of this test process standing for the projected slides: one
// colour, or vertical stripes 8 pixels wide.
class Slide : public QRasterWindow {
public:
    explicit Slide(QColor color, bool stripes = false) : color_(color), stripes_(stripes)
    {
        setFlags(Qt::Window | Qt::FramelessWindowHint);
        setGeometry(QRect(QPoint(0, 0), screenSize()));
        show();
    }
    void setColor(QColor color)
    {
        color_ = color;
        update();
    }
    static QRgb stripeAt(int x) { return (x / 8) % 2 ? qRgb(250, 220, 0) : qRgb(40, 70, 200); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (!stripes_) {
            painter.fillRect(QRect(QPoint(), size()), color_);
            return;
        }
        for (int x = 0; x < width(); x += 8)
            painter.fillRect(QRect(x, 0, 8, height()), QColor(stripeAt(x)));
    }

private:
    QColor color_;
    bool stripes_;
};

QRect windowOf(const QString &title)
{
    const QList<QRect> windows = visibleWindows(title);
    return windows.isEmpty() ? QRect() : windows.first();
}

// Tool bar buttons of the whiteboard, from the bottom-left corner of its
// client area: the bar is the bottom 30 pixels, its tool bar at 5, 2, the
// buttons 26 x 25 with a 19-pixel gap after the third.
QPoint boardButton(const QRect &board, int slot)
{
    const int left = 5 + slot * 26 + (slot >= 3 ? 19 : 0) + 13;
    return QPoint(board.left() + left, board.bottom() + 1 - 30 + 2 + 12);
}

// The window with the frame the window manager put around it, once it has
// framed it; a null rectangle before.
QRect framedWindowOf(const QString &title)
{
    const QString id = visibleWindowIds(title).value(0);
    if (id.isEmpty())
        return {};
    const QString extents =
        run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")})
            .section(u'=', 1);
    const QStringList sides = extents.split(u',', Qt::SkipEmptyParts);
    if (sides.size() != 4)
        return {};
    return windowOf(title).adjusted(-sides[0].trimmed().toInt(), -sides[2].trimmed().toInt(),
                                    sides[1].trimmed().toInt(), sides[3].trimmed().toInt());
}

using palette::kMagnifierTool;
const QPoint kPaletteClose = palette::kCloseButton;

} // namespace

TEST(WhiteboardOnDesktop, DrawsDocksToTheBottomHalfOverTheLiveScreenAndBack)
{
    const QRgb green = qRgb(40, 160, 60);
    const QRgb blue = qRgb(40, 70, 200);
    const QRgb red = qRgb(255, 0, 0);
    Slide slide{QColor(green)};
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    ASSERT_TRUE(waitUntil([] { return colorsMatch(pixelAt({600, 300}), qRgb(40, 160, 60), 6); }));

    clickToolbarButton(toolbar::kWhiteboard);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kWhiteboard); }));
    waitUntil([] {
        return windowOf(windowRole::kWhiteboard) == QRect(QPoint(0, 0), screenSize()) &&
               colorsMatch(pixelAt({600, 300}), qRgb(255, 255, 255), 6);
    });
    QRect board = windowOf(windowRole::kWhiteboard);
    EXPECT_EQ(board, QRect(QPoint(0, 0), screenSize())) << "full screen";
    EXPECT_TRUE(colorsMatch(pixelAt({600, 300}), qRgb(255, 255, 255), 6)) << "a white page";
    EXPECT_TRUE(isVisible(windowRole::kToolbar)) << "the toolbar stays";

    // Two pen strokes: one near the top of the page, one low on it.
    drag({300, 100}, {800, 100});
    drag({300, 800}, {800, 800});
    waitUntil([&] { return colorsMatch(pixelAt({550, 100}), red, 6) && colorsMatch(pixelAt({550, 800}), red, 6); });
    saveScreenshot(QStringLiteral("whiteboard-full"));
    EXPECT_TRUE(colorsMatch(pixelAt({550, 100}), red, 6));
    EXPECT_TRUE(colorsMatch(pixelAt({550, 800}), red, 6));

    click(boardButton(board, 2)); // dock to the bottom half
    const bool docked = waitUntil([] { return windowOf(windowRole::kWhiteboard).top() > 400; });
    if (!docked)
        saveScreenshot(QStringLiteral("whiteboard-dock-not-taken"));
    const QRect undocked = windowOf(windowRole::kWhiteboard);
    ASSERT_TRUE(docked) << "the board stands at " << undocked.x() << "," << undocked.y() << " " << undocked.width()
                        << "x" << undocked.height();
    // Docked means the frame, caption included, fills the bottom half; until
    // the window manager has framed the window, its place is not final.
    const QRect bottomHalf(0, screenSize().height() / 2, screenSize().width(), screenSize().height() / 2);
    waitUntil([&] { return framedWindowOf(windowRole::kWhiteboard) == bottomHalf; });
    board = windowOf(windowRole::kWhiteboard);
    // The client area; only the frame's thin border lies below it.
    EXPECT_LE(board.bottom(), screenSize().height() - 1) << "the whole window on the screen";
    EXPECT_GE(board.bottom(), screenSize().height() - 1 - 8) << "against the bottom edge";
    EXPECT_NEAR(board.height(), screenSize().height() / 2, 40) << "half the screen, caption included";
    // Above it the live screen: a change there shows at once.
    slide.setColor(QColor(blue));
    EXPECT_TRUE(waitUntil([] {
        return colorsMatch(pixelAt({600, 300}), qRgb(40, 70, 200), 6);
    })) << "the live screen above";
    saveScreenshot(QStringLiteral("whiteboard-docked-bottom"));
    // The page's top part shows in the docked board, with its stroke.
    waitUntil([&] { return colorsMatch(pixelAt({550, board.top() + 100}), red, 6); });
    EXPECT_TRUE(colorsMatch(pixelAt({550, board.top() + 100}), red, 6));
    EXPECT_TRUE(colorsMatch(pixelAt({550, board.top() + 150}), qRgb(255, 255, 255), 6));

    click(boardButton(board, 0)); // full screen again
    ASSERT_TRUE(waitUntil([] { return windowOf(windowRole::kWhiteboard).top() == 0; }));
    EXPECT_TRUE(waitUntil([&] {
        return colorsMatch(pixelAt({550, 800}), red, 6);
    })) << "the page kept all of its drawing";

    // The toolbar's button hides it; the next press shows the same page.
    clickToolbarButton(toolbar::kWhiteboard);
    ASSERT_TRUE(waitUntil([] { return !isVisible(windowRole::kWhiteboard); }));
    clickToolbarButton(toolbar::kWhiteboard);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kWhiteboard); }));
    EXPECT_TRUE(waitUntil([&] { return colorsMatch(pixelAt({550, 100}), red, 6); }));
    // Esc goes where the keyboard is: the board takes it a moment after it
    // is shown, and before that the key would reach the toolbar.
    EXPECT_TRUE(waitUntil([] { return hasFocus(windowRole::kWhiteboard); })) << "the board has the keyboard";
    key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntil([] { return !isVisible(windowRole::kWhiteboard); })) << "Esc closes";
}

TEST(WhiteboardOnDesktop, ClearingIsOneStepThatCtrlZAndTheBarsButtonsTakeBack)
{
    const QRgb red = qRgb(255, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    Slide slide{QColor(40, 160, 60)};
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    clickToolbarButton(toolbar::kWhiteboard);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kWhiteboard); }));
    waitUntil([] {
        return windowOf(windowRole::kWhiteboard) == QRect(QPoint(0, 0), screenSize()) &&
               colorsMatch(pixelAt({550, 400}), qRgb(255, 255, 255), 6);
    });
    const QRect board = windowOf(windowRole::kWhiteboard);
    drag({300, 400}, {800, 400});
    waitUntil([&] { return colorsMatch(pixelAt({550, 400}), red, 6); });
    ASSERT_TRUE(colorsMatch(pixelAt({550, 400}), red, 6));

    click({300, 600}, 3); // right click: the page is cleared
    ASSERT_TRUE(waitUntil([&] { return colorsMatch(pixelAt({550, 400}), white, 6); }));
    key(QStringLiteral("ctrl+z"));
    EXPECT_TRUE(waitUntil([&] { return colorsMatch(pixelAt({550, 400}), red, 6); })) << "the clear is taken back whole";
    key(QStringLiteral("ctrl+z"));
    EXPECT_TRUE(waitUntil([&] { return colorsMatch(pixelAt({550, 400}), white, 6); })) << "then the stroke";
    saveScreenshot(QStringLiteral("whiteboard-undone"));

    // The bar's redo and undo, right of "清    屏".
    const int barMiddle = board.bottom() + 1 - 30 + 3 + 12;
    click({board.left() + 744 + 24 + 12, barMiddle});
    EXPECT_TRUE(waitUntil([&] { return colorsMatch(pixelAt({550, 400}), red, 6); })) << "redo button";
    click({board.left() + 744 + 12, barMiddle});
    EXPECT_TRUE(waitUntil([&] { return colorsMatch(pixelAt({550, 400}), white, 6); })) << "undo button";
}

TEST(MagnifierOnDesktop, ShowsATwofoldViewAndReturnsToThePaletteAlsoAfterTheWhiteboard)
{
    Slide slide{QColor(), true};
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    ASSERT_TRUE(waitUntil([] { return colorsMatch(pixelAt({601, 300}), Slide::stripeAt(601), 6); }));

    const QRect palette = openPalette();
    ASSERT_FALSE(palette.isNull());
    click(palette.topLeft() + kMagnifierTool);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kMagnifier); }));
    EXPECT_FALSE(isVisible(windowRole::kDrawingPalette)) << "the palette is put away";
    const QPoint mouse(800, 500);
    mouseMove(mouse);
    ASSERT_TRUE(waitUntil([&] { return windowOf(windowRole::kMagnifier).topLeft() == QPoint(640, 375); }))
        << "centred on the mouse";
    // Window column wx shows screen column 720 + wx / 2: stripes 16 wide.
    int same = 0, total = 0;
    const auto twofold = [&] {
        const QImage screen = grabScreen();
        same = total = 0;
        for (int wx = 0; wx < 320; wx += 3)
            for (int wy : {20, 200}) {
                ++total;
                same += colorsMatch(screen.pixel(640 + wx, 375 + wy), Slide::stripeAt(720 + wx / 2), 6);
            }
        return same > total * 95 / 100;
    };
    waitUntil(twofold);
    saveScreenshot(QStringLiteral("magnifier"));
    twofold();
    EXPECT_GT(same, total * 95 / 100) << "a twofold view around the mouse";

    click(mouse);
    ASSERT_TRUE(waitUntil([] { return !isVisible(windowRole::kMagnifier); }));
    EXPECT_TRUE(waitUntil([] { return isVisible(windowRole::kDrawingPalette); })) << "the palette comes back";

    // The whiteboard used in between changes nothing: back to the palette.
    click(palette.topLeft() + kPaletteClose);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kToolbar); }));
    clickToolbarButton(toolbar::kWhiteboard);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kWhiteboard); }));
    // The board takes the keyboard a moment after it is shown; the toolbar
    // turns compact while the keyboard moves, and a click then misses it.
    ASSERT_TRUE(waitUntil([] { return hasFocus(windowRole::kWhiteboard); }));
    clickToolbarButton(toolbar::kWhiteboard);
    ASSERT_TRUE(waitUntil([] { return !isVisible(windowRole::kWhiteboard); }));
    // The keyboard stays with the toolbar that was clicked, not with the
    // board that went.
    ASSERT_TRUE(waitUntil([] { return hasFocus(windowRole::kToolbar); }));
    ASSERT_FALSE(openPalette().isNull());
    click(paletteWindow().topLeft() + kMagnifierTool);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kMagnifier); }));
    // The lens follows the mouse; a press lands on it only once it is there.
    mouseMove(mouse);
    ASSERT_TRUE(waitUntil([&] { return windowOf(windowRole::kMagnifier).topLeft() == QPoint(640, 375); }));
    click(mouse);
    ASSERT_TRUE(waitUntil([] { return !isVisible(windowRole::kMagnifier); }));
    EXPECT_TRUE(waitUntil([] { return isVisible(windowRole::kDrawingPalette); })) << "the palette comes back";
    EXPECT_FALSE(isVisible(windowRole::kToolbar));
}

// The toolbar on a real desktop: where it stands, what it shows, how it
// follows the mouse.
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <gtest/gtest.h>

using namespace desktop;

namespace {

// Share of the picture's opaque pixels that stand on the screen as drawn,
// above row `rowLimit` of the picture (a tooltip may cover what lies below
// the mouse).
double matchOnScreen(const QImage &picture, const QPoint &topLeft, int rowLimit = 100000)
{
    const QImage screen = grabScreen();
    int opaque = 0, same = 0;
    for (int y = 0; y < qMin(picture.height(), rowLimit); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAlpha(p) != 255)
                continue;
            ++opaque;
            const QRgb s = screen.pixel(topLeft.x() + x, topLeft.y() + y);
            if (qAbs(qRed(p) - qRed(s)) <= 3 && qAbs(qGreen(p) - qGreen(s)) <= 3 && qAbs(qBlue(p) - qBlue(s)) <= 3)
                ++same;
        }
    }
    return opaque ? double(same) / opaque : 0.0;
}

QRect toolbarGeometry()
{
    const QList<QRect> windows = visibleWindows(windowRole::kToolbar);
    return windows.isEmpty() ? QRect() : windows.first();
}

} // namespace

TEST(ToolbarOnDesktop, StandsAtTheLowerRightAndShowsItsPicture)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    EXPECT_EQ(toolbarGeometry().topLeft(), toolbar::kStart);
    // Compact while another program has the focus, full once Podium is
    // active: either way its picture stands at the same corner.
    const QRect g = toolbarGeometry();
    const QImage shown =
        g.width() == 80 ? toolbar::art(QStringLiteral("back0_Image")) : toolbar::art(QStringLiteral("back_Image"));
    EXPECT_GT(matchOnScreen(shown, toolbar::kStart), 0.98);
    saveScreenshot(QStringLiteral("toolbar-start"));
    // Every tool starts hidden: the toolbar is the only window on the screen.
    for (const char *name :
         {windowRole::kAnnotationOverlay, windowRole::kPointer, windowRole::kCountdown, windowRole::kDrawingPalette,
          windowRole::kSettingsDialog, windowRole::kMagnifier, windowRole::kSpotlight, windowRole::kExitConfirmation,
          windowRole::kBlankScreen, windowRole::kFeedback, windowRole::kRollCall, windowRole::kWhiteboard})
        EXPECT_FALSE(isVisible(QString::fromLatin1(name))) << name;
    // The reader's title is its caption.
    EXPECT_FALSE(isVisible(QStringLiteral("请输入要朗读的文本")));
}

TEST(ToolbarOnDesktop, HoveringAButtonShowsItsHoverPicture)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    // Over the pointer button (71, 67 inside the toolbar), which lies inside
    // the compact picture too: hover picture 1, full size, either way.
    mouseMove(toolbar::kPointer);
    EXPECT_TRUE(waitUntil(
        [] { return matchOnScreen(toolbar::art(QStringLiteral("back_Image1")), toolbar::kStart, 67 + 12) > 0.98; }));
    saveScreenshot(QStringLiteral("toolbar-hover-pointer"));
    // Leaving it for the name plate shows the full toolbar.
    mouseMove(toolbar::kPlate);
    EXPECT_TRUE(
        waitUntil([] { return matchOnScreen(toolbar::art(QStringLiteral("back_Image")), toolbar::kStart) > 0.98; }));
    // The hover pictures differ where the ring is.
    EXPECT_LT(matchOnScreen(toolbar::art(QStringLiteral("back_Image1")), toolbar::kStart), 0.98);
    // Another button, now that the full toolbar is up: the roll call's.
    mouseMove(toolbar::kRollCall);
    EXPECT_TRUE(waitUntil(
        [] { return matchOnScreen(toolbar::art(QStringLiteral("back_Image4")), toolbar::kStart, 99 + 12) > 0.98; }));
}

TEST(ToolbarOnDesktop, DraggingSnapsToTheLeftEdge)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    // Grab the name plate (no button there) and drop the toolbar so that
    // its left would be 15.
    drag(toolbar::kGrip, toolbar::kGrip + QPoint(15 - toolbar::kStart.x(), -300), 20);
    EXPECT_TRUE(waitUntil([] { return toolbarGeometry().topLeft() == QPoint(0, 500); }))
        << toolbarGeometry().x() << "," << toolbarGeometry().y();
    // Moving with only the right button held does not move it.
    const QPoint at = toolbarGeometry().topLeft();
    mouseMove(at + toolbar::offset(toolbar::kGrip));
    mouseDown(3);
    mouseMove(at + QPoint(400, 125));
    mouseUp(3);
    // It stays where it stood a moment later too.
    pause(200);
    EXPECT_EQ(toolbarGeometry().topLeft(), at);
}

TEST(ToolbarOnDesktop, ClicksOnTransparentCornersReachTheWindowBelow)
{
    ClickTarget below(QRect(1700, 750, 220, 330));
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    // The top-left corner of the toolbar's square is cut away in every form.
    click(toolbar::kCutCorner);
    EXPECT_TRUE(waitUntil([&] { return below.clicks().contains(QPoint(76, 56)); }));
    // The toolbar's body itself takes the click: the window below gets the
    // next click on the corner, and none before it.
    const int before = int(below.clicks().size());
    click(toolbar::kPlate);
    click(toolbar::kCutCorner);
    EXPECT_TRUE(waitUntil([&] { return below.clicks().size() > before; }));
    EXPECT_EQ(below.clicks().mid(before), QList<QPoint>{QPoint(76, 56)});
}

TEST(ToolbarOnDesktop, StaysOnTopAndCompactWhileAnotherProgramIsActive)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    // The teacher's slides open over the whole corner and take the focus.
    ClickTarget slides(QRect(1500, 600, 420, 480), QColor(0xee, 0xee, 0xcc));
    click(QPoint(1550, 650));
    EXPECT_TRUE(waitUntil([] { return toolbarGeometry().size() == QSize(80, 104); }))
        << "compact picture while another program is active";
    EXPECT_TRUE(waitUntil([] {
        return matchOnScreen(toolbar::art(QStringLiteral("back0_Image")), toolbar::kStart) > 0.98;
    })) << "the toolbar stays above the active program";
    saveScreenshot(QStringLiteral("toolbar-inactive"));

    // One press on the toolbar brings Podium back with the full picture.
    click(toolbar::kPlate);
    EXPECT_TRUE(
        waitUntil([] { return matchOnScreen(toolbar::art(QStringLiteral("back_Image")), toolbar::kStart) > 0.98; }));
}

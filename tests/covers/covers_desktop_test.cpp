// The spotlight and the blank screen on a real desktop, opened from the
// toolbar: what shows through, what takes the clicks, how they close.
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <gtest/gtest.h>

using namespace desktop;

namespace {

// The covers are flat colours over flat test windows; the compositor's
// blend at an edge is the only variation.
bool shows(const QPoint &p, const QColor &color)
{
    return screenShows(p, color, 8);
}

QRect toolbarGeometry()
{
    const QList<QRect> windows = visibleWindows(windowRole::kToolbar);
    return windows.isEmpty() ? QRect() : windows.first();
}

bool openSpotlight()
{
    if (!showFullToolbar())
        return false;
    click(toolbar::kSpotlight);
    // Open once it covers the screen and holds the keyboard (Esc, space).
    return waitUntil([] {
        return isVisible(windowRole::kSpotlight) && shows({900, 500}, Qt::black) && hasFocus(windowRole::kSpotlight);
    });
}

} // namespace

TEST(SpotlightOnDesktop, TheBandIsLiveAndTakesClicksTheCoverDoesNot)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    const QColor green(0x33, 0x99, 0x33), orange(0xee, 0x88, 0x22);
    ClickTarget slides(QRect(20, 10, 1200, 700), green);
    ASSERT_TRUE(waitUntil([&] { return shows({600, 300}, green); }));
    ASSERT_TRUE(openSpotlight());
    EXPECT_FALSE(isVisible(windowRole::kToolbar));
    // The horizontal band, 73 pixels along the top: the slides show through
    // it, the rest is black.
    EXPECT_TRUE(shows({600, 40}, green));
    EXPECT_TRUE(shows({600, 80}, Qt::black));
    EXPECT_TRUE(shows({600, 300}, Qt::black));
    saveScreenshot(QStringLiteral("spotlight-band"));

    // The band is live: a window that changes behind it shows the change.
    {
        ClickTarget changed(QRect(20, 10, 1200, 700), orange);
        EXPECT_TRUE(waitUntil([&] { return shows({600, 40}, orange); }));
        EXPECT_TRUE(shows({600, 300}, Qt::black));
    }
    ASSERT_TRUE(waitUntil([&] { return shows({600, 40}, green); }));

    // A click in the band reaches the slides and leaves the spotlight up
    // (the slides then have the keyboard, as the teacher clicked them).
    click({600, 40});
    EXPECT_TRUE(waitUntil([&] { return slides.clicks().size() == 1; }));
    // It is still up a moment later.
    pause(300);
    EXPECT_TRUE(isVisible(windowRole::kSpotlight));

    // The slides, active now, are stacked over nothing of Podium's (raised
    // by the window manager for the click, they are soon below again).
    EXPECT_TRUE(waitUntil([] { return shows({600, 300}, Qt::black); }));

    // The wheel makes the band thicker, 10 pixels a notch: after four the
    // slides take clicks 105 pixels down, the cover 118 down (a middle
    // click, which does nothing on the cover). The screen shows it too,
    // though the test desktop's compositor may lag one notch behind a
    // window's shape.
    mouseMove({600, 400});
    for (int i = 0; i < 4; ++i)
        click({600, 400}, 5);
    EXPECT_TRUE(waitUntil([&] { return shows({600, 95}, green); }));
    // The clicks go where the cover's shape at the X server sends them: they
    // come once all four notches are in it.
    const QString cover = visibleWindowIds(windowRole::kSpotlight).value(0);
    EXPECT_TRUE(waitUntil([&] {
        const QRegion shape = windowShape(cover);
        return shape.contains(QPoint(600, 118)) && !shape.contains(QPoint(600, 105));
    }));
    click({600, 118}, 2);
    click({600, 105}, 2);
    EXPECT_TRUE(waitUntil([&] { return slides.clicks().size() == 2; }));
    EXPECT_EQ(slides.clicks().value(1) - slides.clicks().value(0), QPoint(0, 105 - 40));
    EXPECT_TRUE(isVisible(windowRole::kSpotlight));
    // One notch back up.
    click({600, 400}, 4);

    // The wheel took the keyboard back from the slides: space switches to
    // the vertical band along the left edge.
    ASSERT_TRUE(waitUntil([] { return hasFocus(windowRole::kSpotlight); }));
    key(QStringLiteral("space"));
    EXPECT_TRUE(waitUntil([&] { return shows({60, 500}, green) && shows({600, 40}, Qt::black); }));
    saveScreenshot(QStringLiteral("spotlight-vertical"));

    // A left click on the cover uncovers the screen and closes.
    click({900, 500});
    EXPECT_TRUE(waitUntil([] { return !isVisible(windowRole::kSpotlight); }, 5000));
    EXPECT_EQ(slides.clicks().size(), 2);
    EXPECT_TRUE(waitUntil([] { return toolbarGeometry().topLeft() == toolbar::kStart; }));
}

TEST(SpotlightOnDesktop, EscapeAndAPlainRightClickClose)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    ASSERT_TRUE(openSpotlight());
    key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntil([] { return !isVisible(windowRole::kSpotlight); }));
    EXPECT_TRUE(waitUntil([] { return isVisible(windowRole::kToolbar); }));

    ASSERT_TRUE(openSpotlight());
    // With Ctrl held a right click does nothing.
    keyDown(QStringLiteral("ctrl"));
    click({900, 500}, 3);
    keyUp(QStringLiteral("ctrl"));
    // The cover is still up a moment later.
    pause(300);
    EXPECT_TRUE(isVisible(windowRole::kSpotlight));
    click({900, 500}, 3);
    EXPECT_TRUE(waitUntil([] { return !isVisible(windowRole::kSpotlight); }));
    EXPECT_TRUE(waitUntil([] { return isVisible(windowRole::kToolbar); }));
}

TEST(BlankScreenOnDesktop, HidesEverythingUntilAClick)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    // The toolbar dragged away from its start: it comes back where it was.
    drag(toolbar::kPlate, toolbar::kPlate + QPoint(-400, -200));
    const QPoint moved = toolbar::kStart + QPoint(-400, -200);
    ASSERT_TRUE(waitUntil([&] { return toolbarGeometry().topLeft() == moved; }));
    ClickTarget slides(QRect(100, 100, 900, 700), QColor(0x33, 0x99, 0x33));
    ASSERT_TRUE(waitUntil([] { return shows({500, 400}, QColor(0x33, 0x99, 0x33)); }));

    ASSERT_TRUE(showFullToolbar());
    click(moved + toolbar::offset(toolbar::kBlankScreen));
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kBlankScreen); }));
    const auto allBlack = [] {
        const QImage screen = grabScreen();
        for (int y = 0; y < screen.height(); y += 20)
            for (int x = 0; x < screen.width(); x += 20)
                if (!colorsMatch(screen.pixel(x, y), qRgb(0, 0, 0), 8))
                    return false;
        return true;
    };
    EXPECT_TRUE(waitUntil(allBlack));
    saveScreenshot(QStringLiteral("blank-screen"));

    // Keys do nothing, Escape included.
    key(QStringLiteral("Escape"));
    key(QStringLiteral("space"));
    // The blank screen is still up a moment later.
    pause(300);
    EXPECT_TRUE(isVisible(windowRole::kBlankScreen));
    EXPECT_TRUE(allBlack());

    // Any click ends it; the click does not reach the slides.
    click({500, 400}, 2);
    EXPECT_TRUE(waitUntil([] { return !isVisible(windowRole::kBlankScreen); }));
    EXPECT_TRUE(waitUntil([&] { return toolbarGeometry().topLeft() == moved; }));
    EXPECT_TRUE(slides.clicks().isEmpty());
    EXPECT_TRUE(waitUntil([] { return shows({500, 400}, QColor(0x33, 0x99, 0x33)); }));
}

// The countdown on a real desktop: the toolbar's button asks for the
// seconds, the panel counts them down at the upper right, then slides off
// the screen, rings and closes.
#include "desktop_session.h"
#include "toolbar_map.h"

#include <gtest/gtest.h>

using namespace desktop;

namespace {

const QPoint kCountdownButton = toolbar::kCountdown;

QRect panel()
{
    const QList<QRect> windows = visibleWindows(QStringLiteral("dj_Frm"));
    return windows.isEmpty() ? QRect() : windows.first();
}

// Yellow digits on the panel's display.
int yellowPixels(const QRect &area)
{
    const QImage screen = grabScreen();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = screen.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 80)
                ++count;
        }
    return count;
}

} // namespace

TEST(CountdownOnDesktop, CountsDownSlidesOffRingsAndCloses)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    click(kCountdownButton);
    ASSERT_TRUE(waitUntil([] { return isVisible(QStringLiteral("请输入倒计的秒数")); }));
    saveScreenshot(QStringLiteral("countdown-input"));
    key(QStringLiteral("ctrl+a"));
    key(QStringLiteral("2"));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([] { return panel().isValid(); }));
    EXPECT_EQ(panel(), QRect(1920 - 300, 50, 277, 130));
    // Two ticks: the digits show 1, then 0.
    EXPECT_TRUE(waitUntil([] { return yellowPixels(QRect(1620 + 95, 50 + 35, 170, 75)) > 200; }, 3000));
    saveScreenshot(QStringLiteral("countdown-panel"));

    // At zero the panel slides down, 3 pixels each 10 ms...
    ASSERT_TRUE(waitUntil([] { return panel().top() > 60; }, 4000));
    const int top = panel().top();
    pause(200);
    EXPECT_GT(panel().top(), top + 20);
    // ... leaves the screen, rings (silently here) and closes; the program
    // keeps answering meanwhile.
    EXPECT_TRUE(waitUntil([] { return !isVisible(QStringLiteral("dj_Frm")); }, 15000));
    EXPECT_TRUE(isVisible(QStringLiteral("Main_Frm")));
}

TEST(CountdownOnDesktop, ARightClickClosesThePanelAtOnce)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    click(kCountdownButton);
    ASSERT_TRUE(waitUntil([] { return isVisible(QStringLiteral("请输入倒计的秒数")); }));
    key(QStringLiteral("Escape")); // Cancel: 300 seconds
    ASSERT_TRUE(waitUntil([] { return panel().isValid(); }));
    click(panel().topLeft() + QPoint(30, 110), 3);
    EXPECT_TRUE(waitUntil([] { return !isVisible(QStringLiteral("dj_Frm")); }));
}

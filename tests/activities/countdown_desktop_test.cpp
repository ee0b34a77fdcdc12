// The countdown on a real desktop: the toolbar's button asks for the
// seconds, the panel counts them down at the upper right, then slides off
// the screen, rings and closes.
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <gtest/gtest.h>

using namespace desktop;

namespace {

const QPoint kCountdownButton = toolbar::kCountdown;

QRect panel()
{
    const QList<QRect> windows = visibleWindows(windowRole::kCountdown);
    return windows.isEmpty() ? QRect() : windows.first();
}

bool isDigitYellow(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 80;
}

// The one digit the panel's display shows, told apart by its shape whatever
// the face: a "1" is a stroke through the middle of its box, a "0" a ring
// around an empty middle. '?' for anything else (several digits, none).
char shownDigit(const QImage &wholeScreen, const QRect &area)
{
    const QImage screen = wholeScreen.copy(area);
    QRect box;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (isDigitYellow(screen.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    // A digit of 60 pixels is about 35 wide; "000" is three of them.
    if (box.height() < 30 || box.width() > 50)
        return '?';
    const QPoint middle = box.center();
    const auto yellowAt = [&](int x) { return isDigitYellow(screen.pixel(x, middle.y())); };
    if (yellowAt(middle.x()))
        return '1';
    bool left = false, right = false;
    for (int x = box.left(); x < middle.x(); ++x)
        left = left || yellowAt(x);
    for (int x = middle.x() + 1; x <= box.right(); ++x)
        right = right || yellowAt(x);
    return left && right ? '0' : '?';
}

// The digit on the panel's display as the screen shows it now. The panel
// may be sliding: the display is looked for between where the panel stood
// just before the screen was taken and just after.
char panelDigit()
{
    const QRect before = panel();
    const QImage screen = grabScreen();
    const QRect after = panel();
    if (!before.isValid() || !after.isValid())
        return '?';
    const QRect display(QPoint(before.left() + 95, before.top() + 35), QPoint(before.left() + 264, after.top() + 109));
    return shownDigit(screen, display & screen.rect());
}

} // namespace

TEST(CountdownOnDesktop, CountsDownSlidesOffRingsAndCloses)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    clickToolbarButton(kCountdownButton);
    ASSERT_TRUE(waitUntil([] { return isVisible(QStringLiteral("请输入倒计的秒数")); }));
    saveScreenshot(QStringLiteral("countdown-input"));
    key(QStringLiteral("ctrl+a"));
    key(QStringLiteral("2"));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([] { return panel().isValid(); }));
    EXPECT_EQ(panel(), QRect(1920 - 300, 50, 277, 130));
    // Two ticks: the digits show 1, then 0. The 0 comes with the start of
    // the slide, so the display is looked for where the panel is.
    QString seen;
    EXPECT_TRUE(waitUntil(
        [&] {
            const char digit = panelDigit();
            if (digit != '?' && !seen.endsWith(QLatin1Char(digit)))
                seen += QLatin1Char(digit);
            if (seen.endsWith(QLatin1String("10")))
                saveScreenshot(QStringLiteral("countdown-panel"));
            return seen.endsWith(QLatin1String("10"));
        },
        8000));
    EXPECT_EQ(seen, QStringLiteral("10"));

    // At zero the panel slides down and keeps sliding...
    ASSERT_TRUE(waitUntil([] { return panel().top() > 60; }, 4000));
    const int top = panel().top();
    EXPECT_TRUE(waitUntil([&] { return panel().top() > top + 20; }));
    // ... leaves the screen, rings (silently here) and closes; the program
    // keeps answering meanwhile.
    EXPECT_TRUE(waitUntil([] { return !isVisible(windowRole::kCountdown); }, 15000));
    EXPECT_TRUE(isVisible(windowRole::kToolbar));
}

TEST(CountdownOnDesktop, ARightClickClosesThePanelAtOnce)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    clickToolbarButton(kCountdownButton);
    ASSERT_TRUE(waitUntil([] { return isVisible(QStringLiteral("请输入倒计的秒数")); }));
    key(QStringLiteral("Escape")); // Cancel: 300 seconds
    ASSERT_TRUE(waitUntil([] { return panel().isValid(); }));
    click(panel().topLeft() + QPoint(30, 110), 3);
    EXPECT_TRUE(waitUntil([] { return !isVisible(windowRole::kCountdown); }));
}

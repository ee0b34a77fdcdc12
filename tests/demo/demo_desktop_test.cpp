// The demonstration program on a real desktop: one page per tool, turned by
// its buttons and the arrow keys, closed by Esc.
#include "desktop_session.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace desktop;

namespace {
const QString kTitle = QStringLiteral("Podium 功能演示");

QRect tourWindow()
{
    const QList<QRect> windows = visibleWindows(kTitle);
    return windows.isEmpty() ? QRect() : windows.first();
}

QImage grabWindow(const QRect &r)
{
    return grabScreen().copy(r);
}

// Clicks at `p`, then takes the mouse off the buttons so that no hover
// highlight differs between two looks at the same page.
void clickAndLeave(const QPoint &p, const QRect &window)
{
    click(p);
    mouseMove(window.topLeft() + QPoint(200, 300));
    pause(300);
}
} // namespace

TEST(Demonstration, TurnsPagesAndClosesWithEsc)
{
    QProcess demo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    demo.setProcessEnvironment(env);
    demo.start(qEnvironmentVariable("PODIUM_BIN_DIR") + QStringLiteral("/podium-demo"), {});
    ASSERT_TRUE(demo.waitForStarted());
    ASSERT_TRUE(waitUntil([] { return tourWindow().isValid(); }));
    pause(500);
    const QRect window = tourWindow();
    mouseMove(window.topLeft() + QPoint(200, 300));
    pause(300);
    // The window opens in the middle of the screen.
    EXPECT_LE(qAbs(window.center().x() - 960), 20);
    const QImage first = grabWindow(window);
    saveScreenshot(QStringLiteral("demo-first-page"));

    // The previous button does nothing on the first page; next turns it.
    clickAndLeave(window.topLeft() + QPoint(660 + 65, 552 + 21), window);
    EXPECT_EQ(grabWindow(window), first);
    clickAndLeave(window.topLeft() + QPoint(804 + 65, 552 + 21), window);
    EXPECT_TRUE(waitUntil([&] { return grabWindow(window) != first; }, 3000));
    const QImage second = grabWindow(window);
    saveScreenshot(QStringLiteral("demo-second-page"));
    // The arrow keys turn back and forth.
    key(QStringLiteral("Left"));
    EXPECT_TRUE(waitUntil([&] { return grabWindow(window) == first; }, 3000));
    key(QStringLiteral("Right"));
    EXPECT_TRUE(waitUntil([&] { return grabWindow(window) == second; }, 3000));
    // Past the last page there is no further page: fourteen presses later
    // the page is the last one and stays so.
    for (int i = 0; i < 14; ++i)
        key(QStringLiteral("Right"));
    // Let the last page and the disabled button settle before looking.
    pause(1000);
    const QImage last = grabWindow(window);
    key(QStringLiteral("Right"));
    pause(300);
    EXPECT_EQ(grabWindow(window), last);
    saveScreenshot(QStringLiteral("demo-last-page"));

    const qint64 pid = demo.processId();
    key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntil([] { return !tourWindow().isValid(); }, 5000)) << "Esc leaves the window up";
    // The program ends with its window (gone, or only waiting to be reaped).
    EXPECT_TRUE(waitUntil(
        [pid] {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
        },
        5000));
}

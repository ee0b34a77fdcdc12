// The cursor-replacement pointer on a real desktop: the toolbar's pointer
// button brings it up and takes it down, the picture follows the mouse with
// its tip beside the hot spot, and clicks go to the window underneath.
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace desktop;

namespace {

const QPoint kPointerButton = toolbar::kPointer;
const QColor kSlideColor(0x33, 0x99, 0x33);

// The pointer kind and cursor style as the settings dialog saves them.
QByteArray cursorPointerSettings(const QString &style)
{
    return QStringLiteral("[leixing]\r\nlx=gb\r\n[guangbiao]\r\nmr=%1\r\n").arg(style).toUtf8();
}

QImage pointerArt(const char *name)
{
    return QImage(qEnvironmentVariable("PODIUM_BIN_DIR") + QStringLiteral("/art/pointer/") + QString::fromLatin1(name) +
                  QStringLiteral(".png"))
        .convertToFormat(QImage::Format_ARGB32);
}

QRect pointerGeometry()
{
    const QList<QRect> windows = visibleWindows(windowRole::kPointer);
    return windows.isEmpty() ? QRect() : windows.first();
}

// Share of the picture's solid pixels that stand on the screen as drawn;
// only the part of the picture that lies on the screen counts.
double matchOnScreen(const QImage &picture, const QPoint &topLeft)
{
    const QImage screen = grabScreen();
    int solid = 0, same = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            const QPoint at = topLeft + QPoint(x, y);
            if (qAlpha(p) != 255 || !screen.rect().contains(at))
                continue;
            ++solid;
            const QRgb s = screen.pixel(at);
            if (qAbs(qRed(p) - qRed(s)) <= 3 && qAbs(qGreen(p) - qGreen(s)) <= 3 && qAbs(qBlue(p) - qBlue(s)) <= 3)
                ++same;
        }
    }
    return solid ? double(same) / solid : 0.0;
}

void pressPointerButton()
{
    clickToolbarButton(kPointerButton);
}

// Moves the mouse and waits for the pointer to come after it.
bool pointerFollowsTo(const QPoint &mouse)
{
    mouseMove(mouse);
    return waitUntil([&] { return pointerGeometry().topLeft() == mouse; }, 3000);
}

qint64 podiumPid()
{
    const QString id = visibleWindowIds(windowRole::kToolbar).value(0);
    return run(QStringLiteral("xdotool"), {QStringLiteral("getwindowpid"), id}).trimmed().toLongLong();
}

// How often Podium's user-interface thread has woken up so far: a running
// 10 ms timer wakes it about a hundred times a second, an idle one hardly.
long uiThreadWakeups(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/task/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    long count = 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        // Only the times it went to sleep by itself: being pushed off the
        // CPU by a busy machine says nothing about its timers.
        if (line.startsWith("voluntary_ctxt_switches:"))
            count += line.mid(line.indexOf(':') + 1).trimmed().toLong();
    }
    return count;
}

// A bound that holds whatever the load: a busy machine wakes a program less
// often, not more.
long wakeupsDuring(qint64 pid, int ms)
{
    const long before = uiThreadWakeups(pid);
    pause(ms);
    return uiThreadWakeups(pid) - before;
}

// The mouse moving to a new place every 10 ms, away from the toolbar, until
// the mover goes out of scope.
std::unique_ptr<QProcess> moveMouseAround(int ms)
{
    QStringList moves;
    for (int i = 0; i < ms / 10 + 20; ++i)
        moves << QStringLiteral("mousemove") << QString::number(400 + (i * 7) % 600)
              << QString::number(300 + (i * 3) % 400) << QStringLiteral("sleep") << QStringLiteral("0.01");
    auto mover = std::make_unique<QProcess>();
    mover->start(QStringLiteral("xdotool"), moves);
    mover->waitForStarted();
    return mover;
}

// The pointer's latest word on how often it looks for the mouse ("every
// step", "now and then", "stopped looking"), from Podium's trace.
QString pace(const PodiumRun &podium)
{
    const QString said = podium.said();
    const qsizetype at = said.lastIndexOf(QLatin1String(" pointer: "));
    return at < 0 ? QString() : said.mid(at + 10).section(u'\n', 0, 0).trimmed();
}

bool paceBecomes(const PodiumRun &podium, const QString &wanted)
{
    return waitUntil([&] { return pace(podium) == wanted; }, 5000);
}

const QString kEveryStep = QStringLiteral("looks every step");
const QString kNowAndThen = QStringLiteral("looks now and then");
const QString kStopped = QStringLiteral("stopped looking");

} // namespace

TEST(PointerOnDesktop, ArrowTipSitsBesideTheMouseAndClicksGoThrough)
{
    ClickTarget slides(QRect(200, 150, 900, 700), kSlideColor);
    PodiumRun podium;
    podium.writeDataFile(QStringLiteral("jbset.ini"), cursorPointerSettings(QStringLiteral("大箭头")));
    ASSERT_TRUE(podium.start());
    pressPointerButton();
    ASSERT_TRUE(waitUntil([] { return pointerGeometry().size() == QSize(132, 132); }));

    const QPoint mouse(600, 400);
    ASSERT_TRUE(pointerFollowsTo(mouse)) << pointerGeometry().x() << "," << pointerGeometry().y();
    EXPECT_TRUE(waitUntil([&] { return matchOnScreen(pointerArt("JB_jt"), mouse) > 0.98; }));
    saveScreenshot(QStringLiteral("pointer-arrow"));

    // The tip is drawn 2 pixels right of and below the hot spot; the hot
    // spot itself and the pixels nearer to it show the slide.
    const QImage screen = grabScreen();
    const QRgb slide = kSlideColor.rgb() & 0xFFFFFF;
    EXPECT_NE(screen.pixel(mouse + QPoint(2, 2)) & 0xFFFFFF, slide);
    for (const QPoint &d : {QPoint(0, 0), QPoint(1, 1), QPoint(1, 2), QPoint(2, 1), QPoint(0, 2), QPoint(2, 0)})
        EXPECT_EQ(screen.pixel(mouse + d) & 0xFFFFFF, slide) << d.x() << "," << d.y();

    // A click at the hot spot reaches the slides.
    click(mouse);
    EXPECT_TRUE(waitUntil([&] { return slides.clicks().contains(mouse - QPoint(200, 150)); }));

    // The mouse may run ahead of the picture between two follow steps: a
    // click that lands on the picture still belongs to the slides.
    const QPoint ahead = mouse + QPoint(20, 40);
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(ahead.x()), QString::number(ahead.y()),
                                    QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(waitUntil([&] { return slides.clicks().contains(ahead - QPoint(200, 150)); }))
        << slides.clicks().size() << " clicks, pointer at " << pointerGeometry().x() << "," << pointerGeometry().y();
    // The slides came to the front with those clicks; the pointer stays above.
    EXPECT_TRUE(waitUntil([&] { return matchOnScreen(pointerArt("JB_jt"), ahead) > 0.98; }));
}

TEST(PointerOnDesktop, BambooStickRunsOffTheBottomOfTheScreen)
{
    ClickTarget slides(QRect(0, 0, 1920, 1080), kSlideColor);
    PodiumRun podium;
    podium.writeDataFile(QStringLiteral("jbset.ini"), cursorPointerSettings(QStringLiteral("竹子")));
    ASSERT_TRUE(podium.start());
    pressPointerButton();
    ASSERT_TRUE(waitUntil([] { return pointerGeometry().size() == QSize(135, 632); }));

    const QPoint mouse(300, 900);
    ASSERT_TRUE(pointerFollowsTo(mouse)) << pointerGeometry().x() << "," << pointerGeometry().y();
    pause(300); // for a pull back that must not come
    // Not pulled back onto the screen: the window hangs 452 pixels below it.
    EXPECT_EQ(pointerGeometry(), QRect(mouse, QSize(135, 632)));
    EXPECT_TRUE(waitUntil([&] { return matchOnScreen(pointerArt("JB_zz"), mouse) > 0.98; }));
    // The stick crosses the bottom row of the screen.
    const QImage screen = grabScreen();
    int stick = 0;
    for (int x = mouse.x(); x < mouse.x() + 135; ++x)
        stick += (screen.pixel(x, 1079) & 0xFFFFFF) != (kSlideColor.rgb() & 0xFFFFFF);
    EXPECT_GE(stick, 10);
    saveScreenshot(QStringLiteral("pointer-stick-bottom"));
}

TEST(PointerOnDesktop, SecondPressTakesThePointerDownAndStopsFollowing)
{
    // The pointer says in its trace how often it looks for the mouse.
    qputenv("PODIUM_TRACE", "1");
    PodiumRun podium;
    podium.writeDataFile(QStringLiteral("jbset.ini"), cursorPointerSettings(QStringLiteral("手指")));
    ASSERT_TRUE(podium.start());
    qunsetenv("PODIUM_TRACE");
    const qint64 pid = podiumPid();
    ASSERT_GT(pid, 0);

    pressPointerButton();
    ASSERT_TRUE(waitUntil([] { return pointerGeometry().size() == QSize(132, 132); }));
    // The pointer came up under the mouse, over the toolbar, which stays.
    EXPECT_EQ(pointerGeometry().topLeft(), kPointerButton);
    EXPECT_TRUE(isVisible(windowRole::kToolbar));
    EXPECT_TRUE(waitUntil([] { return matchOnScreen(pointerArt("JB_sz"), kPointerButton) > 0.98; }))
        << "the pointer is drawn above its owner, the toolbar";
    saveScreenshot(QStringLiteral("pointer-over-toolbar"));
    // A press on the toolbar raises it; the pointer, which it owns, stays
    // above it.
    const QPoint onToolbar = toolbar::kPlate;
    click(onToolbar);
    EXPECT_TRUE(waitUntil([&] { return pointerGeometry().topLeft() == onToolbar; }));
    EXPECT_TRUE(waitUntil([&] { return matchOnScreen(pointerArt("JB_sz"), onToolbar) > 0.98; }));
    // Once the mouse rests, the pointer rests too and only looks now and
    // then: polling every 10 ms would wake it at least 100 times a second;
    // the margin below that is for a busy machine's other wakeups.
    EXPECT_TRUE(paceBecomes(podium, kNowAndThen)) << qPrintable(pace(podium));
    EXPECT_LT(wakeupsDuring(pid, 1000), 60) << "the resting pointer polls slowly";
    // A move that no device reports (this one is synthetic) is still found
    // by the slow look, and the quick steps come back.
    const auto quickStarts = [&] { return podium.said().count(QStringLiteral(" pointer: ") + kEveryStep); };
    const qsizetype restingQuickStarts = quickStarts();
    EXPECT_TRUE(pointerFollowsTo(QPoint(760, 340)));
    EXPECT_TRUE(waitUntil([&] { return quickStarts() > restingQuickStarts; })) << "the quick steps came back";
    // A mouse that keeps moving keeps the quick steps; at rest they stop.
    EXPECT_TRUE(paceBecomes(podium, kNowAndThen)) << qPrintable(pace(podium));
    {
        const auto mover = moveMouseAround(3000);
        EXPECT_TRUE(paceBecomes(podium, kEveryStep)) << qPrintable(pace(podium));
    }

    // The pointer lies over the button; the press still reaches it, and the
    // pointer stops looking: a moving mouse no longer wakes it.
    pressPointerButton();
    EXPECT_TRUE(waitUntil([] { return !isVisible(windowRole::kPointer); }));
    EXPECT_TRUE(isVisible(windowRole::kToolbar));
    EXPECT_TRUE(paceBecomes(podium, kStopped)) << qPrintable(pace(podium));
    {
        const auto mover = moveMouseAround(1000);
        EXPECT_LT(wakeupsDuring(pid, 1000), 20) << "the follow timer stopped";
    }
    EXPECT_EQ(pace(podium), kStopped);

    // A third press brings it back and it follows again.
    pressPointerButton();
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kPointer); }));
    EXPECT_TRUE(pointerFollowsTo(QPoint(700, 300)));
    EXPECT_TRUE(paceBecomes(podium, kNowAndThen)) << qPrintable(pace(podium));
    const auto mover = moveMouseAround(3000);
    EXPECT_TRUE(paceBecomes(podium, kEveryStep)) << qPrintable(pace(podium));
}

TEST(PointerOnDesktop, ChangedCursorStyleShowsTheNewPictureAtItsOwnSize)
{
    ClickTarget slides(QRect(100, 100, 800, 700), kSlideColor);
    PodiumRun podium;
    podium.writeDataFile(QStringLiteral("jbset.ini"), cursorPointerSettings(QStringLiteral("大箭头")));
    ASSERT_TRUE(podium.start());
    pressPointerButton();
    ASSERT_TRUE(waitUntil([] { return pointerGeometry().size() == QSize(132, 132); }));
    pressPointerButton();
    ASSERT_TRUE(waitUntil([] { return !isVisible(windowRole::kPointer); }));

    // The teacher picks the pencil; the next press that brings the pointer
    // up reads it.
    podium.writeDataFile(QStringLiteral("jbset.ini"), cursorPointerSettings(QStringLiteral("铅笔")));
    pressPointerButton();
    ASSERT_TRUE(waitUntil([] { return pointerGeometry().size() == QSize(135, 442); }))
        << pointerGeometry().width() << "x" << pointerGeometry().height();
    const QPoint mouse(300, 200);
    ASSERT_TRUE(pointerFollowsTo(mouse));
    EXPECT_TRUE(waitUntil([&] { return matchOnScreen(pointerArt("JB_qb"), mouse) > 0.98; }));
    saveScreenshot(QStringLiteral("pointer-pencil"));

    // And back to the arrow at 132 x 132 after an unknown style.
    pressPointerButton();
    ASSERT_TRUE(waitUntil([] { return !isVisible(windowRole::kPointer); }));
    podium.writeDataFile(QStringLiteral("jbset.ini"), cursorPointerSettings(QStringLiteral("粉笔")));
    pressPointerButton();
    ASSERT_TRUE(waitUntil([] { return pointerGeometry().size() == QSize(132, 132); }))
        << pointerGeometry().width() << "x" << pointerGeometry().height() << " "
        << podium.readDataFile("jbset.ini").toStdString();
    ASSERT_TRUE(pointerFollowsTo(mouse));
    EXPECT_TRUE(waitUntil([&] { return matchOnScreen(pointerArt("JB_jt"), mouse) > 0.98; }));
}

TEST(PointerOnDesktop, StaysAboveTheWindowsOpenedAfterIt)
{
    PodiumRun podium;
    podium.writeDataFile(QStringLiteral("jbset.ini"), cursorPointerSettings(QStringLiteral("手指")));
    ASSERT_TRUE(podium.start());
    pressPointerButton();
    ASSERT_TRUE(waitUntil([] { return pointerGeometry().size() == QSize(132, 132); }));

    // The pointer, moved over the middle of a window opened after it, is
    // drawn whole above it.
    const auto pointerAbove = [](const QString &mark) {
        const QRect window = visibleWindows(mark).value(0);
        const QPoint middle = window.center() - QPoint(40, 40);
        EXPECT_TRUE(pointerFollowsTo(middle)) << qPrintable(mark);
        EXPECT_TRUE(waitUntil([&] { return matchOnScreen(pointerArt("JB_sz"), middle) > 0.98; }))
            << "the pointer is covered by " << qPrintable(mark);
        saveScreenshot(QStringLiteral("pointer-above-") + mark);
    };
    // The countdown asks for its seconds first, then counts down.
    const QString secondsBox = QStringLiteral("请输入倒计的秒数");
    clickToolbarButton(toolbar::kCountdown);
    ASSERT_TRUE(waitUntil([&] { return isVisible(secondsBox); }));
    pointerAbove(secondsBox);
    ASSERT_TRUE(waitUntil([&] { return hasFocus(secondsBox); }));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kCountdown); }));
    pointerAbove(windowRole::kCountdown);

    clickToolbarButton(toolbar::kSettings);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kSettingsDialog); }));
    pointerAbove(windowRole::kSettingsDialog);
}

// The exit confirmation on a real desktop: Enter ends Podium at once with
// status 0, cancelling leaves everything as it was, and ending Podium in any
// way leaves the teacher's files untouched.
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <functional>

#include <gtest/gtest.h>

#include <csignal>

using namespace desktop;

namespace {

// Podium's windows are found by their instance name.
const QString kTitle = windowRole::kExitConfirmation;

QRect exitWindow()
{
    const QList<QRect> windows = visibleWindows(kTitle);
    return windows.isEmpty() ? QRect() : windows.first();
}

// Centred on the screen, title bar and all.
bool centred(const QRect &window)
{
    const QPoint middle = QRect(QPoint(0, 0), screenSize()).center();
    return qAbs(window.center().x() - middle.x()) <= 20 && qAbs(window.center().y() - middle.y()) <= 30;
}

// Opens the exit confirmation from the toolbar; the whole window on screen,
// its title bar included where it draws its own. It is open once it stands
// where it opens, centred, and holds the keyboard: keys typed before that go
// to the toolbar.
QRect openExitWindow()
{
    clickToolbarButton(toolbar::kExit);
    waitUntil([] { return centred(exitWindow()) && hasFocus(kTitle); });
    return exitWindow();
}

// The window's client area: the 494 x 191 below its title bar.
QRect clientOf(const QRect &window)
{
    return QRect(window.left(), window.bottom() + 1 - 191, 494, 191);
}

// A point of the window's title bar: its own, where the window system gives
// it none, else the window manager's just above the client area.
QPoint titleBarPoint(const QRect &window, int x)
{
    return window.height() > 191 ? window.topLeft() + QPoint(x, 12) : window.topLeft() + QPoint(x, -12);
}

// A settings file with a comment and odd spacing, and a class list in UTF-8
// with its mark, neither as Podium would write them: any rewrite shows.
void writeTeacherFiles(PodiumRun &podium)
{
    podium.writeDataFile(QStringLiteral("jbset.ini"),
                         "; the teacher's own note\r\n[leixing]\r\nlx = gb\r\n[moshi]\r\nms=fzjs\r\n");
    podium.writeDataFile(QStringLiteral("名单.txt"),
                         QByteArray("\xEF\xBB\xBF") +
                             QStringLiteral("第一组\r\n王小明\r\n第二组\r\n李华\r\n第三组\r\n张三丰").toUtf8());
}

// Every file of the data folder with its bytes.
QMap<QString, QByteArray> dataFolder(const PodiumRun &podium)
{
    QMap<QString, QByteArray> files;
    const QDir dir(podium.dataPath());
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        files.insert(name, podium.readDataFile(name));
    return files;
}

} // namespace

TEST(ExitConfirmation, EnterRightAfterItOpensEndsPodiumWithStatusZeroAndTouchesNoFile)
{
    PodiumRun podium;
    writeTeacherFiles(podium);
    const QMap<QString, QByteArray> before = dataFolder(podium);
    ASSERT_TRUE(podium.start());
    const QRect window = openExitWindow();
    ASSERT_TRUE(window.isValid());
    EXPECT_EQ(clientOf(window).size(), QSize(494, 191));
    EXPECT_EQ(window.width(), 494);
    // Centred on the screen, title bar and all.
    EXPECT_LE(qAbs(window.center().x() - 960), 20);
    EXPECT_LE(qAbs(window.center().y() - 540), 30);
    ASSERT_TRUE(hasFocus(kTitle)) << "Enter would go to the toolbar";
    saveScreenshot(QStringLiteral("exit-confirmation"));

    key(QStringLiteral("Return"));
    EXPECT_EQ(podium.waitForExit(3000), 0);
    EXPECT_EQ(dataFolder(podium), before);
}

TEST(ExitConfirmation, CancelTheCloseBoxAndTabThenEnterAllGoBack)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());

    const struct {
        const char *how;
        std::function<void(const QRect &window)> cancel;
    } ways[] = {
        {"取   消", [](const QRect &w) { click(clientOf(w).topLeft() + QPoint(196 + 64, 144 + 17)); }},
        {"the close box", [](const QRect &w) { click(titleBarPoint(w, 494 - 16)); }},
        // Tab goes from "退    出" to "取   消"; Enter presses it.
        {"Tab then Enter",
         [](const QRect &) {
             key(QStringLiteral("Tab"));
             key(QStringLiteral("Return"));
         }},
        {"Esc", [](const QRect &) { key(QStringLiteral("Escape")); }},
    };
    QRect window;
    for (const auto &way : ways) {
        window = openExitWindow();
        ASSERT_TRUE(window.isValid()) << way.how;
        ASSERT_TRUE(hasFocus(kTitle)) << way.how;
        way.cancel(window);
        EXPECT_TRUE(waitUntil([] { return !exitWindow().isValid(); })) << way.how;
        ASSERT_TRUE(podium.running()) << way.how;
    }

    // Nothing ends it a moment later either.
    pause(500);
    EXPECT_TRUE(podium.running());
    EXPECT_TRUE(isVisible(windowRole::kToolbar));
    // The toolbar still works: the exit window comes again, its three
    // characters running.
    window = openExitWindow();
    ASSERT_TRUE(window.isValid());
    // The build always makes the characters' art: missing art is a fault.
    ASSERT_TRUE(
        QFile::exists(qEnvironmentVariable("PODIUM_BIN_DIR") + QStringLiteral("/art/sprites/group1_small.gif")));
    for (const QPoint at : {QPoint(8, 10), QPoint(152, 10), QPoint(297, 10)}) {
        const QRect character(clientOf(window).topLeft() + at, QSize(100, 73));
        const QImage first = grabScreen().copy(character);
        EXPECT_TRUE(waitUntil([&] { return grabScreen().copy(character) != first; }, 2000))
            << "character at " << at.x() << " stands still";
    }
    saveScreenshot(QStringLiteral("exit-confirmation-again"));
}

TEST(ExitConfirmation, TheTitleBarNamesPodiumMovesTheWindowAndKeepsItWithinReach)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    const QRect window = openExitWindow();
    ASSERT_TRUE(window.isValid());
    const QStringList ids = visibleWindowIds(kTitle);
    ASSERT_FALSE(ids.isEmpty());
    EXPECT_EQ(run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), ids.first()}).trimmed(),
              QStringLiteral("退出确认 Podium"));
    drag(titleBarPoint(window, 150), titleBarPoint(window, 150) + QPoint(-300, -200));
    EXPECT_TRUE(waitUntil([&] { return exitWindow().topLeft() == window.topLeft() + QPoint(-300, -200); }))
        << exitWindow().x() << "," << exitWindow().y();
    // Dragged far above the screen, its title bar stays on it. The drag
    // ends 20 pixels to the right as well, a pixel more each step: the window
    // standing there has followed the drag to its end.
    const QRect moved = exitWindow();
    drag(titleBarPoint(moved, 150), QPoint(titleBarPoint(moved, 150).x() + 20, 0), 20);
    EXPECT_TRUE(waitUntil([&] { return exitWindow().left() == moved.left() + 20; }))
        << exitWindow().x() << "," << exitWindow().y();
    EXPECT_GE(exitWindow().top(), 0);
    EXPECT_LT(exitWindow().top(), 40);
    // It still works where it stands, and opens centred again.
    key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntil([] { return !exitWindow().isValid(); }));
    EXPECT_EQ(openExitWindow(), window);
}

TEST(ExitConfirmation, TheDemonstrationStartsFromTheProgramsOwnFolderAndTheWindowStays)
{
    ASSERT_TRUE(QFile::exists(qEnvironmentVariable("PODIUM_BIN_DIR") + QStringLiteral("/podium-demo")))
        << "the build makes the demonstration beside the program";
    // A portable copy has the program beside its executable; the package
    // puts it among its private programs. One planted in the data folder,
    // under either name, is never started.
    for (const auto layout : {PodiumRun::Layout::Portable, PodiumRun::Layout::Installed}) {
        const bool portable = layout == PodiumRun::Layout::Portable;
        SCOPED_TRACE(portable ? "portable" : "installed");
        PodiumRun podium(layout);
        const QString marker = podium.folder() + QStringLiteral("/demo-ran");
        const QString plantedMarker = podium.folder() + QStringLiteral("/planted-ran");
        const QString demo = portable ? podium.folder() + QStringLiteral("/podium-demo")
                                      : podium.folder() + QStringLiteral("/usr/lib/podium/podium-demo");
        // Stand-ins for the demonstration program that only leave a mark.
        const auto writeScript = [](const QString &path, const QString &mark) {
            run(QStringLiteral("chmod"), {QStringLiteral("u+w"), QFileInfo(path).absolutePath()});
            QFile::remove(path);
            QFile script(path);
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(("#!/bin/sh\ntouch '" + mark + "'\n").toUtf8());
            script.close();
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        };
        writeScript(demo, marker);
        for (const QString &name : {QStringLiteral("演示"), QStringLiteral("podium-demo")}) {
            QDir().mkpath(podium.dataPath());
            writeScript(podium.dataPath(name), plantedMarker);
        }
        ASSERT_TRUE(podium.start());
        const QRect window = openExitWindow();
        ASSERT_TRUE(window.isValid());
        click(clientOf(window).topLeft() + QPoint(406 + 39, 64 + 11));
        EXPECT_TRUE(waitUntil([&] { return QFile::exists(marker); }, 5000));
        EXPECT_FALSE(QFile::exists(plantedMarker)) << "a program in the data folder ran";
        EXPECT_TRUE(exitWindow().isValid());
    }
}

TEST(ExitConfirmation, EndingWhileANameIsSpokenLeavesTheFiles)
{
    for (const bool bySignal : {false, true}) {
        SCOPED_TRACE(bySignal ? "SIGTERM" : "exit button");
        PodiumRun podium;
        writeTeacherFiles(podium);
        const QMap<QString, QByteArray> before = dataFolder(podium);
        ASSERT_TRUE(podium.start());
        ASSERT_TRUE(callAName());
        // It ends cleanly while the name is being said; how quickly is for
        // a benchmark to say, not for a test on a busy machine.
        if (bySignal) {
            ::kill(pid_t(podium.processId()), SIGTERM);
            EXPECT_TRUE(waitUntil([&] { return !podium.running(); }, 10000));
        } else {
            ASSERT_TRUE(openExitWindow().isValid());
            key(QStringLiteral("Return"));
            EXPECT_EQ(podium.waitForExit(10000), 0);
        }
        EXPECT_EQ(dataFolder(podium), before);
    }
}

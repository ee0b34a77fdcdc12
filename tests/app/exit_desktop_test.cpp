// The exit confirmation on a real desktop: Enter ends Podium at once with
// status 0, cancelling leaves everything as it was, and ending Podium in any
// way leaves the teacher's files untouched.
#include "desktop_session.h"
#include "toolbar_map.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <csignal>

using namespace desktop;

namespace {

// Podium's windows are found by their instance name.
const QString kTitle = QStringLiteral("Form3");

QRect exitWindow()
{
    const QList<QRect> windows = visibleWindows(kTitle);
    return windows.isEmpty() ? QRect() : windows.first();
}

// Opens the exit confirmation from the toolbar; its client area on screen.
QRect openExitWindow()
{
    click(toolbar::kExit);
    waitUntil([] { return exitWindow().isValid(); });
    pause(300);
    return exitWindow();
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
    EXPECT_EQ(window.size(), QSize(494, 191));
    // Centred on the screen, title bar and all.
    EXPECT_LE(qAbs(window.center().x() - 960), 20);
    EXPECT_LE(qAbs(window.center().y() - 540), 30);
    saveScreenshot(QStringLiteral("exit-confirmation"));

    key(QStringLiteral("Return"));
    EXPECT_EQ(podium.waitForExit(3000), 0);
    EXPECT_EQ(dataFolder(podium), before);
}

TEST(ExitConfirmation, CancelTheCloseBoxAndTabThenEnterAllGoBack)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());

    // "取   消".
    QRect window = openExitWindow();
    ASSERT_TRUE(window.isValid());
    click(window.topLeft() + QPoint(196 + 64, 144 + 17));
    EXPECT_TRUE(waitUntil([] { return !exitWindow().isValid(); }));
    // Tab goes from "退    出" to "取   消"; Enter presses it.
    window = openExitWindow();
    ASSERT_TRUE(window.isValid());
    key(QStringLiteral("Tab"));
    key(QStringLiteral("Return"));
    EXPECT_TRUE(waitUntil([] { return !exitWindow().isValid(); }));

    pause(500);
    EXPECT_TRUE(podium.running());
    EXPECT_TRUE(isVisible(QStringLiteral("Main_Frm")));
    // The toolbar still works: the exit window comes again, its three
    // characters running.
    window = openExitWindow();
    ASSERT_TRUE(window.isValid());
    if (!QFile::exists(qEnvironmentVariable("PODIUM_BIN_DIR") + QStringLiteral("/art/sprites/group1_small.gif")))
        GTEST_SKIP() << "the build has no group characters to show";
    for (const QPoint at : {QPoint(8, 10), QPoint(152, 10), QPoint(297, 10)}) {
        const QRect character(window.topLeft() + at, QSize(100, 73));
        const QImage first = grabScreen().copy(character);
        EXPECT_TRUE(waitUntil([&] { return grabScreen().copy(character) != first; }, 2000))
            << "character at " << at.x() << " stands still";
    }
    saveScreenshot(QStringLiteral("exit-confirmation-again"));
}

TEST(ExitConfirmation, TheDemonstrationStartsAndTheWindowStays)
{
    PodiumRun podium;
    const QString marker = podium.folder() + QStringLiteral("/demo-ran");
    // A stand-in for the demonstration program that only leaves a mark.
    podium.writeDataFile(QStringLiteral("演示"), ("#!/bin/sh\ntouch '" + marker + "'\n").toUtf8());
    QFile::setPermissions(podium.dataPath(QStringLiteral("演示")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(podium.start());
    const QRect window = openExitWindow();
    ASSERT_TRUE(window.isValid());
    click(window.topLeft() + QPoint(406 + 39, 64 + 11));
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(marker); }, 5000));
    EXPECT_TRUE(exitWindow().isValid());
}

TEST(ExitConfirmation, EndingWhileANameIsSpokenIsImmediateAndLeavesTheFiles)
{
    for (const bool bySignal : {false, true}) {
        SCOPED_TRACE(bySignal ? "SIGTERM" : "exit button");
        PodiumRun podium;
        writeTeacherFiles(podium);
        const QMap<QString, QByteArray> before = dataFolder(podium);
        ASSERT_TRUE(podium.start());
        click(toolbar::kRollCall);
        pause(300);
        QElapsedTimer t;
        t.start();
        if (bySignal) {
            ::kill(pid_t(podium.processId()), SIGTERM);
            EXPECT_TRUE(waitUntil([&] { return !podium.running(); }, 2000));
        } else {
            ASSERT_TRUE(openExitWindow().isValid());
            t.restart();
            key(QStringLiteral("Return"));
            EXPECT_EQ(podium.waitForExit(2000), 0);
        }
        EXPECT_LT(t.elapsed(), 2000);
        EXPECT_EQ(dataFolder(podium), before);
    }
}

// Podium as installed on a teacher's desktop: one toolbar per desktop
// however often it is started, and a data folder of the teacher's own when
// the program folder is the system's.
#include "desktop_session.h"
#include "shell/window_roles.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace desktop;

namespace {

QList<QRect> toolbars()
{
    return visibleWindows(windowRole::kToolbar);
}

// The full toolbar is 120 wide; while another program is active it is the
// 80-wide compact picture.
bool toolbarIsActive()
{
    const QList<QRect> shown = toolbars();
    return shown.size() == 1 && shown.first().width() == 120;
}

} // namespace

TEST(InstalledOnDesktop, SecondStartBringsTheOneToolbarForward)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    // The teacher works in another program: the toolbar is compact.
    ClickTarget slides(QRect(200, 200, 600, 400), QColor(0xee, 0xee, 0xcc));
    click(QPoint(400, 400));
    ASSERT_TRUE(waitUntil([] { return toolbars().size() == 1 && toolbars().first().width() == 80; }));

    QString printed;
    EXPECT_EQ(podium.startAgain({}, &printed), 0);
    EXPECT_EQ(printed.count(u'\n'), 1) << qPrintable(printed);
    EXPECT_TRUE(printed.contains(QLatin1String("already running"))) << qPrintable(printed);
    EXPECT_TRUE(waitUntil(toolbarIsActive)) << "the running toolbar comes to the front";
    // No second toolbar comes a moment later.
    pause(500);
    EXPECT_EQ(toolbars().size(), 1);
    EXPECT_TRUE(podium.running());
    saveScreenshot(QStringLiteral("installed-second-start"));
}

TEST(InstalledOnDesktop, KilledPodiumDoesNotBlockTheNextStart)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    podium.kill();
    ASSERT_TRUE(waitUntil([] { return toolbars().isEmpty(); }));
    // The lock and socket it left behind do not count.
    ASSERT_TRUE(podium.start());
    EXPECT_EQ(toolbars().size(), 1);
    QString printed;
    EXPECT_EQ(podium.startAgain({}, &printed), 0) << qPrintable(printed);
    EXPECT_EQ(toolbars().size(), 1);
}

TEST(InstalledOnDesktop, ReadOnlyInstallSeedsTheTeachersDataFolderOnceAndKeepsTheirList)
{
    PodiumRun podium(PodiumRun::Layout::Installed);
    const QString list = QString::fromUtf8("名单.txt");
    const QByteArray shipped = [&] {
        QFile f(podium.sharePath(QStringLiteral("data/") + list));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ASSERT_FALSE(shipped.isEmpty());
    ASSERT_FALSE(QFileInfo::exists(podium.dataPath()));

    ASSERT_TRUE(podium.start());
    EXPECT_EQ(podium.readDataFile(list), shipped);
    podium.stop();

    // The teacher's class; a later start leaves it alone.
    const QByteArray mine = QString::fromUtf8("第一组\r\n王芳\r\n第二组\r\n李雷\r\n第三组\r\n韩梅梅\r\n").toUtf8();
    podium.writeDataFile(list, mine);
    ASSERT_TRUE(podium.start());
    EXPECT_EQ(podium.readDataFile(list), mine);
    // Nothing was written beside the program.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(podium.programPath()).absolutePath() + QStringLiteral("/data")));
}

// Podium's tool surfaces (the drawing surfaces, the feedback picture) are
// kept out of the taskbar and the pager at every showing: those the window
// manager manages say so in their state, the one outside its care (the
// doodle overlay) is not among its clients.
// Registered once per window manager.
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <gtest/gtest.h>

using namespace desktop;

namespace {

// The states the window manager keeps for the window, as xprop names them.
QString stateOf(const QString &id)
{
    return run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_STATE")});
}

// A taskbar and a pager list the windows in the window manager's client
// list, except those whose state asks to be skipped. A window outside the
// window manager's care (the doodle overlay) is never in that list.
bool skipsTaskbarAndPager(const QString &mark)
{
    const QStringList ids = visibleWindowIds(mark);
    if (ids.isEmpty())
        return false;
    // "_NET_CLIENT_LIST(WINDOW): window id # 0x800006, 0xa00023"
    const QString listed = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")});
    bool inClientList = false;
    for (const QString &client : listed.section(u'#', 1).split(u',', Qt::SkipEmptyParts))
        inClientList = inClientList || client.trimmed().toULong(nullptr, 0) == ids.first().toULong(nullptr, 0);
    if (!inClientList)
        return true;
    const QString state = stateOf(ids.first());
    return state.contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")) &&
           state.contains(QLatin1String("_NET_WM_STATE_SKIP_PAGER"));
}

} // namespace

TEST(Taskbar, ToolSurfacesStayOutOfTheTaskbarAndThePagerAtEveryShowing)
{
    const struct {
        const char *mark;
        QPoint button;
        bool closesOnEsc;
    } tools[] = {
        {windowRole::kFeedback, toolbar::kHappy, false},
        // The doodle pointer draws on the drawing surface.
        {windowRole::kAnnotationOverlay, toolbar::kPointer, true},
        {windowRole::kWhiteboard, toolbar::kWhiteboard, true},
    };
    PodiumRun podium;
    // Without group competition the happy button shows its picture.
    podium.writeDataFile(QStringLiteral("jbset.ini"), "[moshi]\r\nms=ddtw\r\n");
    ASSERT_TRUE(podium.start());
    for (int round = 0; round < 2; ++round) {
        for (const auto &tool : tools) {
            const QString mark = QString::fromLatin1(tool.mark);
            ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kToolbar); })) << tool.mark;
            clickToolbarButton(tool.button);
            ASSERT_TRUE(waitUntil([&] { return isVisible(mark); })) << tool.mark << " round " << round;
            EXPECT_TRUE(waitUntil([&] { return skipsTaskbarAndPager(mark); }))
                << tool.mark << " round " << round << ": " << qPrintable(stateOf(visibleWindowIds(mark).value(0)));
            if (tool.closesOnEsc)
                key(QStringLiteral("Escape"));
            EXPECT_TRUE(waitUntil([&] { return !isVisible(mark); }, 15000)) << tool.mark;
        }
    }
}

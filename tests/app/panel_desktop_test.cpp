// Podium on a desktop with a panel, as classroom machines have one: the
// tools that cover the screen cover all of it, the panel's strip included,
// and take the clicks there.
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace desktop;

namespace {

QRect geometryOf(const QString &window)
{
    const QList<QRect> windows = visibleWindows(window);
    return windows.isEmpty() ? QRect() : windows.first();
}

// The panel's windows (tint2's bar; xfce4-panel's panel and dock).
QStringList panelWindows()
{
    QStringList ids;
    for (const char *name : {"tint2", "xfce4-panel"})
        ids += run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                               QStringLiteral("--class"), QString::fromLatin1(name)})
                   .split(u'\n', Qt::SkipEmptyParts);
    return ids;
}

// A point in the strip a panel keeps for itself, beside the work area.
QPoint panelStripPoint(const QRect &screen)
{
    const QRect area = workArea();
    if (area.top() > screen.top())
        return {screen.center().x(), area.top() / 2};
    return {screen.center().x(), (area.bottom() + screen.bottom()) / 2 + 1};
}

} // namespace

TEST(WithAPanel, CoveringToolsCoverTheWholeScreenAndTakeThePanelsClicks)
{
    ASSERT_TRUE(withPanel());
    const QRect screen(QPoint(0, 0), screenSize());
    ASSERT_NE(workArea(), screen) << "the panel keeps a strip for itself";
    PodiumRun podium;
    ASSERT_TRUE(podium.start());

    const auto escape = [] { key(QStringLiteral("Escape")); };
    const struct {
        const char *name;
        QPoint button;
        QString window;
        bool reachesPast; // past the right and bottom edges, where no screen is
        std::function<void()> close;
    } tools[] = {
        // The pointer button opens the doodle overlay on the frozen screen.
        {"doodle overlay", toolbar::kPointer, windowRole::kAnnotationOverlay, false, escape},
        {"whiteboard", toolbar::kWhiteboard, windowRole::kWhiteboard, false, escape},
        {"spotlight", toolbar::kSpotlight, windowRole::kSpotlight, false, escape},
        // A click closes the blank screen: one on the panel's strip shows
        // that the panel no longer gets it.
        {"blank screen", toolbar::kBlankScreen, windowRole::kBlankScreen, true,
         [&] { click(panelStripPoint(screen)); }},
    };
    for (const auto &tool : tools) {
        SCOPED_TRACE(tool.name);
        ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kToolbar); }));
        clickToolbarButton(tool.button);
        ASSERT_TRUE(waitUntil([&] { return isVisible(tool.window); }));
        QRect at;
        EXPECT_TRUE(waitUntil(
            [&] {
                at = geometryOf(tool.window);
                return tool.reachesPast ? at.topLeft() == screen.topLeft() && at.contains(screen) : at == screen;
            },
            3000))
            << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
        const QStringList ids = visibleWindowIds(tool.window);
        ASSERT_FALSE(ids.isEmpty());
        // Above every window of the panel, so that a click on its strip
        // goes to the tool (or, through a live band, to what is below).
        const QStringList panel = panelWindows();
        ASSERT_FALSE(panel.isEmpty());
        EXPECT_TRUE(waitUntil(
            [&] {
                return std::all_of(panel.begin(), panel.end(),
                                   [&](const QString &id) { return stackedAbove(ids.first(), id); });
            },
            3000))
            << "the panel stands above";
        saveScreenshot(QStringLiteral("panel-") + tool.window);
        // The tool holds the keyboard once it is up.
        waitUntil([&] { return hasFocus(tool.window); }, 3000);
        tool.close();
        EXPECT_TRUE(waitUntil([&] { return !isVisible(tool.window); }, 8000));
    }
}

// Podium on a laptop with a projector beside it: the toolbar starts on the
// primary screen, is dragged across onto the projector, opens its tools
// there (the frozen overlay shows that screen's own content), and comes
// back to the primary screen when the projector is unplugged.
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <gtest/gtest.h>

#include <functional>

using namespace desktop;

namespace {

const QRect kLaptop(0, 0, 1920, 1080);
const QRect kProjector(1920, 0, 1280, 720);
const QRgb kProjected = qRgb(0x20, 0x60, 0xc0);

QRect toolbarRect()
{
    const QList<QRect> windows = visibleWindows(windowRole::kToolbar);
    return windows.isEmpty() ? QRect() : windows.first();
}

QRect geometryOf(const QString &window)
{
    const QList<QRect> windows = visibleWindows(window);
    return windows.isEmpty() ? QRect() : windows.first();
}

// Share of the area's pixels in the projected colour.
double projectedShare(const QImage &desktop, const QRect &area)
{
    int n = 0, all = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4)
        for (int x = area.left(); x <= area.right(); x += 4) {
            ++all;
            n += (desktop.pixel(x, y) & 0xFFFFFF) == (kProjected & 0xFFFFFF);
        }
    return all ? double(n) / all : 0.0;
}

QByteArray classList()
{
    return QByteArray("\xEF\xBB\xBF") +
           QStringLiteral("第一组\r\n王小明\r\n第二组\r\n李华\r\n第三组\r\n张三丰\r\n").toUtf8();
}

} // namespace

TEST(TwoScreens, ToolsOpenOnTheScreenTheToolbarStandsOnAndComeBackWhenItGoes)
{
    ASSERT_EQ(screens(), QList<QRect>({kLaptop, kProjector})) << "the desktop has a laptop and a projector";
    // The slides go to the projector.
    ClickTarget slides(kProjector, QColor(kProjected));
    PodiumRun podium;
    podium.writeDataFile(QStringLiteral("jbset.ini"), "[leixing]\r\nlx=ty\r\n");
    podium.writeDataFile(QString::fromUtf8("名单.txt"), classList());
    ASSERT_TRUE(podium.start());
    EXPECT_EQ(toolbarRect().topLeft(), toolbar::kStart) << "first place on the primary screen";

    // Across the edge between the screens, onto the projector.
    drag(toolbar::kGrip, QPoint(2600, 300), 30);
    ASSERT_TRUE(waitUntil([] { return kProjector.contains(toolbarRect()); }))
        << toolbarRect().x() << "," << toolbarRect().y();
    const QRect bar = toolbarRect();

    // The roll-call name shows on the projector.
    click(bar.topLeft() + toolbar::offset(toolbar::kRollCall));
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kRollCall); }));
    EXPECT_TRUE(kProjector.contains(geometryOf(windowRole::kRollCall)))
        << "name at " << geometryOf(windowRole::kRollCall).x();
    waitUntil([] { return !isVisible(windowRole::kRollCall); }, 8000);

    // The doodle overlay covers the projector with the projector's picture.
    click(bar.topLeft() + toolbar::offset(toolbar::kPointer));
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kAnnotationOverlay); }));
    // Looked at once it stands over the projector and shows its picture.
    EXPECT_TRUE(waitUntil([] { return geometryOf(windowRole::kAnnotationOverlay) == kProjector; }))
        << "overlay at " << geometryOf(windowRole::kAnnotationOverlay).x();
    QImage desktop;
    EXPECT_TRUE(waitUntil([&] {
        return projectedShare(desktop = grabDesktop(), kProjector.adjusted(0, 0, 0, -200)) > 0.9;
    })) << "the frozen picture is the projector's own content";
    desktop.save(saveScreenshot(QStringLiteral("two-screens-overlay")));
    // Esc reaches it once it holds the keyboard.
    ASSERT_TRUE(waitUntil([] { return hasFocus(windowRole::kAnnotationOverlay); }));
    key(QStringLiteral("Escape"));
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kToolbar); }));
    EXPECT_TRUE(kProjector.contains(toolbarRect())) << "the toolbar comes back where it stood";

    // Unplugging the projector brings the toolbar onto the laptop; the
    // slides are active, so it is in its compact form then.
    ASSERT_TRUE(slides.activate());
    EXPECT_TRUE(waitUntil([] { return toolbarRect().width() == 80; }));
    ASSERT_TRUE(removeSecondScreen());
    EXPECT_TRUE(waitUntil([] { return kLaptop.contains(toolbarRect()); }, 5000))
        << "toolbar at " << toolbarRect().x() << "," << toolbarRect().y();
    // It may have come back in its compact form: the full one, wider, lies
    // whole on the laptop too.
    ASSERT_TRUE(showFullToolbar());
    EXPECT_EQ(toolbarRect().width(), 120);
    EXPECT_TRUE(kLaptop.contains(toolbarRect())) << "toolbar at " << toolbarRect().x() << "," << toolbarRect().y();
}

TEST(TwoScreens, EveryToolCoversOrCentresOnTheProjectorWhenTheToolbarStandsThere)
{
    ClickTarget slides(kProjector, QColor(kProjected));
    PodiumRun podium;
    // Out of group competition, so the happy button shows a picture.
    podium.writeDataFile(QStringLiteral("jbset.ini"), "[moshi]\r\nms=ddtw\r\n");
    ASSERT_TRUE(podium.start());
    drag(toolbar::kGrip, QPoint(2600, 300), 30);
    ASSERT_TRUE(waitUntil([] { return kProjector.contains(toolbarRect()); }));
    const QPoint projectorCentre = kProjector.center();

    struct Tool {
        const char *name;
        QPoint button;
        QString window;
        std::function<bool(const QRect &)> placed;
        std::function<void(const QRect &)> close;
    };
    const auto covers = [](const QRect &area) { return [area](const QRect &at) { return at == area; }; };
    const auto centred = [projectorCentre](const QRect &at) {
        // (A framed window's client area lies below its caption.)
        return qAbs(at.center().x() - projectorCentre.x()) <= 20 && qAbs(at.center().y() - projectorCentre.y()) <= 30;
    };
    const auto escape = [](const QRect &) { key(QStringLiteral("Escape")); };
    const Tool tools[] = {
        {"spotlight", toolbar::kSpotlight, windowRole::kSpotlight, covers(kProjector), escape},
        // The blank screen reaches past the projector's right and bottom
        // edges, where no screen is, never onto the laptop.
        {"blank screen", toolbar::kBlankScreen, windowRole::kBlankScreen, covers(QRect(1920, 0, 1380, 820)),
         [](const QRect &) { click(kProjector.center()); }},
        {"whiteboard", toolbar::kWhiteboard, windowRole::kWhiteboard, covers(kProjector), escape},
        {"feedback picture", toolbar::kHappy, windowRole::kFeedback, centred, [](const QRect &) {}},
        {"exit confirmation", toolbar::kExit, windowRole::kExitConfirmation, centred,
         [](const QRect &) {
             key(QStringLiteral("Tab")); // to "取   消"
             key(QStringLiteral("Return"));
         }},
    };
    for (const Tool &tool : tools) {
        SCOPED_TRACE(tool.name);
        ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kToolbar); }));
        clickToolbarButton(tool.button);
        ASSERT_TRUE(waitUntil([&] { return isVisible(tool.window); }));
        QRect at;
        EXPECT_TRUE(waitUntil([&] { return tool.placed(at = geometryOf(tool.window)); }, 3000))
            << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
        tool.close(at);
        EXPECT_TRUE(waitUntil([&] { return !isVisible(tool.window); }, 8000));
    }

    // The countdown stands at the projector's upper right and slides off
    // the projector's bottom, not the laptop's.
    clickToolbarButton(toolbar::kCountdown);
    ASSERT_TRUE(waitUntil([] { return isVisible(QString::fromUtf8("请输入倒计的秒数")); }));
    key(QStringLiteral("ctrl+a"));
    // Three seconds, so that its place is looked at before it starts to
    // slide, however slowly the machine answers.
    key(QStringLiteral("3"));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([] { return geometryOf(windowRole::kCountdown).isValid(); }));
    EXPECT_EQ(geometryOf(windowRole::kCountdown).topLeft(), QPoint(1920 + 1280 - 300, 50));
    int lowest = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            const QRect panel = geometryOf(windowRole::kCountdown);
            lowest = std::max(lowest, panel.top());
            return !panel.isValid();
        },
        20000));
    EXPECT_GE(lowest, 600) << "it slid down";
    EXPECT_LE(lowest, kProjector.bottom() + 4) << "and stopped once off the projector";
}

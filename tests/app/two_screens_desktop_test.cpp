// Podium on a laptop with a projector beside it: the toolbar starts on the
// primary screen, is dragged across onto the projector, opens its tools
// there (the frozen overlay shows that screen's own content), and comes
// back to the primary screen when the projector is unplugged.
#include "desktop_session.h"

#include <gtest/gtest.h>

using namespace desktop;

namespace {

const QRect kLaptop(0, 0, 1920, 1080);
const QRect kProjector(1920, 0, 1280, 720);
const QPoint kToolbarStart(1770, 800);
const QPoint kRollCallButton(97, 99);
const QPoint kPointerButton(71, 67);
const QRgb kProjected = qRgb(0x20, 0x60, 0xc0);

QRect toolbar()
{
    const QList<QRect> windows = visibleWindows(QStringLiteral("Main_Frm"));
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
    EXPECT_EQ(toolbar().topLeft(), kToolbarStart) << "first place on the primary screen";

    // Across the edge between the screens, onto the projector.
    const QPoint grip = kToolbarStart + QPoint(60, 30);
    drag(grip, QPoint(2600, 300), 30);
    ASSERT_TRUE(waitUntil([] { return kProjector.contains(toolbar()); })) << toolbar().x() << "," << toolbar().y();
    const QRect bar = toolbar();

    // The roll-call name shows on the projector.
    click(bar.topLeft() + kRollCallButton);
    ASSERT_TRUE(waitUntil([] { return isVisible(QStringLiteral("DM_Frm")); }));
    EXPECT_TRUE(kProjector.contains(geometryOf(QStringLiteral("DM_Frm"))))
        << "name at " << geometryOf(QStringLiteral("DM_Frm")).x();
    waitUntil([] { return !isVisible(QStringLiteral("DM_Frm")); }, 8000);

    // The doodle overlay covers the projector with the projector's picture.
    click(bar.topLeft() + kPointerButton);
    ASSERT_TRUE(waitUntil([] { return isVisible(QStringLiteral("Draw_Frm")); }));
    pause(500);
    EXPECT_EQ(geometryOf(QStringLiteral("Draw_Frm")), kProjector);
    const QImage desktop = grabDesktop();
    desktop.save(saveScreenshot(QStringLiteral("two-screens-overlay")));
    EXPECT_GT(projectedShare(desktop, kProjector.adjusted(0, 0, 0, -200)), 0.9)
        << "the frozen picture is the projector's own content";
    key(QStringLiteral("Escape"));
    ASSERT_TRUE(waitUntil([] { return isVisible(QStringLiteral("Main_Frm")); }));
    EXPECT_TRUE(kProjector.contains(toolbar())) << "the toolbar comes back where it stood";

    // Unplugging the projector brings the toolbar onto the laptop.
    ASSERT_TRUE(removeSecondScreen());
    // (It may come back in its compact form and grow by the full picture's
    // width after.)
    EXPECT_TRUE(waitUntil([] { return kLaptop.contains(toolbar().center()); }, 5000))
        << "toolbar at " << toolbar().x() << "," << toolbar().y();
}

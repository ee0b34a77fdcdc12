// Podium on a laptop at 100 % with a projector at 200 % beside it (Qt told
// each screen's scale): the toolbar is right on the screen it stands on.
#include "desktop_session.h"
#include "scaled_desktop.h"
#include "toolbar_map.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace desktop;

namespace {

const QRect kLaptop(0, 0, 1920, 1080);
const QRect kProjector(1920, 0, 1280, 720);

QRect windowRect(const QString &mark)
{
    return visibleWindows(mark).value(0);
}

} // namespace

TEST(MixedDensity, TheToolbarIsSharpAndTakesClicksOnTheScreenItStandsOn)
{
    ASSERT_EQ(screens(), QList<QRect>({kLaptop, kProjector}));
    NoiseWindow laptopSlide(kLaptop, 1);
    NoiseWindow projectorSlide(kProjector, 2);
    PodiumRun podium;
    {
        ProgramEnvironment scales("QT_SCREEN_SCALE_FACTORS", "A=1;B=2");
        ASSERT_TRUE(podium.start());
    }
    const QString art = podium.folder() + QStringLiteral("/art/toolbar/back_Image");
    // On the laptop: its first place, at 100 %, close to the plain
    // rendering (the dense one drawn smoothly at half its size).
    pressScaled(toolbar::kPlate, 1);
    ASSERT_TRUE(waitUntil([] { return toolbarRect().size() == QSize(120, 211); }));
    EXPECT_EQ(toolbarRect().topLeft(), QPoint(1770, 800));
    pause(300);
    const QImage plain = QImage(art + QStringLiteral(".png")).convertToFormat(QImage::Format_ARGB32);
    EXPECT_LT(meanDifference(grabDesktop(), toolbarRect().topLeft(), plain), 6);

    // Dragged onto the projector it is twice as large there, and sharp.
    drag(toolbarRect().topLeft() + QPoint(60, 30), QPoint(2600, 300), 30);
    ASSERT_TRUE(waitUntil([] { return kProjector.contains(toolbarRect()); }))
        << toolbarRect().x() << "," << toolbarRect().y();
    pressScaled(toolbar::kPlate, 2);
    ASSERT_TRUE(waitUntil([] { return toolbarRect().size() == QSize(240, 422); }))
        << toolbarRect().width() << "x" << toolbarRect().height();
    pause(300);
    const QImage desktop = grabDesktop();
    desktop.save(saveScreenshot(QStringLiteral("mixed-density-toolbar-on-projector")));
    const QImage dense = QImage(art + QStringLiteral("@2x.png")).convertToFormat(QImage::Format_ARGB32);
    const QImage enlarged = plain.scaled(dense.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_ARGB32);
    const double toDense = meanDifference(desktop, toolbarRect().topLeft(), dense);
    const double toEnlarged = meanDifference(desktop, toolbarRect().topLeft(), enlarged);
    EXPECT_LT(toDense * 1.5, toEnlarged) << toDense << " from the dense rendering, " << toEnlarged
                                         << " from an enlarged one";

    // Its buttons take clicks over the whole of its art there (the shape
    // is made again for the projector's density): the pointer button, in
    // the part a shape made for 100 % would have left out, opens the
    // overlay on the projector.
    pressScaled(toolbar::kPointer, 2);
    ASSERT_TRUE(waitUntil([] { return isVisible(QStringLiteral("Draw_Frm")); }, 5000))
        << "the pointer button took no click";
    EXPECT_TRUE(waitUntil([] { return windowRect(QStringLiteral("Draw_Frm")) == kProjector; }, 3000))
        << "overlay at " << windowRect(QStringLiteral("Draw_Frm")).x();
    key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntil([] { return !isVisible(QStringLiteral("Draw_Frm")); }));
}

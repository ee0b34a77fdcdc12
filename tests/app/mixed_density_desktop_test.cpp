// Podium on a laptop at 100 % with a projector at 200 % beside it (Qt told
// each screen's scale): a tool opened on either screen is right there.
#include "desktop_session.h"
#include "scaled_desktop.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace desktop;

namespace {

const QRect kLaptop(0, 0, 1920, 1080);
const QRect kProjector(1920, 0, 1280, 720);

// Pixels of `area` where the two pictures differ, leaving out `except`.
int differing(const QImage &a, const QImage &b, const QRect &area, const QRect &except = {})
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += !except.contains(x, y) && a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// What the screen shows before a tool freezes it: the slide, with the group
// characters standing over it; where the toolbar stands the slide's own
// pixels, since it hides before the picture is taken.
QImage screenBefore(const NoiseWindow &slide, const QRect &area)
{
    QImage before = grabDesktop().copy(area);
    const QRect bar = toolbarRect().translated(-area.topLeft());
    for (int y = bar.top(); y <= bar.bottom(); ++y)
        for (int x = bar.left(); x <= bar.right(); ++x)
            before.setPixel(x, y, slide.picture().pixel(x, y));
    return before;
}

// Opens the doodle overlay from the toolbar on `screen` (scaled by `factor`)
// and checks it: it covers that screen, its frozen picture is that screen's
// own pixels, and a stroke of width 8 is 8 x `factor` of them wide.
void checkOverlay(const NoiseWindow &slide, const QRect &screen, double factor, const QString &shot)
{
    SCOPED_TRACE(shot.toStdString());
    const QImage before = screenBefore(slide, screen);
    pressScaled(toolbar::kPointer, factor);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kAnnotationOverlay); }));
    EXPECT_TRUE(waitUntil([&] { return windowRect(windowRole::kAnnotationOverlay) == screen; }, 3000))
        << "overlay at " << windowRect(windowRole::kAnnotationOverlay).x();
    // Out of the way: the pointer picture hangs from the mouse.
    mouseMove(screen.topLeft() + QPoint(screen.width() - 40, 20));
    QImage shown;
    QRect pointer;
    const auto frozenDiffers = [&] {
        shown = grabDesktop().copy(screen);
        pointer = windowRect(windowRole::kPointer).translated(-screen.topLeft());
        return differing(shown, before, QRect(QPoint(), screen.size()), pointer);
    };
    waitUntil([&] { return frozenDiffers() == 0; });
    EXPECT_EQ(frozenDiffers(), 0) << "the frozen picture is the screen's own pixels";

    const QPoint from = screen.topLeft() + QPoint(100, 200);
    drag(from, from + QPoint(400, 0), 10);
    mouseMove(screen.topLeft() + QPoint(screen.width() - 40, 20));
    waitUntil([&] {
        const QImage now = grabDesktop().copy(screen);
        for (const int x : {250, 400})
            if (rowsOf(now, x, 150, 250, qRgb(255, 0, 0)).size() != qRound(8 * factor))
                return false;
        return true;
    });
    shown = grabDesktop().copy(screen);
    saveScreenshot(shot);
    const int below = qRound(2 * factor);
    for (const int x : {250, 400}) {
        const QList<int> rows = rowsOf(shown, x, 150, 250, qRgb(255, 0, 0));
        ASSERT_EQ(rows.size(), qRound(8 * factor)) << "column " << x;
        EXPECT_EQ(rows.last() - rows.first(), rows.size() - 1) << "one band, column " << x;
        EXPECT_LE(qAbs((rows.first() + rows.last()) / 2.0 - (200 + below)), 1.0) << "column " << x;
    }
    key(QStringLiteral("Escape"));
    ASSERT_TRUE(waitUntil([] { return !isVisible(windowRole::kAnnotationOverlay) && !toolbarRect().isEmpty(); }));
}

} // namespace

TEST(MixedDensity, TheToolbarAndTheOverlayAreRightOnTheScreenTheyStandOn)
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
    EXPECT_EQ(toolbarRect().topLeft(), toolbar::kStart);
    const QImage plain = QImage(art + QStringLiteral(".png")).convertToFormat(QImage::Format_ARGB32);
    waitUntil([&] { return meanDifference(grabDesktop(), toolbarRect().topLeft(), plain) < 6; });
    EXPECT_LT(meanDifference(grabDesktop(), toolbarRect().topLeft(), plain), 6);

    // Dragged onto the projector it is twice as large there, and sharp.
    drag(toolbarRect().topLeft() + toolbar::offset(toolbar::kGrip), QPoint(2600, 300), 30);
    ASSERT_TRUE(waitUntil([] { return kProjector.contains(toolbarRect()); }))
        << toolbarRect().x() << "," << toolbarRect().y();
    pressScaled(toolbar::kPlate, 2);
    ASSERT_TRUE(waitUntil([] { return toolbarRect().size() == QSize(240, 422); }))
        << toolbarRect().width() << "x" << toolbarRect().height();
    const QImage dense = QImage(art + QStringLiteral("@2x.png")).convertToFormat(QImage::Format_ARGB32);
    const QImage enlarged = plain.scaled(dense.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_ARGB32);
    waitUntil([&] {
        const QImage shown = grabDesktop();
        return meanDifference(shown, toolbarRect().topLeft(), dense) * 1.5 <
               meanDifference(shown, toolbarRect().topLeft(), enlarged);
    });
    const QImage desktop = grabDesktop();
    desktop.save(saveScreenshot(QStringLiteral("mixed-density-toolbar-on-projector")));
    const double toDense = meanDifference(desktop, toolbarRect().topLeft(), dense);
    const double toEnlarged = meanDifference(desktop, toolbarRect().topLeft(), enlarged);
    EXPECT_LT(toDense * 1.5, toEnlarged) << toDense << " from the dense rendering, " << toEnlarged
                                         << " from an enlarged one";

    // Its buttons take clicks over the whole of the larger art (the shape is
    // made for the projector's density), and the overlay is the projector's.
    checkOverlay(projectorSlide, kProjector, 2, QStringLiteral("mixed-density-overlay-projector"));

    // Back on the laptop, everything is at 100 % again.
    ASSERT_TRUE(waitUntil([] { return kProjector.contains(toolbarRect()); }));
    pressScaled(toolbar::kPlate, 2);
    drag(toolbarRect().topLeft() + toolbar::offset(toolbar::kGrip, 2), QPoint(1000, 500), 30);
    ASSERT_TRUE(waitUntil([] { return kLaptop.contains(toolbarRect()); }))
        << toolbarRect().x() << "," << toolbarRect().y();
    checkOverlay(laptopSlide, kLaptop, 1, QStringLiteral("mixed-density-overlay-laptop"));
}

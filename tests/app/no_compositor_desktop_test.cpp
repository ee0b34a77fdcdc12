// Podium on an X server without a compositor, where nothing blends a
// window's half-transparent pixels over what lies below: the toolbar keeps
// clean edges (no dark fringe) and stays above a full-screen slide show.
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <gtest/gtest.h>

using namespace desktop;

namespace {

// Pixels of the window that do not show what a hard-edged picture over
// white shows: the art's own colour from half alpha up, white below.
int wrongPixels(const QImage &screen, const QRect &window, const QImage &art)
{
    if (window.size() != art.size())
        return window.width() * window.height();
    int wrong = 0;
    for (int y = 0; y < art.height(); ++y) {
        for (int x = 0; x < art.width(); ++x) {
            const QRgb drawn = art.pixel(x, y);
            const QRgb expected = qAlpha(drawn) >= 128 ? drawn : qRgb(255, 255, 255);
            if (!colorsMatch(screen.pixel(window.topLeft() + QPoint(x, y)), expected, 12))
                ++wrong;
        }
    }
    return wrong;
}

} // namespace

TEST(WithoutACompositor, TheToolbarHasCleanEdgesAboveAFullScreenSlideShow)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    ClickTarget slides(QRect(QPoint(0, 0), screenSize()), Qt::white, ClickTarget::Kind::FullScreen);
    ASSERT_TRUE(slides.activate());

    // The slide show is active, so the toolbar wears its compact look; the
    // full one counts as well, should Podium get the keyboard back.
    const QImage compact = toolbar::art(QStringLiteral("back0_Image"));
    const QImage full = toolbar::art(QStringLiteral("back_Image"));
    int wrong = -1;
    const bool clean = waitUntil([&] {
        const QRect window = visibleWindows(windowRole::kToolbar).value(0);
        if (window.isEmpty())
            return false;
        const QImage screen = grabScreen();
        wrong = std::min(wrongPixels(screen, window, compact), wrongPixels(screen, window, full));
        return wrong == 0;
    });
    saveScreenshot(QStringLiteral("toolbar-without-compositor"));
    EXPECT_TRUE(clean) << wrong << " pixels of the toolbar are not its art's over the white slide";
}

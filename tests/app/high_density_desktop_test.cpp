// Podium on a screen of high pixel density (Qt scaling everything by 2, as
// on a laptop at 200 %): the toolbar shows its art rendered at the screen's
// density, not an enlarged plain picture, and its transparent corners still
// let clicks through to the program below.
#include "desktop_session.h"
#include "palette_map.h"
#include "scaled_desktop.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <QImage>

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <utility>

using namespace desktop;

namespace {

const QColor kSlides(0x33, 0x99, 0x33);

} // namespace

class HighDensity : public testing::TestWithParam<const char *> {};

TEST_P(HighDensity, TheToolbarIsSharpAndItsTransparentCornersLetClicksThrough)
{
    const double factor = QByteArray(GetParam()).toDouble();
    const QRect area(1200, 300, 720, 780);
    ClickTarget slides(area, kSlides);
    PodiumRun podium;
    {
        ProgramEnvironment scaled("QT_SCALE_FACTOR", GetParam());
        ASSERT_TRUE(podium.start());
    }
    // The first place, (screen - (150, 280)) in the program's coordinates,
    // is that many times as far in the screen's pixels.
    const QRect bar = visibleWindows(windowRole::kToolbar).value(0);
    const QPoint first(qRound((1920 / factor - 150) * factor), qRound((1080 / factor - 280) * factor));
    EXPECT_LE((bar.topLeft() - first).manhattanLength(), 2) << bar.x() << "," << bar.y();
    // Compact (80 x 104) or full (120 x 211), scaled.
    const bool full = qAbs(bar.width() - 120 * factor) <= 1;
    const QString name = full ? QStringLiteral("back_Image") : QStringLiteral("back0_Image");
    const QSize logical = full ? QSize(120, 211) : QSize(80, 104);
    ASSERT_LE(qAbs(bar.width() - logical.width() * factor) + qAbs(bar.height() - logical.height() * factor), 2)
        << bar.width() << "x" << bar.height();
    mouseMove({100, 100});

    const QString art = podium.folder() + QStringLiteral("/art/toolbar/") + name;
    // The dense rendering and an enlarged plain one, both at the size shown.
    const QImage dense = QImage(art + QStringLiteral("@2x.png"))
                             .scaled(bar.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32);
    const QImage enlarged = QImage(art + QStringLiteral(".png"))
                                .scaled(bar.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_ARGB32);
    // The screen is clearly nearer the dense rendering than the enlarged
    // one (at 150 % both are resampled, so neither matches exactly).
    waitUntil([&] {
        const QImage shown = grabScreen();
        return meanDifference(shown, bar.topLeft(), dense) * 1.5 < meanDifference(shown, bar.topLeft(), enlarged);
    });
    const QImage screen = grabScreen();
    screen.save(saveScreenshot(QStringLiteral("high-density-toolbar-") + QString::fromLatin1(GetParam())));
    const double shownToDense = meanDifference(screen, bar.topLeft(), dense);
    const double shownToEnlarged = meanDifference(screen, bar.topLeft(), enlarged);
    EXPECT_LT(shownToDense * 1.5, shownToEnlarged)
        << "the screen is " << shownToDense << " from the dense rendering and " << shownToEnlarged
        << " from an enlarged picture";

    // A spot of the art fully transparent for a few pixels around, inside
    // the window's rectangle: a click there reaches the slides.
    const auto clear = [&](int cx, int cy) {
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x)
                if (!dense.rect().contains(x, y) || qAlpha(dense.pixel(x, y)) != 0)
                    return false;
        return true;
    };
    QPoint hole(-1, -1);
    for (int y = 2; y < dense.height() - 2 && hole.x() < 0; ++y)
        for (int x = 2; x < dense.width() - 2; ++x)
            if (clear(x, y)) {
                hole = QPoint(x, y);
                break;
            }
    ASSERT_GE(hole.x(), 0) << "the toolbar's art has transparent corners";
    click(bar.topLeft() + hole);
    EXPECT_TRUE(waitUntil([&] { return !slides.clicks().isEmpty(); }, 3000)) << "at " << hole.x() << "," << hole.y();
}

INSTANTIATE_TEST_SUITE_P(Scales, HighDensity, testing::Values("2", "1.5"),
                         [](const testing::TestParamInfo<const char *> &scale) {
                             return QByteArray(scale.param).replace('.', '_').prepend("x").toStdString();
                         });

namespace {

} // namespace

// The doodle pointer at 200 %: the frozen picture is the screen's own
// pixels, not a half-size copy shown enlarged, and a stroke of width 8 is 16
// of the screen's pixels, sharp against the picture.
TEST(HighDensityOverlay, TheFrozenPictureIsTheScreensPixelsAndAStrokeOf8Is16PixelsWide)
{
    const QRect screenRect(QPoint(0, 0), screenSize());
    NoiseWindow slide(screenRect, 1);
    PodiumRun podium; // no jbset.ini: the doodle pointer, red, 8 wide
    {
        ProgramEnvironment scaled("QT_SCALE_FACTOR", "2");
        ASSERT_TRUE(podium.start());
    }
    ASSERT_TRUE(waitUntil([&] { return grabScreen().pixel(40, 40) == slide.picture().pixel(40, 40); }));

    // The screen as it is before: the slide, and the group characters
    // standing over it; the toolbar hides itself before the picture is
    // taken, so there the slide is what the picture shows.
    mouseMove({1900, 20});
    // Until the screen stands still, nothing of it is "before".
    QImage before = grabScreen();
    waitUntil([&] {
        QImage now = grabScreen();
        const bool still = now == before;
        before = std::move(now);
        return still;
    });
    const QRect bar = toolbarRect();
    for (int y = bar.top(); y <= bar.bottom(); ++y)
        for (int x = bar.left(); x <= bar.right(); ++x)
            before.setPixel(x, y, slide.picture().pixel(x, y));

    pressScaled(toolbar::kPointer, 2);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kAnnotationOverlay) && isVisible(windowRole::kPointer); }));
    EXPECT_EQ(windowRect(windowRole::kAnnotationOverlay), screenRect);
    const QPoint mouse(1301, 301);
    mouseMove(mouse);
    waitUntil([&] {
        const QPoint at = windowRect(windowRole::kPointer).topLeft();
        return qAbs(at.x() - mouse.x()) <= 1 && qAbs(at.y() - mouse.y()) <= 1;
    });
    // Frozen: the slide changes underneath, the screen shows it as it was,
    // also a moment after the slide has drawn its change.
    slide.change(2);
    ASSERT_TRUE(waitUntil([&] { return slide.drawn(); }));
    pause(200);
    QImage screen = grabScreen();
    saveScreenshot(QStringLiteral("high-density-overlay-frozen"));

    // The pointer picture stands with its corner (its tip) on the mouse.
    const QRect pointer = windowRect(windowRole::kPointer);
    // (Within one of the screen's pixels: the program places windows in its
    // own pixels, two of the screen's.)
    EXPECT_LE(qAbs(pointer.x() - mouse.x()), 1) << pointer.x() << "," << pointer.y();
    EXPECT_LE(qAbs(pointer.y() - mouse.y()), 1) << pointer.x() << "," << pointer.y();
    // Drawn from the dense rendering, placed so that the stick's tip, near
    // its corner, is where the mouse points.
    const QString stick = podium.folder() + QStringLiteral("/art/pointer/JB_zz");
    const QRect tipArea(0, 0, 120, 240);
    const QImage dense = QImage(stick + QStringLiteral("@2x.png")).copy(tipArea).convertToFormat(QImage::Format_ARGB32);
    const QImage enlarged =
        QImage(stick + QStringLiteral(".png"))
            .scaled(QImage(stick + QStringLiteral("@2x.png")).size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .copy(tipArea)
            .convertToFormat(QImage::Format_ARGB32);
    const double shownToDense = meanDifference(screen, pointer.topLeft(), dense);
    const double shownToEnlarged = meanDifference(screen, pointer.topLeft(), enlarged);
    EXPECT_LT(shownToDense, 6) << "the tip is not where the dense stick has it (one pixel off gives about 45)";
    EXPECT_LT(shownToDense * 1.5, shownToEnlarged) << "the screen is " << shownToDense << " from the dense stick and "
                                                   << shownToEnlarged << " from an enlarged one";

    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (!pointer.contains(x, y) && screen.pixel(x, y) != before.pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
    EXPECT_EQ(differing, 0) << "pixels unlike the screen before, first at " << first.x() << "," << first.y();

    // A drag draws 16 rows of pure red, 4 below the mouse (2 of the
    // program's pixels), and leaves every pixel beside them as it was.
    const QRgb red = qRgb(255, 0, 0);
    drag({300, 500}, {900, 500}, 12);
    mouseMove({300, 900});
    waitUntil([&] {
        const QImage shown = grabScreen();
        for (const int x : {451, 600, 750})
            if (rowsOf(shown, x, 470, 540, red).size() != 16)
                return false;
        return true;
    });
    screen = grabScreen();
    saveScreenshot(QStringLiteral("high-density-overlay-stroke"));
    for (const int x : {451, 600, 750}) {
        const QList<int> rows = rowsOf(screen, x, 470, 540, red);
        ASSERT_EQ(rows.size(), 16) << "column " << x;
        EXPECT_EQ(rows.last() - rows.first(), 15) << "one band, column " << x;
        EXPECT_LE(qAbs((rows.first() + rows.last()) / 2.0 - 504), 1.0) << "column " << x;
        for (int y = 470; y <= 540; ++y) {
            if (!rows.contains(y)) {
                EXPECT_EQ(screen.pixel(x, y), before.pixel(x, y)) << "sharp: " << x << "," << y;
            }
        }
    }

    key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntil([] { return !isVisible(windowRole::kAnnotationOverlay); }));
}

namespace {

// The mouse cursor as the X server shows it now: its picture, its hot spot
// and where the mouse is.
struct ShownCursor {
    QImage picture;
    QPoint hotSpot;
    QPoint mouse;
};

ShownCursor shownCursor()
{
    ShownCursor shown;
    xcb_connection_t *connection = xcb_connect(qPrintable(display()), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return shown;
    }
    std::free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 4, 0), nullptr));
    xcb_xfixes_get_cursor_image_reply_t *reply =
        xcb_xfixes_get_cursor_image_reply(connection, xcb_xfixes_get_cursor_image(connection), nullptr);
    if (reply) {
        const uint32_t *pixels = xcb_xfixes_get_cursor_image_cursor_image(reply);
        shown.picture = QImage(reply->width, reply->height, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < reply->height; ++y)
            for (int x = 0; x < reply->width; ++x)
                shown.picture.setPixel(x, y, pixels[y * reply->width + x]);
        shown.hotSpot = QPoint(reply->xhot, reply->yhot);
        shown.mouse = QPoint(reply->x, reply->y);
        std::free(reply);
    }
    xcb_disconnect(connection);
    return shown;
}

} // namespace

// The pen tool's cursor at 200 %: drawn from the dense rendering at the
// screen's pixels (as large as at 100 %, not half the size or blurred), its
// hot spot on the pencil's tip, and a stroke starts where the tip points.
TEST(HighDensityOverlay, ThePenCursorIsSharpAndAStrokeStartsAtItsTip)
{
    PodiumRun podium;
    {
        ProgramEnvironment scaled("QT_SCALE_FACTOR", "2");
        ASSERT_TRUE(podium.start());
    }
    pressScaled(toolbar::kDrawing, 2);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kDrawingPalette); }));
    click(windowRect(windowRole::kDrawingPalette).topLeft() + palette::kPenTool * 2);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kAnnotationOverlay); }));
    const QPoint mouse(701, 401);
    mouseMove(mouse + QPoint(30, 30));
    mouseMove(mouse);
    ASSERT_TRUE(waitUntil([&] { return shownCursor().picture.width() == 64; }, 3000))
        << "a cursor of " << shownCursor().picture.width() << " pixels";

    const ShownCursor cursor = shownCursor();
    EXPECT_EQ(cursor.mouse, mouse);
    EXPECT_EQ(cursor.hotSpot, QPoint(24, 48)) << "the pencil's tip, (12, 24) of the drawing, at twice the place";
    EXPECT_GT(qAlpha(cursor.picture.pixel(cursor.hotSpot)), 128) << "the hot spot is on the drawing";
    // Its pixels are the dense rendering's, not an enlarged small one.
    const QImage dense = QImage(podium.folder() + QStringLiteral("/art/cursors/pen@2x.png"))
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(dense.size(), cursor.picture.size());
    int unlike = 0;
    for (int y = 0; y < dense.height(); ++y)
        for (int x = 0; x < dense.width(); ++x)
            unlike += qAbs(qAlpha(dense.pixel(x, y)) - qAlpha(cursor.picture.pixel(x, y))) > 16;
    EXPECT_LT(unlike, 20) << "pixels unlike the dense rendering";

    // A short stroke from the mouse: its round end is centred on the tip.
    const QRgb red = qRgb(255, 0, 0);
    drag(mouse, mouse + QPoint(60, 0), 6);
    mouseMove({1500, 100});
    waitUntil([&] { return rowsOf(grabScreen(), mouse.x() + 30, mouse.y() - 20, mouse.y() + 20, red).size() == 16; });
    const QImage screen = grabScreen();
    saveScreenshot(QStringLiteral("high-density-pen-stroke"));
    const QList<int> rows = rowsOf(screen, mouse.x() + 30, mouse.y() - 20, mouse.y() + 20, red);
    ASSERT_EQ(rows.size(), 16) << "8 of the program's pixels are 16 of the screen's";
    EXPECT_LE(qAbs((rows.first() + rows.last()) / 2.0 - mouse.y()), 1.0);
    int left = mouse.x();
    while (left > mouse.x() - 20 && (screen.pixel(left - 1, mouse.y()) & 0xFFFFFF) == (red & 0xFFFFFF))
        --left;
    EXPECT_LE(qAbs(left - (mouse.x() - 8)), 1) << "the stroke's end reaches 8 pixels behind the tip: " << left;
}

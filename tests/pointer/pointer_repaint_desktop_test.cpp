// Following the mouse moves the pointer window and nothing else: its
// picture is drawn and sent to the display once when it comes up, never
// again while it moves.
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <xcb/xcb.h>

#include <cstdlib>

#include <gtest/gtest.h>

using namespace desktop;

namespace {

// A spot inside the arrow's body, well away from its outline.
const QRect kMark(22, 44, 8, 8);
const QRgb kMarkColor = qRgb(0xff, 0x00, 0xff);

// Paints a small square straight into another program's window, as any X
// client may. The square stays there exactly as long as that program does
// not draw or send its window content again.
void markWindow(xcb_window_t window, const QRect &r)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    // On a 32-bit window the pixel value carries the alpha in its top byte.
    const uint32_t values[] = {0xff000000u | kMarkColor};
    xcb_create_gc(c, gc, window, XCB_GC_FOREGROUND, values);
    const xcb_rectangle_t rect = {int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())};
    xcb_poly_fill_rectangle(c, window, gc, 1, &rect);
    xcb_free_gc(c, gc);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
}

xcb_window_t windowId(const QString &title)
{
    return visibleWindowIds(title).value(0).toUInt();
}

QRect pointerGeometry()
{
    const QList<QRect> windows = visibleWindows(windowRole::kPointer);
    return windows.isEmpty() ? QRect() : windows.first();
}

bool markShownAt(const QPoint &pointer)
{
    const QImage screen = grabScreen();
    for (int y = kMark.top(); y <= kMark.bottom(); ++y) {
        for (int x = kMark.left(); x <= kMark.right(); ++x) {
            if ((screen.pixel(pointer + QPoint(x, y)) & 0xFFFFFF) != (kMarkColor & 0xFFFFFF))
                return false;
        }
    }
    return true;
}

// The arrow's own pixels stand where the mark was: the picture was drawn
// anew over it. Only the arrow's opaque pixels count; the spot lies inside
// its body, so they are all of them.
bool arrowShownUnderMarkAt(const QPoint &pointer)
{
    const QImage arrow = QImage(qEnvironmentVariable("PODIUM_BIN_DIR") + QStringLiteral("/art/pointer/JB_jt.png"))
                             .convertToFormat(QImage::Format_ARGB32);
    const QImage screen = grabScreen();
    int solid = 0;
    for (int y = kMark.top(); y <= kMark.bottom(); ++y) {
        for (int x = kMark.left(); x <= kMark.right(); ++x) {
            const QRgb drawn = arrow.pixel(x, y);
            if (qAlpha(drawn) != 255)
                continue;
            ++solid;
            if (!colorsMatch(screen.pixel(pointer + QPoint(x, y)), drawn, 3))
                return false;
        }
    }
    return solid == kMark.width() * kMark.height();
}

void pressPointerButton()
{
    clickToolbarButton(toolbar::kPointer);
}

} // namespace

TEST(PointerRepaint, MovingThePointerDoesNotDrawItAgain)
{
    PodiumRun podium;
    podium.writeDataFile(QStringLiteral("jbset.ini"), QByteArray("[leixing]\r\nlx=gb\r\n"));
    ASSERT_TRUE(podium.start());
    pressPointerButton();
    ASSERT_TRUE(waitUntil([] { return pointerGeometry().size() == QSize(132, 132); }));
    mouseMove(QPoint(500, 300));
    ASSERT_TRUE(waitUntil([] { return pointerGeometry().topLeft() == QPoint(500, 300); }));
    // The picture it came up with is on the screen: the mark goes over it.
    ASSERT_TRUE(waitUntil([] { return arrowShownUnderMarkAt(QPoint(500, 300)); }));

    markWindow(windowId(windowRole::kPointer), kMark);
    ASSERT_TRUE(waitUntil([] { return markShownAt(QPoint(500, 300)); }));

    // Across the screen, to its corner, partly off its edges and back, then
    // still.
    QPoint at;
    for (const QPoint &p :
         {QPoint(640, 380), QPoint(1850, 1000), QPoint(0, 0), QPoint(900, 500), QPoint(901, 500), QPoint(1200, 700)}) {
        mouseMove(p);
        ASSERT_TRUE(waitUntil([&] { return pointerGeometry().topLeft() == p; }));
        at = p;
    }
    pause(500); // for a drawing that must not come
    EXPECT_TRUE(markShownAt(at)) << "the picture was drawn again while following";
    saveScreenshot(QStringLiteral("pointer-marked"));

    // Bringing the pointer up again does draw it anew: the mark is gone.
    pressPointerButton();
    ASSERT_TRUE(waitUntil([] { return !isVisible(windowRole::kPointer); }));
    pressPointerButton();
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kPointer); }));
    mouseMove(at);
    ASSERT_TRUE(waitUntil([&] { return pointerGeometry().topLeft() == at; }));
    EXPECT_TRUE(waitUntil([&] { return arrowShownUnderMarkAt(at); }));
    EXPECT_FALSE(markShownAt(at));
}

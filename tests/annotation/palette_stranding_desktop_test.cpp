// The palette never strands the teacher: closed from outside it does what
// its close button does, and Esc reaches the overlay after any number of
// tool changes.
#include "palette_map.h"
#include "shell/window_roles.h"

#include <QImage>
#include <QPainter>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

using namespace desktop;

namespace {

using palette::kPenTool;
using palette::kRectangleTool;
using palette::kRibbon;

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : 0;
    std::free(r);
    return a;
}

// What a window manager sends when the teacher closes a window (Alt+F4,
// the close entry of a window menu).
void askToClose(const QString &window)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = visibleWindowIds(window).value(0).toUInt();
    event.type = atom(c, "WM_PROTOCOLS");
    event.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    // A round trip before hanging up: the server may drop a leaving
    // client's requests that it has not read yet.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
}

bool overlayUp()
{
    return isVisible(windowRole::kAnnotationOverlay);
}

} // namespace

TEST(PaletteStranding, ClosedFromOutsideItClosesTheOverlayAndBringsTheToolbarBack)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    const QRect p = openPalette();
    ASSERT_FALSE(p.isNull());
    click(p.topLeft() + kPenTool);
    ASSERT_TRUE(waitUntil(overlayUp)) << "the pen opens the overlay";
    ASSERT_TRUE(waitUntil([] { return overlayTookOverWith(palette::kPenButton); }));

    // Alt+F4 with the palette in front: whatever the window manager does
    // with it, a Podium window the teacher can use is left.
    click(p.topLeft() + kRibbon);
    key(QStringLiteral("alt+F4"));
    // Time for whatever the window manager does with it, or nothing; what it
    // set going then comes to rest.
    pause(500);
    waitUntil([] {
        return (isVisible(windowRole::kDrawingPalette) || isVisible(windowRole::kToolbar)) &&
               isVisible(windowRole::kDrawingPalette) == overlayUp();
    });
    EXPECT_TRUE(isVisible(windowRole::kDrawingPalette) || isVisible(windowRole::kToolbar));
    EXPECT_EQ(isVisible(windowRole::kDrawingPalette), overlayUp()) << "no overlay without its palette";

    if (isVisible(windowRole::kDrawingPalette)) {
        askToClose(windowRole::kDrawingPalette);
        EXPECT_TRUE(waitUntil([] { return !isVisible(windowRole::kDrawingPalette); }));
    }
    EXPECT_TRUE(waitUntil([] { return isVisible(windowRole::kToolbar) && !overlayUp(); }))
        << "the overlay closed and the toolbar came back";
}

TEST(PaletteStranding, EscClosesTheOverlayAfterASecondTool)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    const QRect p = openPalette();
    ASSERT_FALSE(p.isNull());
    click(p.topLeft() + kPenTool);
    ASSERT_TRUE(waitUntil(overlayUp));
    ASSERT_TRUE(waitUntil([] { return overlayTookOverWith(palette::kPenButton); }));
    click(p.topLeft() + kRectangleTool);
    EXPECT_TRUE(waitUntil([] { return overlayTookOverWith(palette::kRectangleButton); }))
        << "the overlay has the keyboard back from the palette";
    key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntil([] { return !overlayUp(); }, 3000)) << "Esc reached the overlay";
}

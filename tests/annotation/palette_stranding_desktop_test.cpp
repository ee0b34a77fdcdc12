// The palette never strands the teacher: closed from outside it does what
// its close button does, and Esc reaches the overlay after any number of
// tool changes.
#include "palette_map.h"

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
const QPoint kRibbon(132, 100);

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
    return isVisible(QStringLiteral("Draw_Frm"));
}

QImage paletteArt(const QString &name)
{
    return QImage(qEnvironmentVariable("PODIUM_BIN_DIR") + QStringLiteral("/art/palette/") + name +
                  QStringLiteral(".png"))
        .convertToFormat(QImage::Format_ARGB32);
}

// The palette's tool button with this art and corner (in the palette's
// coordinates) stands on the screen selected: its art over the tray of the
// palette's background, as far as the tool panel (at 11,8) shows it. So the
// palette has taken the click and stands above the overlay.
bool toolShownSelected(const QString &name, const QPoint &corner)
{
    const QRect p = paletteWindow();
    if (p.isNull())
        return false;
    QImage expected = paletteArt(QStringLiteral("background"));
    QPainter(&expected).drawImage(corner, paletteArt(name + QStringLiteral("_selected")));
    const QRect shown = QRect(corner, paletteArt(name).size()) & QRect(11, 8, 103, 128);
    const QImage screen = grabScreen();
    int same = 0;
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x)
            same += colorsMatch(screen.pixel(p.topLeft() + QPoint(x, y)), expected.pixel(x, y), 6);
    return same > shown.width() * shown.height() * 95 / 100;
}

// The overlay has taken over from the palette's tool: it covers the screen
// and has the keyboard back from the palette, which stands above it with
// the tool selected.
bool overlayTookOverFrom(const QString &tool, const QPoint &corner)
{
    return visibleWindows(QStringLiteral("Draw_Frm")).value(0) == QRect(QPoint(0, 0), screenSize()) &&
           hasFocus(QStringLiteral("Draw_Frm")) && toolShownSelected(tool, corner);
}
// Their buttons' corners: the tool panel stands at 11,8.
const QPoint kPenCorner(11 + 6, 8 + 10);
const QPoint kRectangleCorner(11 + 7, 8 + 54);

} // namespace

TEST(PaletteStranding, ClosedFromOutsideItClosesTheOverlayAndBringsTheToolbarBack)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    const QRect p = openPalette();
    ASSERT_FALSE(p.isNull());
    click(p.topLeft() + kPenTool);
    ASSERT_TRUE(waitUntil(overlayUp)) << "the pen opens the overlay";
    ASSERT_TRUE(waitUntil([] { return overlayTookOverFrom(QStringLiteral("pen_pbtn"), kPenCorner); }));

    // Alt+F4 with the palette in front: whatever the window manager does
    // with it, a Podium window the teacher can use is left.
    click(p.topLeft() + kRibbon);
    key(QStringLiteral("alt+F4"));
    // Time for whatever the window manager does with it, or nothing; what it
    // set going then comes to rest.
    pause(500);
    waitUntil([] {
        return (isVisible(QStringLiteral("ht_frm")) || isVisible(QStringLiteral("Main_Frm"))) &&
               isVisible(QStringLiteral("ht_frm")) == overlayUp();
    });
    EXPECT_TRUE(isVisible(QStringLiteral("ht_frm")) || isVisible(QStringLiteral("Main_Frm")));
    EXPECT_EQ(isVisible(QStringLiteral("ht_frm")), overlayUp()) << "no overlay without its palette";

    if (isVisible(QStringLiteral("ht_frm"))) {
        askToClose(QStringLiteral("ht_frm"));
        EXPECT_TRUE(waitUntil([] { return !isVisible(QStringLiteral("ht_frm")); }));
    }
    EXPECT_TRUE(waitUntil([] { return isVisible(QStringLiteral("Main_Frm")) && !overlayUp(); }))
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
    ASSERT_TRUE(waitUntil([] { return overlayTookOverFrom(QStringLiteral("pen_pbtn"), kPenCorner); }));
    click(p.topLeft() + kRectangleTool);
    EXPECT_TRUE(waitUntil([] { return overlayTookOverFrom(QStringLiteral("fang_pbtn"), kRectangleCorner); }))
        << "the overlay has the keyboard back from the palette";
    key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntil([] { return !overlayUp(); }, 3000)) << "Esc reached the overlay";
}

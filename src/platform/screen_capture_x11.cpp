#include "platform/screen_capture.h"

#include "platform/compositor_x11.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QSysInfo>
#include <QThread>
#include <qguiapplication_platform.h>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

namespace platform {

namespace {
// Without a compositor the windows under ours repaint themselves once the
// server has exposed them, on their own schedule; this short wait covers it.
constexpr unsigned long kSettleMilliseconds = 40;
// With a compositor the areas are watched; it normally repaints them within
// a few milliseconds, and this is as long as a slow one is waited for.
constexpr int kSettleLimitMilliseconds = 100;

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_screen_t *firstScreen(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
}

template <typename T> struct FreeDeleter {
    void operator()(T *p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter<T>>;

// Sends what is queued and waits until the X server has handled it.
void roundTrip(xcb_connection_t *connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// The root window's pixels in an area (clipped to the root), as the server
// sends them; empty when there is nothing to read.
QByteArray rootPixels(xcb_connection_t *connection, const QRect &area)
{
    xcb_screen_t *screen = firstScreen(connection);
    const QRect r = area.intersected(QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels));
    if (r.isEmpty())
        return {};
    const Reply<xcb_get_image_reply_t> image(
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root,
                                          static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()),
                                          static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height()), ~0u),
                            nullptr));
    if (!image)
        return {};
    return QByteArray(reinterpret_cast<const char *>(xcb_get_image_data(image.get())),
                      xcb_get_image_data_length(image.get()));
}

// An area in the program's coordinates as the X server counts it: a scaled
// screen keeps its corner where the server has it and stretches from there.
QRect deviceArea(const QRect &area, const QScreen *screen)
{
    if (!screen)
        return area;
    const QPoint origin = screen->geometry().topLeft();
    const qreal ratio = screen->devicePixelRatio();
    const QPoint corner =
        origin + QPoint(qRound((area.x() - origin.x()) * ratio), qRound((area.y() - origin.y()) * ratio));
    return QRect(corner, QSize(qRound(area.width() * ratio), qRound(area.height() * ratio)));
}

// The screen copied through memory shared with the X server: the pixels are
// not sent over the connection, and the memory is reused from one capture to
// the next, so a capture costs the server's copy and no fresh pages. The
// picture handed out is drawn on in place (an annotation page); its memory
// comes back here when the last copy of the picture goes.
class SharedCapture {
public:
    static SharedCapture &instance()
    {
        static SharedCapture capture;
        return capture;
    }

    // The area's pixels in QImage::Format_RGB32, or nothing when shared
    // memory cannot be used on this display (a remote one, say) or the
    // server refuses.
    std::optional<QImage> capture(xcb_connection_t *connection, const QRect &area)
    {
        if (!usable(connection) || area.isEmpty())
            return std::nullopt;
        const size_t bytes = size_t(area.width()) * size_t(area.height()) * 4;
        Segment *segment = takeSpare(bytes);
        if (!segment)
            segment = attach(connection, bytes);
        if (!segment)
            return std::nullopt;
        xcb_generic_error_t *error = nullptr;
        const Reply<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(
            connection,
            xcb_shm_get_image(connection, firstScreen(connection)->root, static_cast<int16_t>(area.x()),
                              static_cast<int16_t>(area.y()), static_cast<uint16_t>(area.width()),
                              static_cast<uint16_t>(area.height()), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment->id, 0),
            &error));
        if (!reply || error || reply->size < bytes) {
            std::free(error);
            giveBack(segment);
            return std::nullopt;
        }
        // The server leaves the byte above a 24-bit pixel empty; the format
        // promises it opaque, and painting relies on that.
        auto *pixel = static_cast<quint32 *>(segment->address);
        for (auto *end = pixel + bytes / 4; pixel != end; ++pixel)
            *pixel |= 0xff000000u;
        return QImage(static_cast<uchar *>(segment->address), area.width(), area.height(), area.width() * 4,
                      QImage::Format_RGB32, &SharedCapture::released, segment);
    }

    ~SharedCapture()
    {
        gone_ = true;
        for (Segment *segment : spare_)
            destroy(segment);
    }

private:
    struct Segment {
        xcb_connection_t *connection = nullptr;
        xcb_shm_seg_t id = 0;
        void *address = nullptr;
        size_t bytes = 0;
    };

    // Pixels the server's own way: 32 bits each, red, green and blue in the
    // low three bytes, in this machine's byte order.
    bool usable(xcb_connection_t *connection)
    {
        if (connection != checkedConnection_) {
            checkedConnection_ = connection;
            usable_ = false;
            const Reply<xcb_shm_query_version_reply_t> version(
                xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr));
            const xcb_setup_t *setup = xcb_get_setup(connection);
            const xcb_screen_t *screen = firstScreen(connection);
            const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
            bool layout = screen && (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) == littleEndian &&
                          (screen->root_depth == 24 || screen->root_depth == 32);
            bool formatFound = false;
            for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
                if (screen && f.data->depth == screen->root_depth)
                    formatFound = f.data->bits_per_pixel == 32;
            layout = layout && formatFound && rootVisualIsRgb(screen);
            usable_ = version && layout;
        }
        return usable_;
    }

    static bool rootVisualIsRgb(const xcb_screen_t *screen)
    {
        for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == screen->root_visual)
                    return v.data->red_mask == 0xff0000 && v.data->green_mask == 0xff00 && v.data->blue_mask == 0xff;
        return false;
    }

    Segment *attach(xcb_connection_t *connection, size_t bytes)
    {
        const int shmId = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (shmId < 0)
            return nullptr;
        void *address = shmat(shmId, nullptr, 0);
        if (address == reinterpret_cast<void *>(-1)) {
            shmctl(shmId, IPC_RMID, nullptr);
            return nullptr;
        }
#ifdef MADV_POPULATE_WRITE
        // Our side's pages in one call rather than one fault each; where the
        // kernel cannot, the faults come as the pixels are first touched.
        madvise(address, bytes, MADV_POPULATE_WRITE);
#endif
        const xcb_shm_seg_t id = xcb_generate_id(connection);
        xcb_generic_error_t *error = xcb_request_check(connection, xcb_shm_attach_checked(connection, id, shmId, 0));
        // Marked for removal at once: it goes when both sides have let go,
        // even if the program is killed.
        shmctl(shmId, IPC_RMID, nullptr);
        if (error) {
            std::free(error);
            shmdt(address);
            usable_ = false;
            return nullptr;
        }
        return new Segment{connection, id, address, bytes};
    }

    static void destroy(Segment *segment)
    {
        // At the program's end the connection may be gone; the server lets
        // go of a closed connection's segments itself.
        auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (x11 && x11->connection() == segment->connection) {
            xcb_shm_detach(segment->connection, segment->id);
            xcb_flush(segment->connection);
        }
        shmdt(segment->address);
        delete segment;
    }

    Segment *takeSpare(size_t bytes)
    {
        for (auto it = spare_.begin(); it != spare_.end(); ++it) {
            if ((*it)->bytes >= bytes && (*it)->connection == checkedConnection_) {
                Segment *segment = *it;
                spare_.erase(it);
                return segment;
            }
        }
        return nullptr;
    }

    // One spare is kept, the largest: the next opening reuses its pages.
    void giveBack(Segment *segment)
    {
        spare_.append(segment);
        std::sort(spare_.begin(), spare_.end(), [](Segment *a, Segment *b) { return a->bytes > b->bytes; });
        while (spare_.size() > 1)
            destroy(spare_.takeLast());
    }

    static void released(void *info)
    {
        // A picture may outlive this keeper at the program's end (a window
        // destroyed after it).
        if (gone_)
            destroy(static_cast<Segment *>(info));
        else
            instance().giveBack(static_cast<Segment *>(info));
    }

    static inline bool gone_ = false;

    xcb_connection_t *checkedConnection_ = nullptr;
    bool usable_ = false;
    QList<Segment *> spare_;
};

} // namespace

ShownAreas rememberShownAreas(const QList<QRect> &areas)
{
    ShownAreas shown;
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return shown;
    for (const QRect &area : areas) {
        // The root window counts the screen's pixels, which a scaled
        // desktop has more of than the program's coordinates.
        const QRect native = deviceArea(area, QGuiApplication::screenAt(area.center()));
        QByteArray pixels = rootPixels(connection, native);
        if (pixels.isEmpty())
            continue;
        shown.areas.append(native);
        shown.pixels.append(pixels);
    }
    return shown;
}

void settleHiddenWindows(const ShownAreas &shown)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    // The round trip makes sure the server has unmapped the windows. No
    // events are handled meanwhile, so nothing of ours runs in the middle
    // of an opening.
    roundTrip(connection);
    if (shown.areas.isEmpty() || !x11::compositorRuns(connection)) {
        QThread::msleep(kSettleMilliseconds);
        roundTrip(connection);
        return;
    }
    // A compositor repaints the uncovered areas on its own schedule, and
    // the display gives no signal for "the screen now shows it": look until
    // no area shows what it showed while our windows stood there.
    for (QDeadlineTimer limit(kSettleLimitMilliseconds); !limit.hasExpired(); QThread::usleep(500)) {
        bool allChanged = true;
        for (qsizetype i = 0; i < shown.areas.size() && allChanged; ++i)
            allChanged = rootPixels(connection, shown.areas.at(i)) != shown.pixels.at(i);
        if (allChanged)
            return;
    }
}

QImage capturePrimaryScreen()
{
    return captureScreen(QGuiApplication::primaryScreen());
}

QImage captureScreen(QScreen *screen)
{
    if (!screen)
        return {};
    const QRect area = screen->geometry();
    if (xcb_connection_t *connection = x11Connection()) {
        const QRect device = deviceArea(area, screen);
        if (std::optional<QImage> shot = SharedCapture::instance().capture(connection, device)) {
            // The ratio the pixels really have (a rounded size at 150 %).
            shot->setDevicePixelRatio(qreal(shot->width()) / area.width());
            return *shot;
        }
    }
    // Window 0 stands for the screen itself, one block copy of what is on
    // it; the place is the screen's own, which matters on a second screen
    // that does not start at 0,0. Qt asks the server for the screen's
    // pixels and marks the picture with the screen's ratio.
    QImage shot = screen->grabWindow(0, 0, 0, area.width(), area.height()).toImage();
    if (shot.isNull())
        return {};
    shot = shot.convertToFormat(QImage::Format_RGB32);
    // The ratio the pixels really have (a rounded size at 150 %).
    shot.setDevicePixelRatio(qreal(shot.width()) / area.width());
    return shot;
}

namespace x11 {

bool compositorRuns(xcb_connection_t *connection)
{
    // The selection's atom is asked for once per connection; its owner every
    // time, as a compositor may start or end while Podium runs.
    static xcb_connection_t *askedOn = nullptr;
    static xcb_atom_t selection = XCB_ATOM_NONE;
    if (askedOn != connection) {
        static const char name[] = "_NET_WM_CM_S0";
        const Reply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr));
        if (!atom)
            return false;
        askedOn = connection;
        selection = atom->atom;
    }
    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

} // namespace x11

} // namespace platform

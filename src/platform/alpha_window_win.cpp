#include "platform/native_window.h"

#include <QWidget>

#include <windows.h>

namespace platform::native {
namespace {

// A 32-bit top-down DIB section holding the picture premultiplied, as
// UpdateLayeredWindow wants it.
class PremultipliedBitmap {
public:
    explicit PremultipliedBitmap(const QImage &picture)
    {
        const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = image.width();
        info.bmiHeader.biHeight = -image.height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        void *bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap_ || !bits)
            return;
        // Format_ARGB32_Premultiplied is BGRA in memory on little-endian
        // machines, which is the DIB's own order.
        auto *out = static_cast<uchar *>(bits);
        const int rowBytes = image.width() * 4;
        for (int y = 0; y < image.height(); ++y)
            memcpy(out + qsizetype(y) * rowBytes, image.constScanLine(y), size_t(rowBytes));
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~PremultipliedBitmap()
    {
        if (previous_)
            SelectObject(dc_, previous_);
        if (bitmap_)
            DeleteObject(bitmap_);
        if (dc_)
            DeleteDC(dc_);
    }
    PremultipliedBitmap(const PremultipliedBitmap &) = delete;
    PremultipliedBitmap &operator=(const PremultipliedBitmap &) = delete;

    bool valid() const { return previous_ != nullptr; }
    HDC dc() const { return dc_; }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

} // namespace

bool blendsTranslucentPixels()
{
    // Layered windows are always blended.
    return true;
}

void applyAlphaPicture(QWidget *window, const QImage &picture)
{
    // A layered window shows its picture with per-pixel alpha, and Windows
    // hit-tests it by that alpha: fully transparent pixels pass clicks to the
    // window below, so no window region is needed. The picture is handed
    // over once per change; Qt's own painting of the window paints the same
    // picture, so whichever reaches the screen last shows the same thing.
    auto hwnd = reinterpret_cast<HWND>(window->winId());
    if (!hwnd || picture.isNull())
        return;
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    if (!(style & WS_EX_LAYERED))
        SetWindowLongPtrW(hwnd, GWL_EXSTYLE, style | WS_EX_LAYERED);

    // The native window is measured in device pixels; on a scaled screen
    // the picture is scaled to match, as Qt does when it paints the window.
    const qreal scale = window->devicePixelRatioF();
    const QImage shown = scale == 1.0 ? picture
                                      : picture.scaled((QSizeF(picture.size()) * scale).toSize(), Qt::IgnoreAspectRatio,
                                                       Qt::SmoothTransformation);
    const PremultipliedBitmap bitmap(shown);
    if (!bitmap.valid())
        return;
    SIZE size{LONG(shown.width()), LONG(shown.height())};
    POINT source{0, 0};
    BLENDFUNCTION blend{};
    blend.BlendOp = AC_SRC_OVER;
    blend.SourceConstantAlpha = 255;
    blend.AlphaFormat = AC_SRC_ALPHA;
    HDC screen = GetDC(nullptr);
    UpdateLayeredWindow(hwnd, screen, nullptr, &size, bitmap.dc(), &source, 0, &blend, ULW_ALPHA);
    ReleaseDC(nullptr, screen);
}

} // namespace platform::native

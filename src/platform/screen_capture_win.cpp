#include "platform/screen_capture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <windows.h>

#include <dwmapi.h>

namespace platform {

ShownAreas rememberShownAreas(const QList<QRect> &)
{
    // The frame count below tells when the screen is composed without them.
    return {};
}

void settleHiddenWindows(const ShownAreas &)
{
    // Hiding a window is done by the time ShowWindow returns, but the
    // desktop window manager composes the screen on its own schedule:
    // DwmFlush waits for its next frame, so the second one is composed
    // without the hidden windows. Without composition there is nothing to
    // wait for.
    GdiFlush();
    BOOL composed = FALSE;
    if (SUCCEEDED(DwmIsCompositionEnabled(&composed)) && composed) {
        DwmFlush();
        DwmFlush();
    } else {
        QThread::msleep(20);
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
    // The screen's pixels: the program's coordinates times the scale.
    const qreal scale = screen->devicePixelRatio();
    const int x = qRound(area.x() * scale);
    const int y = qRound(area.y() * scale);
    const int width = qRound(area.width() * scale);
    const int height = qRound(area.height() * scale);
    if (width <= 0 || height <= 0)
        return {};

    QImage shot(width, height, QImage::Format_RGB32);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down, as QImage
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    HDC screenDc = GetDC(nullptr);
    HDC memoryDc = CreateCompatibleDC(screenDc);
    HBITMAP bitmap = CreateCompatibleBitmap(screenDc, width, height);
    bool ok = false;
    if (memoryDc && bitmap) {
        HGDIOBJ previous = SelectObject(memoryDc, bitmap);
        // One block copy of the desktop; CAPTUREBLT takes layered windows
        // (other programs' translucent windows) in as they are seen.
        ok = BitBlt(memoryDc, 0, 0, width, height, screenDc, x, y, SRCCOPY | CAPTUREBLT);
        SelectObject(memoryDc, previous);
        ok = ok && GetDIBits(memoryDc, bitmap, 0, UINT(height), shot.bits(), &info, DIB_RGB_COLORS) == height;
    }
    if (bitmap)
        DeleteObject(bitmap);
    if (memoryDc)
        DeleteDC(memoryDc);
    ReleaseDC(nullptr, screenDc);
    if (!ok)
        return {};
    // GDI leaves the fourth byte undefined; RGB32 wants it opaque.
    for (int row = 0; row < height; ++row) {
        auto *pixel = reinterpret_cast<QRgb *>(shot.scanLine(row));
        for (int column = 0; column < width; ++column)
            pixel[column] |= 0xff000000u;
    }
    shot.setDevicePixelRatio(qreal(width) / area.width());
    return shot;
}

} // namespace platform

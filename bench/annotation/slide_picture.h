#pragma once

#include <QImage>
#include <QRandomGenerator>
#include <QSize>

// Something like a slide: bands of colour with some noise, so no copy can
// take a shortcut over uniform memory. The same picture for every benchmark
// that draws on a frozen screen.
inline QImage slidePicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(42);
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgb((x / 7) & 0xFF, (y / 5) & 0xFF, static_cast<int>(random.generate() & 0x3F));
    }
    return image;
}

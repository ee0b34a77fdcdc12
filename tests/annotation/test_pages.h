#pragma once

// Pages the drawing tests draw on.

#include <QImage>
#include <QRandomGenerator>

namespace test_pages {

inline constexpr QRgb kWhite = 0xFFFFFFFFu;
inline constexpr QRgb kRed = 0xFFFF0000u;
inline constexpr QRgb kBlue = 0xFF0000FFu;
inline constexpr QRgb kGreen = 0xFF00A000u;

// One colour all over.
inline QImage page(int width, int height, QRgb color = kWhite)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A different colour at nearly every pixel, so that any pixel left over from
// an earlier rubber band shows.
inline QImage noise(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = random.generate() | 0xFF000000u;
    }
    return image;
}

} // namespace test_pages

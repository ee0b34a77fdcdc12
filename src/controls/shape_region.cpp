#include "controls/shape_region.h"

#include "platform/device_pixels.h"

#include <QPainter>

#include <vector>

namespace {

constexpr QRgb kColorBits = 0x00FFFFFF;

// The one transparent colour of an indexed picture, if it has exactly one
// and every other colour is opaque.
bool singleTransparentColor(const QImage &picture, QRgb *color)
{
    const QList<QRgb> table = picture.colorTable();
    int transparent = 0;
    for (QRgb c : table) {
        if (qAlpha(c) == 0) {
            ++transparent;
            *color = c;
        } else if (qAlpha(c) != 255) {
            return false;
        }
    }
    return transparent == 1;
}

} // namespace

KeyedBitmap keyedBitmapOf(const QImage &picture)
{
    KeyedBitmap out;
    if (picture.isNull())
        return out;
    QRgb transparent = 0;
    if (picture.format() == QImage::Format_Indexed8 && singleTransparentColor(picture, &transparent)) {
        QImage opaque = picture;
        QList<QRgb> table = opaque.colorTable();
        for (QRgb &c : table)
            c |= 0xFF000000u;
        opaque.setColorTable(table);
        out.bitmap = opaque.convertToFormat(QImage::Format_RGB32);
        out.key = transparent & kColorBits;
        return out;
    }
    if (picture.hasAlphaChannel()) {
        out.bitmap = QImage(picture.size(), QImage::Format_RGB32);
        out.bitmap.fill(Qt::black);
        QPainter p(&out.bitmap);
        p.drawImage(0, 0, picture);
    } else {
        out.bitmap = picture.convertToFormat(QImage::Format_RGB32);
    }
    out.key = out.bitmap.pixel(0, out.bitmap.height() - 1) & kColorBits;
    return out;
}

QRegion bitmapToRegion(const QImage &bitmap, QRgb key)
{
    const QImage img = bitmap.format() == QImage::Format_RGB32 || bitmap.format() == QImage::Format_ARGB32
                           ? bitmap
                           : bitmap.convertToFormat(QImage::Format_RGB32);
    key &= kColorBits;
    const int width = img.width();

    // One pass over the rows collects the runs in the banded order a region
    // keeps them in; a row whose runs repeat the row above only makes that
    // band taller. The region is then made once from the finished list
    // instead of growing it by one union per run.
    std::vector<QRect> rects;
    std::vector<QRect> row;
    size_t bandStart = 0; // first rectangle of the band the last row joined
    size_t bandSize = 0;
    int bandBottom = -1; // last row of that band
    for (int y = 0; y < img.height(); ++y) {
        const auto *px = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        row.clear();
        int x = 0;
        while (x < width) {
            while (x < width && (px[x] & kColorBits) == key)
                ++x;
            const int start = x;
            while (x < width && (px[x] & kColorBits) != key)
                ++x;
            if (x > start)
                row.emplace_back(start, y, x - start, 1);
        }
        if (row.empty())
            continue;
        bool sameAsBand = bandBottom == y - 1 && bandSize == row.size();
        for (size_t i = 0; sameAsBand && i < row.size(); ++i) {
            const QRect &b = rects[bandStart + i];
            sameAsBand = b.left() == row[i].left() && b.right() == row[i].right();
        }
        if (sameAsBand) {
            for (size_t i = 0; i < row.size(); ++i)
                rects[bandStart + i].setBottom(y);
        } else {
            bandStart = rects.size();
            bandSize = row.size();
            rects.insert(rects.end(), row.begin(), row.end());
        }
        bandBottom = y;
    }
    QRegion region;
    if (!rects.empty())
        region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

QRegion shapeRegionOf(const QImage &picture)
{
    const KeyedBitmap keyed = keyedBitmapOf(picture);
    // A picture for a dense screen is cut in its own pixels, and the window
    // is shaped in the program's.
    return platform::logicalRegion(bitmapToRegion(keyed.bitmap, keyed.key), picture.devicePixelRatio());
}

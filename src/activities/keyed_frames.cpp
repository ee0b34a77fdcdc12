/*
 * Cuts pictures out by a key colour. Flattening a picture onto the key first turns its fully
 * transparent pixels into key pixels, so one colour match finds both kinds of hole. Single
 * pictures get alpha 0 there; files read frame by frame get a region and a delay stored at the
 * same index as the frame.
 */
#include "activities/keyed_frames.h"

#include <algorithm>

#include "controls/shape_region.h"

#include <QImageReader>
#include <QPainter>

namespace {
// What a frame waits when its file gives no delay, as common viewers do.
constexpr int kDefaultDelayMs = 100;
// Far more than any character has; stops a file that never ends.
constexpr qsizetype kMaxFrames = 1000;
} // namespace

QImage laidOverKey(const QImage &picture, QRgb key)
{
    QImage out(picture.size(), QImage::Format_RGB32);
    out.fill(QColor::fromRgb(key));
    QPainter p(&out);
    p.drawImage(0, 0, picture);
    return out;
}

QImage keyedOut(const QImage &picture, QRgb key)
{
    QImage out = laidOverKey(picture, key).convertToFormat(QImage::Format_ARGB32);
    // Alpha is left out of the match. A half-transparent pixel was blended with the key, so it
    // normally differs from it and stays, opaque and tinted.
    const QRgb color = key & 0x00FFFFFFu;
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((row[x] & 0x00FFFFFFu) == color)
                row[x] = 0;
    }
    return out;
}

CutFrames readCutFrames(const QString &path, QRgb key, qsizetype maxFrames)
{
    CutFrames cut;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    while (cut.frames.size() < std::min(maxFrames, kMaxFrames)) {
        const QImage frame = reader.read();
        if (frame.isNull())
            break;
        const QImage opaque = laidOverKey(frame, key);
        cut.shapes.append(bitmapToRegion(opaque, key));
        cut.frames.append(opaque.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        const int delay = reader.nextImageDelay();
        cut.delays.append(delay > 0 ? delay : kDefaultDelayMs);
        // An animated format may report a count of 0 when it cannot tell, so only exactly 1 ends
        // the loop early; otherwise a null frame or the limit does.
        if (!reader.supportsAnimation() || reader.imageCount() == 1)
            break;
    }
    return cut;
}

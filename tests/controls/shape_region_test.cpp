// Cutting a window to its picture: the key colour and the region built from
// the runs of non-key pixels.
#include "controls/shape_region.h"

#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cstring>

namespace {

const QRgb kGrey = qRgb(62, 62, 62);

// The region the straightforward way: one union per run of kept pixels.
QRegion naiveRegion(const QImage &bitmap, QRgb key)
{
    QRegion region;
    for (int y = 0; y < bitmap.height(); ++y) {
        bool run = false;
        int start = 0;
        for (int x = 0; x < bitmap.width(); ++x) {
            const bool kept = (bitmap.pixel(x, y) & 0xFFFFFF) != (key & 0xFFFFFF);
            if (kept != run) {
                if (run)
                    region += QRect(QPoint(start, y), QPoint(x - 1, y));
                else
                    start = x;
                run = !run;
            }
        }
        if (run)
            region += QRect(QPoint(start, y), QPoint(bitmap.width() - 1, y));
    }
    return region;
}

bool samePixels(const QRegion &a, const QRegion &b)
{
    return a.xored(b).isEmpty();
}

} // namespace

TEST(ShapeRegion, TransparentLowerLeftMakesBlackTheKey)
{
    QImage picture(6, 4, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixel(1, 1, qRgba(200, 10, 10, 255));
    picture.setPixel(2, 1, qRgba(0, 0, 0, 255));       // opaque black: cut too
    picture.setPixel(3, 1, qRgba(0, 0, 1, 255));       // almost black: kept
    picture.setPixel(4, 2, qRgba(255, 255, 255, 128)); // half transparent: kept
    const KeyedBitmap keyed = keyedBitmapOf(picture);
    EXPECT_EQ(keyed.key, 0u);
    EXPECT_EQ(keyed.bitmap.size(), picture.size());
    const QRegion r = bitmapToRegion(keyed.bitmap, keyed.key);
    EXPECT_TRUE(r.contains(QPoint(1, 1)));
    EXPECT_FALSE(r.contains(QPoint(2, 1)));
    EXPECT_TRUE(r.contains(QPoint(3, 1)));
    EXPECT_TRUE(r.contains(QPoint(4, 2)));
    EXPECT_FALSE(r.contains(QPoint(0, 3)));
    EXPECT_EQ(samePixels(r, QRegion(1, 1, 1, 1) + QRegion(3, 1, 1, 1) + QRegion(4, 2, 1, 1)), true);
}

TEST(ShapeRegion, OpaqueGreyLowerLeftCutsExactlyThatGrey)
{
    QImage picture(8, 5, QImage::Format_RGB32);
    picture.fill(kGrey);
    picture.setPixel(2, 2, qRgb(62, 62, 63)); // one step off the grey
    picture.setPixel(3, 2, qRgb(0, 0, 0));
    picture.setPixel(4, 2, qRgb(120, 120, 120));
    const KeyedBitmap keyed = keyedBitmapOf(picture);
    EXPECT_EQ(keyed.key, kGrey & 0xFFFFFF);
    EXPECT_TRUE(samePixels(bitmapToRegion(keyed.bitmap, keyed.key), QRegion(2, 2, 3, 1)));
    // A key given with an alpha byte compares on the colour bits only.
    EXPECT_TRUE(samePixels(bitmapToRegion(keyed.bitmap, kGrey | 0xFF000000u), QRegion(2, 2, 3, 1)));
}

TEST(ShapeRegion, RunsReachTheRightEdgeAndEmptyRowsAddNothing)
{
    QImage picture(5, 4, QImage::Format_RGB32);
    picture.fill(kGrey);
    for (int x = 2; x < 5; ++x)
        picture.setPixel(x, 0, qRgb(255, 0, 0)); // run to the last column
    // row 1 all key
    for (int x = 0; x < 5; ++x)
        picture.setPixel(x, 2, qRgb(0, 255, 0)); // a full row
    const QRegion r = shapeRegionOf(picture);
    EXPECT_TRUE(r.contains(QPoint(4, 0)));
    EXPECT_TRUE(samePixels(r, QRegion(2, 0, 3, 1) + QRegion(0, 2, 5, 1)));
    EXPECT_TRUE(r.intersected(QRect(0, 1, 5, 1)).isEmpty());
    EXPECT_TRUE(r.intersected(QRect(0, 3, 5, 1)).isEmpty());
}

TEST(ShapeRegion, OnlyKeyColorOrNoPictureGivesNoRegion)
{
    QImage picture(7, 3, QImage::Format_RGB32);
    picture.fill(kGrey);
    EXPECT_TRUE(shapeRegionOf(picture).isEmpty()) << "the window stays a full rectangle";
    EXPECT_TRUE(shapeRegionOf(QImage()).isEmpty());
    QImage clear(4, 4, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    EXPECT_TRUE(shapeRegionOf(clear).isEmpty());
}

TEST(ShapeRegion, IndexedPictureWithOneTransparentColorKeysOnThatColor)
{
    QImage picture(4, 2, QImage::Format_Indexed8);
    picture.setColorTable({qRgba(10, 20, 30, 0), qRgb(200, 0, 0), qRgb(0, 0, 0)});
    picture.fill(1);
    picture.setPixel(1, 0, 0); // the transparent colour
    picture.setPixel(2, 0, 2); // black stays: it is not the key here
    const KeyedBitmap keyed = keyedBitmapOf(picture);
    EXPECT_EQ(keyed.key, qRgb(10, 20, 30) & 0xFFFFFF);
    const QRegion r = bitmapToRegion(keyed.bitmap, keyed.key);
    EXPECT_FALSE(r.contains(QPoint(1, 0)));
    EXPECT_TRUE(r.contains(QPoint(2, 0)));
    EXPECT_TRUE(r.contains(QPoint(0, 1)));
}

TEST(ShapeRegion, SameRegionAsOneUnionPerRunOnRandomPictures)
{
    QRandomGenerator random(20261215);
    for (int round = 0; round < 40; ++round) {
        const int w = 1 + random.bounded(60);
        const int h = 1 + random.bounded(40);
        QImage picture(w, h, QImage::Format_RGB32);
        // Few colours, with rows often repeated, so runs of every length,
        // empty rows and merged bands all occur.
        const int keyShare = random.bounded(10);
        for (int y = 0; y < h; ++y) {
            if (y > 0 && random.bounded(3) == 0) {
                std::memcpy(picture.scanLine(y), picture.constScanLine(y - 1), size_t(w) * 4);
                continue;
            }
            for (int x = 0; x < w; ++x)
                picture.setPixel(x, y, random.bounded(10) < keyShare ? kGrey : qRgb(0, 0, random.bounded(2) * 255));
        }
        const QRegion fast = bitmapToRegion(picture, kGrey);
        const QRegion naive = naiveRegion(picture, kGrey);
        ASSERT_TRUE(samePixels(fast, naive)) << "round " << round;
        // Rows that repeat the row above share one band, so the window
        // system never gets more rectangles than the union way makes.
        ASSERT_LE(fast.rectCount(), naive.rectCount()) << "round " << round;
    }
}

// The whiteboard's flood fill on its own: which pixels it takes, the area it
// reports, and that every run is announced before it is written (the undo
// history keeps the old pixels from those announcements).
#include "annotation/flood_fill.h"
#include "annotation/page_write_watch.h"

#include <QRandomGenerator>
#include <QRegion>

#include "test_pages.h"

#include <gtest/gtest.h>

#include <vector>

using namespace test_pages;

namespace {

// The plainest correct fill, pixel by pixel with a queue: the fill must
// leave exactly its pixels and report exactly its bounding rectangle.
QRect referenceFill(QImage &image, QPoint at, QRgb fill)
{
    const QRgb target = image.pixel(at);
    if (target == fill)
        return {};
    QRect bounds;
    std::vector<QPoint> queue{at};
    image.setPixel(at, fill);
    while (!queue.empty()) {
        const QPoint p = queue.back();
        queue.pop_back();
        bounds |= QRect(p, QSize(1, 1));
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + step;
            if (image.rect().contains(q) && image.pixel(q) == target) {
                image.setPixel(q, fill);
                queue.push_back(q);
            }
        }
    }
    return bounds;
}

// Records what the fill announces, and checks at each announcement that
// nothing of the area has been written yet.
struct AnnouncementLog : PageWriteWatch {
    const QImage *picture = nullptr;
    QImage before;
    QRegion announced;
    int writtenEarly = 0;

    void aboutToWrite(const QRect &area) override
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                writtenEarly += picture->pixel(x, y) != before.pixel(x, y);
        announced += area;
    }
};

} // namespace

TEST(FloodFill, OpenWhitePageFillsWhole)
{
    FloodFill fill;
    for (const QSize size : {QSize(1, 1), QSize(300, 1), QSize(1, 300), QSize(640, 480), QSize(3840, 2160)}) {
        QImage picture = page(size.width(), size.height());
        const QRect changed = fill.fill(picture, {size.width() / 2, size.height() / 2}, kGreen, nullptr);
        EXPECT_EQ(picture, page(size.width(), size.height(), kGreen)) << size.width() << "x" << size.height();
        EXPECT_EQ(changed, QRect(QPoint(0, 0), size));
    }
}

TEST(FloodFill, FollowsWindingCorridorsAndStopsAtDiagonals)
{
    // A comb of walls leaves one snake-shaped corridor; pixels touching only
    // diagonally are not connected.
    QImage maze = page(61, 41);
    for (int x = 10; x < 61; x += 10)
        for (int y = 0; y < 41; ++y)
            if ((x / 10) % 2 ? y < 36 : y > 4)
                maze.setPixel(x, y, kBlue);
    FloodFill fill;
    fill.fill(maze, {0, 0}, kRed, nullptr);
    EXPECT_EQ(maze.pixel(55, 40), kRed);
    EXPECT_EQ(maze.pixel(10, 20), kBlue);

    QImage diagonal = page(3, 3, kBlue);
    diagonal.setPixel(0, 0, kWhite);
    diagonal.setPixel(1, 1, kWhite);
    fill.fill(diagonal, {0, 0}, kRed, nullptr);
    EXPECT_EQ(diagonal.pixel(0, 0), kRed);
    EXPECT_EQ(diagonal.pixel(1, 1), kWhite);
}

TEST(FloodFill, SameAsAPixelByPixelFillOnTangledAreasAndAnnouncedBeforeWritten)
{
    // Two colours in random speckles near the density where areas stop
    // being connected: long, branching areas with holes, pockets and dead
    // ends on every side, the cases where a scanline fill goes wrong. One
    // fill object serves them all, as a host's does.
    FloodFill fill;
    for (quint32 seed = 1; seed <= 40; ++seed) {
        QRandomGenerator random(seed);
        const int width = 1 + static_cast<int>(random.bounded(90));
        const int height = 1 + static_cast<int>(random.bounded(70));
        const int percent = 35 + static_cast<int>(random.bounded(30));
        QImage picture(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, static_cast<int>(random.bounded(100)) < percent ? kBlue : kWhite);
        for (int k = 0; k < 3; ++k) {
            const QPoint at(static_cast<int>(random.bounded(width)), static_cast<int>(random.bounded(height)));
            QImage filled = picture;
            AnnouncementLog log;
            log.picture = &filled;
            log.before = picture;
            const QRect changed = fill.fill(filled, at, kGreen, &log);
            QImage expected = picture;
            const QRect bounds = referenceFill(expected, at, kGreen);
            ASSERT_EQ(filled, expected) << "seed " << seed << " at " << at.x() << "," << at.y();
            EXPECT_EQ(changed, bounds) << "seed " << seed;
            EXPECT_EQ(log.writtenEarly, 0) << "seed " << seed << ": pixels written before they were announced";
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (filled.pixel(x, y) != picture.pixel(x, y)) {
                        ASSERT_TRUE(log.announced.contains(QPoint(x, y)))
                            << "seed " << seed << ": " << x << "," << y << " written unannounced";
                    }
        }
    }
}

TEST(FloodFill, SameColorOrOutsideDoesNothing)
{
    QImage picture = page(50, 50, kRed);
    AnnouncementLog log;
    log.picture = &picture;
    log.before = picture;
    FloodFill fill;
    EXPECT_TRUE(fill.fill(picture, {10, 10}, kRed, &log).isEmpty());
    EXPECT_TRUE(fill.fill(picture, {-1, 10}, kBlue, &log).isEmpty());
    EXPECT_TRUE(fill.fill(picture, {10, 50}, kBlue, &log).isEmpty());
    EXPECT_EQ(picture, page(50, 50, kRed));
    EXPECT_TRUE(log.announced.isEmpty());
}

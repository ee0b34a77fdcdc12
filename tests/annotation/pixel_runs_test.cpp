/*
 * Checks that PixelRuns keeps an area of a picture and gives back exactly its pixels, whether it
 * stores them packed or plain. The first test takes an area, turns it back into an image and
 * writes it into a changed page. The others compare the bytes used, swap plain pixels with a page
 * and try areas that cannot be kept. The pages come from page() with a drawing function, and the
 * noise has a fixed seed, so the tests see the same pixels on each run.
 */
#include "annotation/pixel_runs.h"

#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>

namespace {

QImage page(QSize size, const std::function<void(QImage &)> &draw)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    draw(image);
    return image;
}

void noise(QImage &image)
{
    // The seed is fixed, so equal sizes give equal noise and a failure can be repeated. The alpha
    // byte is forced to 0xFF below because RGB32 pixels are stored as 0xffRRGGBB.
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = random.generate() | 0xFF000000u;
    }
}

// One picture and the area to take from it, in the page's pixel coordinates; size must contain
// area, or the runs would be null.
struct Case {
    const char *name;
    QSize size;
    std::function<void(QImage &)> draw;
    QRect area;
};

} // namespace

TEST(PixelRuns, GivesBackEveryPixelOfTheAreaWhereItWasTaken)
{
    const Case cases[] = {
        {"blank board", {300, 200}, [](QImage &) {}, {0, 0, 300, 200}},
        {"noise", {64, 48}, noise, {5, 7, 40, 30}},
        {"strokes on the board",
         {400, 300},
         [](QImage &i) {
             QPainter p(&i);
             p.setRenderHint(QPainter::Antialiasing);
             p.setPen(QPen(Qt::red, 9, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(10, 10, 390, 290);
             p.setPen(QPen(Qt::blue, 2));
             p.drawEllipse(50, 60, 200, 120);
         },
         {3, 4, 390, 290}},
        {"runs of two and three between singles",
         {97, 5},
         [](QImage &i) {
             for (int x = 0; x < i.width(); ++x)
                 for (int y = 0; y < i.height(); ++y)
                     i.setPixel(x, y, (x / (x % 3 + 1)) % 2 ? 0xFF000000u : 0xFF00FF00u + quint32(x * 3 + y));
         },
         {0, 0, 97, 5}},
        {"one pixel", {10, 10}, noise, {9, 9, 1, 1}},
        {"one column", {10, 50}, noise, {4, 0, 1, 50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage picture = page(c.size, c.draw);
        const PixelRuns runs(picture, c.area);
        ASSERT_EQ(runs.size(), c.area.size());
        EXPECT_EQ(runs.toImage(), picture.copy(c.area));
        // Written back over a changed page, it restores exactly the area.
        QImage changed = picture;
        changed.fill(Qt::black);
        runs.writeInto(changed, c.area.topLeft());
        EXPECT_EQ(changed.copy(c.area), picture.copy(c.area));
        // An area that fills the page has no outside to check. Otherwise the area is painted black
        // again, and the whole page must then be black; the temporary painter ends with its
        // statement, before the comparison.
        if (c.area != changed.rect()) {
            QImage outside = changed;
            QPainter(&outside).fillRect(c.area, Qt::black);
            EXPECT_EQ(outside, page(c.size, [](QImage &i) { i.fill(Qt::black); })) << "nothing outside the area";
        }
    }
}

TEST(PixelRuns, ABoardTakesLittleAndNoisePixelsBarelyMore)
{
    const QImage board = page({1920, 1080}, [](QImage &i) {
        QPainter p(&i);
        p.setPen(QPen(Qt::red, 8, Qt::SolidLine, Qt::RoundCap));
        for (int k = 0; k < 20; ++k)
            p.drawLine(100, 50 + 50 * k, 1800, 60 + 50 * k);
    });
    const qsizetype raw = qsizetype(board.width()) * board.height() * 4;
    // The raw picture takes 1920 * 1080 * 4 = 8294400 bytes, so the board with its 20 strokes must
    // fit in less than 414720.
    EXPECT_LT(PixelRuns(board, board.rect()).bytes(), raw / 20);

    const QImage busy = page({256, 256}, noise);
    const PixelRuns plain(busy, busy.rect());
    EXPECT_TRUE(plain.isPlain());
    // Noise hardly ever repeats a pixel, so it is kept plain at exactly 4 bytes a pixel, with
    // nothing added for bookkeeping.
    EXPECT_EQ(plain.bytes(), 256 * 256 * 4);
    // wouldBePlain is static and answers from the picture alone, before anything is stored, so it
    // has to agree with what the constructor then does.
    EXPECT_TRUE(PixelRuns::wouldBePlain(busy, busy.rect()));
    EXPECT_FALSE(PixelRuns::wouldBePlain(board, board.rect()));
}

TEST(PixelRuns, PlainPixelsTradePlacesWithThePage)
{
    const QImage photo = page({64, 48}, noise);
    QImage other = page({64, 48}, [](QImage &i) { i.fill(qRgb(10, 20, 30)); });
    const QRect area(4, 6, 30, 20);
    PixelRuns kept(photo, area);
    // The swap below is tested on plain storage, so the test stops here if the noise was packed
    // after all.
    ASSERT_TRUE(kept.isPlain());
    const QImage otherBefore = other.copy();
    // Both sides change: the page receives the photo's pixels and kept now holds the page's former
    // ones, which is why a deep copy of the page was taken first.
    kept.swapWith(other, area.topLeft());
    EXPECT_EQ(other.copy(area), photo.copy(area));
    EXPECT_EQ(kept.toImage(), otherBefore.copy(area));
    QImage outside = other;
    QPainter(&outside).fillRect(area, qRgb(10, 20, 30));
    EXPECT_EQ(outside, otherBefore) << "nothing outside the area";
}

TEST(PixelRuns, AnAreaOutsideThePageKeepsNothing)
{
    const QImage picture = page({20, 20}, noise);
    // The area reaches to 25 on a page of 20, so it lies partly inside; it is refused as a whole,
    // not clipped.
    EXPECT_TRUE(PixelRuns(picture, QRect(15, 15, 10, 10)).isNull());
    EXPECT_TRUE(PixelRuns(picture, QRect()).isNull());
}

// The rubber band on its own, without the engine: what it announces before
// it writes. The undo history keeps a pixel's old value from the first
// announcement of its area, so a band that wrote a pixel of the page before
// announcing it would make that stroke impossible to take back exactly.
#include "annotation/page_write_watch.h"
#include "annotation/rubber_band.h"

#include <QRandomGenerator>

#include "test_pages.h"

#include <gtest/gtest.h>

using namespace test_pages;

namespace {

// Checks each announcement against the page as it was at the press: a pixel
// announced for the first time must still hold its old value.
struct PressWatch : PageWriteWatch {
    const QImage *picture = nullptr;
    QImage atPress;
    // 1 where an announcement of the press covered the pixel.
    QImage announced;
    int writtenEarly = 0;

    void pressed(const QImage &page)
    {
        picture = &page;
        atPress = page.copy();
        announced = QImage(page.size(), QImage::Format_Grayscale8);
        announced.fill(0);
    }
    void aboutToWrite(const QRect &area) override
    {
        const QRect inside = area.intersected(picture->rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            uchar *mark = announced.scanLine(y);
            for (int x = inside.left(); x <= inside.right(); ++x) {
                if (!mark[x])
                    writtenEarly += picture->pixel(x, y) != atPress.pixel(x, y);
                mark[x] = 1;
            }
        }
    }
};

} // namespace

TEST(RubberBand, EveryPixelADragChangesIsAnnouncedBeforeItIsWritten)
{
    QRandomGenerator random(4242);
    QImage picture = noise(240, 180, 9);
    RubberBand band;
    const ShapeTool tools[] = {ShapeTool::Line, ShapeTool::Polygon, ShapeTool::Rectangle, ShapeTool::Ellipse};
    auto randomPoint = [&] { return QPoint(random.bounded(-30, 270), random.bounded(-30, 210)); };
    for (int drag = 0; drag < 120; ++drag) {
        PressWatch watch;
        watch.pressed(picture);
        RubberBand::Shape shape;
        shape.tool = tools[random.bounded(4)];
        shape.from = randomPoint();
        shape.to = shape.from;
        // Thin pens take the painter's stroke, wide ellipses the band's own
        // rows of pixels; both filled and not.
        const int widths[] = {1, 2, 3, 6, 17, 41};
        shape.penWidth = widths[random.bounded(6)];
        shape.penColor = QColor::fromRgb(random.generate() | 0xFF000000u);
        shape.filled = random.bounded(3) == 0;
        shape.fillColor = QColor::fromRgb(random.generate() | 0xFF000000u);
        band.start(picture);
        const int moves = random.bounded(1, 12);
        for (int i = 0; i < moves; ++i) {
            shape.to = random.bounded(4) == 0 ? randomPoint()
                                              : shape.to + QPoint(random.bounded(-25, 26), random.bounded(-25, 26));
            // Now and then the pen's colour changes in the middle of a drag.
            if (random.bounded(6) == 0)
                shape.penColor = QColor::fromRgb(random.generate() | 0xFF000000u);
            band.draw(picture, shape, &watch);
            ASSERT_EQ(watch.writtenEarly, 0) << "drag " << drag << " move " << i;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (picture.pixel(x, y) != watch.atPress.pixel(x, y)) {
                        ASSERT_TRUE(watch.announced.constScanLine(y)[x])
                            << x << "," << y << " written unannounced, drag " << drag << " move " << i;
                    }
        }
        band.end();
    }
}

TEST(RubberBand, AFlatOnePixelEllipseLeavesNoDotsBehindWhenTheDragMovesOn)
{
    // The painter strays furthest past the ends of flat ellipses.
    const QSize flats[] = {{160, 3}, {120, 9}, {80, 21}};
    for (const QSize &flat : flats) {
        QImage picture = noise(240, 180, 5);
        const QImage before = picture.copy();
        RubberBand band;
        band.start(picture);
        RubberBand::Shape shape;
        shape.tool = ShapeTool::Ellipse;
        shape.penWidth = 1;
        shape.penColor = Qt::red;
        shape.from = QPoint(40, 80);
        shape.to = shape.from + QPoint(flat.width(), flat.height());
        band.draw(picture, shape, nullptr);
        // On to a small ellipse far from the flat one's ends.
        shape.from = QPoint(100, 140);
        shape.to = QPoint(110, 150);
        band.draw(picture, shape, nullptr);
        int strays = 0;
        for (int y = 0; y < 130; ++y)
            for (int x = 0; x < picture.width(); ++x)
                strays += picture.pixel(x, y) != before.pixel(x, y);
        EXPECT_EQ(strays, 0) << flat.width() << "x" << flat.height();
        band.end();
    }
}

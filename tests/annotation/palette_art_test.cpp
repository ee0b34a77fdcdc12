// The palette's and the cursors' pictures as built: sizes, the key-colour
// frame that shapes the palette, and hot spots that lie on the drawing.
#include "annotation/drawing_cursors.h"
#include "controls/shape_region.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The build's program folder, where the art is rendered.
QImage built(const QString &relative)
{
    const QString bin = qEnvironmentVariable("PODIUM_BIN_DIR", QStringLiteral(PODIUM_BUILT_BIN_DIR));
    return QImage(bin + u'/' + relative).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(PaletteArt, BackgroundHasTheKeyFrameAndCutsToItsBody)
{
    const QImage background = built(QStringLiteral("art/palette/background.png"));
    ASSERT_EQ(background.size(), QSize(148, 220));
    const QRgb key = qRgb(62, 62, 62);
    for (int x = 0; x < 148; ++x) {
        EXPECT_EQ(background.pixel(x, 0), key) << x;
        EXPECT_EQ(background.pixel(x, 219), key) << x;
    }
    for (int y = 0; y < 220; ++y) {
        EXPECT_EQ(background.pixel(0, y), key) << y;
        EXPECT_EQ(background.pixel(147, y), key) << y;
    }
    const QRegion shape = shapeRegionOf(background);
    EXPECT_EQ(shape.boundingRect(), QRect(1, 1, 146, 218));
    for (QPoint corner : {QPoint(2, 2), QPoint(145, 2), QPoint(2, 217), QPoint(145, 217)})
        EXPECT_FALSE(shape.contains(corner)) << "rounded corner " << corner.x() << "," << corner.y();
    // Only the frame and the corners go: no hole inside the body.
    EXPECT_TRUE(shape.contains(QRect(1, 20, 146, 180)));
    EXPECT_TRUE(shape.contains(QRect(20, 1, 108, 218)));
}

TEST(PaletteArt, ToolAndCloseButtonsHaveTheirSizesInEveryLook)
{
    struct Button {
        const char *name;
        QSize size;
    };
    const Button buttons[] = {{"pen_pbtn", {27, 33}}, {"line_pbtn", {32, 10}}, {"yuan_pbtn", {30, 37}},
                              {"a_pbtn", {30, 35}},   {"duo_pbtn", {30, 39}},  {"fang_pbtn", {25, 24}},
                              {"xp_pbtn", {30, 33}},  {"fd_pbtn", {30, 38}}};
    for (const Button &b : buttons) {
        for (const QString &look : {QString(), QStringLiteral("_selected")}) {
            const QString file = QStringLiteral("art/palette/") + QLatin1String(b.name) + look + QStringLiteral(".png");
            const QImage picture = built(file);
            EXPECT_EQ(picture.size(), b.size) << qPrintable(file);
            EXPECT_TRUE(picture.hasAlphaChannel()) << qPrintable(file);
        }
        // The selected look differs from the normal one.
        EXPECT_NE(built(QStringLiteral("art/palette/") + QLatin1String(b.name) + QStringLiteral(".png")),
                  built(QStringLiteral("art/palette/") + QLatin1String(b.name) + QStringLiteral("_selected.png")))
            << b.name;
    }
    for (const char *close : {"close_pbtn", "close_pbtn_pressed"})
        EXPECT_EQ(built(QStringLiteral("art/palette/") + QLatin1String(close) + QStringLiteral(".png")).size(),
                  QSize(23, 31))
            << close;
}

TEST(PaletteArt, CursorsAre32SquareWithTheHotSpotOnTheDrawing)
{
    struct Cursor {
        DrawingCursor which;
        const char *file;
        QPoint hotSpot;
    };
    const Cursor cursors[] = {{DrawingCursor::PEN, "pen", {12, 24}},
                              {DrawingCursor::CROSS, "cross", {16, 16}},
                              {DrawingCursor::XP, "xp", {10, 9}},
                              {DrawingCursor::FANGDA, "fangda", {10, 9}}};
    for (const Cursor &c : cursors) {
        EXPECT_EQ(drawingCursorHotSpot(c.which), c.hotSpot) << c.file;
        const QImage picture = built(QStringLiteral("art/cursors/") + QLatin1String(c.file) + QStringLiteral(".png"));
        ASSERT_EQ(picture.size(), QSize(32, 32)) << c.file;
        // The point that acts is visibly part of the cursor.
        EXPECT_GT(qAlpha(picture.pixel(c.hotSpot)), 128) << c.file;
        // Black and white only (a two-colour cursor with a see-through surround).
        int colored = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb p = picture.pixel(x, y);
                colored += qAlpha(p) > 0 && (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p));
            }
        EXPECT_EQ(colored, 0) << c.file;
        // The rendering for screens of 200 %: the same drawing at twice the
        // size, the hot spot on it at twice the place.
        const QImage dense = built(QStringLiteral("art/cursors/") + QLatin1String(c.file) + QStringLiteral("@2x.png"));
        ASSERT_EQ(dense.size(), QSize(64, 64)) << c.file;
        EXPECT_GT(qAlpha(dense.pixel(c.hotSpot * 2)), 128) << c.file;
    }
}

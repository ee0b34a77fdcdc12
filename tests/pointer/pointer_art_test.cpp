// The five pointer pictures as the build renders them: size, transparency
// and where their tip lies, which is what puts the tip beside the mouse.
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

struct ArtCase {
    const char *name;
    QSize size;
    QPoint tip;
};

const ArtCase kPictures[] = {
    {"JB_zz", {135, 632}, {4, 5}}, {"JB_qb", {135, 442}, {3, 2}}, {"JB_jt", {132, 132}, {2, 2}},
    {"JB_zc", {132, 132}, {2, 2}}, {"JB_sz", {132, 132}, {2, 2}},
};

// The build's program folder, where the art is rendered.
QString artPath(const char *name)
{
    const QString bin = qEnvironmentVariable("PODIUM_BIN_DIR", QStringLiteral(PODIUM_BUILT_BIN_DIR));
    return bin + QStringLiteral("/art/pointer/") + QString::fromLatin1(name) + QStringLiteral(".png");
}

// Every pixel that is not fully transparent at the smallest distance from
// the top-left corner.
QList<QPoint> nearestVisiblePixels(const QImage &picture)
{
    QList<QPoint> nearest;
    int best = INT_MAX;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) == 0)
                continue;
            const int d = x * x + y * y;
            if (d < best) {
                best = d;
                nearest.clear();
            }
            if (d == best)
                nearest.append(QPoint(x, y));
        }
    }
    return nearest;
}

} // namespace

TEST(PointerArt, EachPictureHasItsSizeAlphaAndTipBesideTheCorner)
{
    for (const ArtCase &c : kPictures) {
        SCOPED_TRACE(c.name);
        QImageReader reader(artPath(c.name));
        ASSERT_EQ(reader.format(), QByteArray("png"));
        // 8 bits per channel with alpha.
        EXPECT_EQ(reader.imageFormat(), QImage::Format_ARGB32);
        const QImage picture = reader.read();
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), c.size);
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
        EXPECT_EQ(nearestVisiblePixels(picture), QList<QPoint>{c.tip});
    }
}

TEST(PointerArt, PicturesReadOnLightAndOnDarkSlides)
{
    // A dark rim for light slides and light parts for dark ones, in pictures
    // that are more than a thin line.
    for (const ArtCase &c : kPictures) {
        SCOPED_TRACE(c.name);
        const QImage picture = QImage(artPath(c.name)).convertToFormat(QImage::Format_ARGB32);
        int solid = 0, dark = 0, light = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = picture.pixel(x, y);
                if (qAlpha(p) != 255)
                    continue;
                ++solid;
                const int grey = qGray(p);
                dark += grey < 70;
                light += grey > 190;
            }
        }
        EXPECT_GT(solid, picture.width() * picture.height() / 20);
        EXPECT_GT(dark, solid / 30);
        EXPECT_GT(light, solid / 30);
    }
}

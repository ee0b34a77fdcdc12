// Which picture file a screen's density picks, and the size it shows at.
#include "shell/art_pictures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
void writePicture(const QString &path, QSize size)
{
    QImage picture(size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it is filled before saving.
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path));
}
} // namespace

TEST(ArtPictures, ADenseScreenGetsTheDensePictureAtTheSameSize)
{
    QTemporaryDir dir;
    const QString both = dir.filePath(QStringLiteral("both.png"));
    const QString plain = dir.filePath(QStringLiteral("plain.png"));
    writePicture(both, QSize(12, 10));
    // The dense picture is found by its name: the plain name with @2x before the extension.
    writePicture(dir.filePath(QStringLiteral("both@2x.png")), QSize(24, 20));
    writePicture(plain, QSize(12, 10));
    struct Case {
        QString path;
        qreal density;
        QSize pixels;
    } cases[] = {
        {both, 1.0, {12, 10}},
        {both, 1.5, {24, 20}},
        {both, 2.0, {24, 20}},
        {plain, 2.0, {12, 10}}, // no dense picture: the plain one
    };
    for (const Case &c : cases) {
        const QImage picture = loadArtPicture(c.path, c.density);
        EXPECT_EQ(picture.size(), c.pixels) << c.density;
        // Pixels divided by the picture's own ratio: 24 by 20 at ratio 2 and 12 by 10 at ratio 1
        // both show at 12 by 10.
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(12, 10)) << c.density;
    }
    EXPECT_TRUE(loadArtPicture(dir.filePath(QStringLiteral("missing.png")), 2.0).isNull());
}

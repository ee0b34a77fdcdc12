#include "pointer/pointer_pictures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
QImage solid(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(QColor(200, 40, 40, 255));
    return image;
}
} // namespace

TEST(PointerPictures, ShowsTheNamedPictureOrAVisibleStandIn)
{
    PointerPictures all;
    int width = 10;
    for (const QString &name : pointerPictureNames())
        all.insert(name, solid(width++, 7));

    struct Case {
        QString requested, shown;
        int width;
    };
    const Case cases[] = {
        {"JB_zz", "JB_zz", 10},
        {"JB_qb", "JB_qb", 11},
        {"JB_jt", "JB_jt", 12},
        {"JB_zc", "JB_zc", 13},
        {"JB_sz", "JB_sz", 14},
        // The name an unknown doodle style gives, no name at all, and a
        // name in the wrong case all show the stick.
        {"JB_1b", "JB_zz", 10},
        {"", "JB_zz", 10},
        {"jb_jt", "JB_zz", 10},
    };
    for (const Case &c : cases) {
        const PointerPictures::Choice choice = all.choose(c.requested);
        EXPECT_EQ(choice.name, c.shown) << c.requested.toStdString();
        EXPECT_EQ(choice.picture.width(), c.width) << c.requested.toStdString();
    }
}

TEST(PointerPictures, MissingFilesStillLeaveSomethingToShow)
{
    QTemporaryDir dir;
    solid(20, 30).save(dir.filePath("JB_qb.png"));
    solid(40, 50).save(dir.filePath("JB_sz.png"));
    QFile broken(dir.filePath("JB_zz.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    const PointerPictures some = PointerPictures::load(dir.path());
    EXPECT_FALSE(some.has("JB_zz"));
    EXPECT_TRUE(some.has("JB_qb"));
    EXPECT_EQ(some.choose("JB_sz").picture.size(), QSize(40, 50));
    // Without the stick the first picture there is stands in.
    const PointerPictures::Choice standIn = some.choose("JB_jt");
    EXPECT_EQ(standIn.name, "JB_qb");
    EXPECT_EQ(standIn.picture.size(), QSize(20, 30));

    // With no picture at all the pointer still shows, as one clear pixel.
    const PointerPictures::Choice nothing = PointerPictures::load(dir.filePath("absent")).choose("JB_jt");
    EXPECT_TRUE(nothing.name.isEmpty());
    ASSERT_EQ(nothing.picture.size(), QSize(1, 1));
    EXPECT_EQ(qAlpha(nothing.picture.pixel(0, 0)), 0);
}

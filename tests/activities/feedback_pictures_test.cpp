// The feedback pictures: which files of a folder are listed and in which
// order, which are shown animated, the uniform pick, and every kind of bad
// file turned into a message instead of a stall or a crash.
#include "activities/feedback_pictures.h"
#include "activities/keyed_frames.h"
#include "shell/file_errors.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <set>

namespace {

// ASSERT_TRUE returns only from this helper, so a failed open is recorded but the calling test
// runs on. The bytes are flushed when f closes at the end of the scope, so a caller can read the
// file straight away.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The opaque square covers x 10 to 29 and y 5 to 24, so (0, 0) is fully transparent and (20, 15)
// fully opaque.
QImage smiley()
{
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(10, 5, 20, 20, QColor(250, 200, 0));
    return image;
}

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data) {
        // The cast to an unsigned byte keeps a negative char from being sign-extended into the
        // upper bits of the sum.
        crc ^= static_cast<quint8>(ch);
        // Subtracting the low bit from zero gives an all-ones mask when it is set and zero
        // otherwise, so the polynomial is mixed in only for a set bit.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Builds one PNG chunk: big-endian data length, four-letter type, data, checksum. The length
// counts the data alone, while the checksum covers type and data; a reader may reject the chunk if
// either is off.
QByteArray chunk(const char *type, const QByteArray &data)
{
    char field[4];
    QByteArray out;
    qToBigEndian(quint32(data.size()), field);
    out.append(field, 4);
    const QByteArray body = QByteArray(type, 4) + data;
    out.append(body);
    qToBigEndian(crc32(body), field);
    out.append(field, 4);
    return out;
}

// A PNG that claims the given size: a reader learns the size from it, and
// there is nothing to decode.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    char field[4];
    QByteArray ihdr;
    qToBigEndian(width, field);
    ihdr.append(field, 4);
    qToBigEndian(height, field);
    ihdr.append(field, 4);
    // The explicit length is needed because the zero bytes would end a C string early. With the
    // two sizes this makes 4 + 4 + 5 = 13 bytes of header data.
    ihdr.append("\x08\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) +
           chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", {});
}

} // namespace

TEST(FeedbackPictures, ListsGifsThenPngsAndNeverAFolder)
{
    QTemporaryDir dir;
    const QString d = dir.path() + u'/';
    for (const char *name : {"b.png", "a.gif", "C.GIF", "d.PNG", "notes.txt", ".hidden.gif", "gif", "x.gif.txt"})
        writeFile(d + QString::fromLatin1(name), "x");
    // These folders carry picture endings, so a listing that went by name alone would include
    // them.
    ASSERT_TRUE(QDir(d).mkdir(QStringLiteral("x.gif")));
    ASSERT_TRUE(QDir(d).mkdir(QStringLiteral("y.png")));
    EXPECT_EQ(listFeedbackPictures(d),
              QStringList({QStringLiteral(".hidden.gif"), QStringLiteral("a.gif"), QStringLiteral("C.GIF"),
                           QStringLiteral("b.png"), QStringLiteral("d.PNG")}));
    EXPECT_TRUE(listFeedbackPictures(d + QStringLiteral("missing/")).isEmpty());
}

// The ending is matched by case here, unlike in the listing: C.GIF is listed but not shown
// animated.
TEST(FeedbackPictures, OnlyALowerCaseGifEndingIsAnimated)
{
    EXPECT_TRUE(showsAnimated(QStringLiteral("a.gif")));
    EXPECT_TRUE(showsAnimated(QStringLiteral("笑脸.gif")));
    EXPECT_FALSE(showsAnimated(QStringLiteral("a.GIF")));
    EXPECT_FALSE(showsAnimated(QStringLiteral("a.Gif")));
    EXPECT_FALSE(showsAnimated(QStringLiteral("a.png")));
}

TEST(FeedbackPictures, ThePickIsUniformAndReachesTheLastPicture)
{
    for (int n = 0; n < 50; ++n)
        EXPECT_EQ(pickPicture(1), 0);
    // Three distinct keys within 0 to 2 prove that the last index is reached. With 3000 draws the
    // standard deviation is about 26, so the limit of 800 lies more than seven deviations below
    // the mean and chance failures are negligible.
    std::map<int, int> seen;
    for (int n = 0; n < 3000; ++n)
        ++seen[pickPicture(3)];
    ASSERT_EQ(seen.size(), 3u);
    for (const auto &[index, times] : seen) {
        EXPECT_GE(index, 0);
        EXPECT_LE(index, 2);
        EXPECT_GT(times, 800) << index; // about 1000 each
    }
}

TEST(FeedbackPictures, BadFilesGiveAMessageInsteadOfAPicture)
{
    QTemporaryDir dir;
    const QString d = dir.path() + u'/';
    // Cut to 40 bytes, this keeps the 8-byte signature and the 25-byte header chunk and breaks off
    // 7 bytes into the next one, so the size is readable but the pixels are not.
    const QByteArray good = pngBytes(smiley());
    struct Case {
        const char *name;
        QByteArray bytes;
        const char16_t *message;
    } cases[] = {
        {"empty.png", {}, u"不是可以显示的图片"},
        {"garbage.gif", QByteArray(5000, 'z'), u"不是可以显示的图片"},
        {"header-only.gif", QByteArray("GIF89a"), u"不是可以显示的图片"},
        {"cut.png", good.left(40), u"不是可以显示的图片"},
        {"huge.png", pngClaiming(20000, 20000), u"图片太大"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = d + QString::fromLatin1(c.name);
        writeFile(path, c.bytes);
        try {
            readFeedbackPicture(path);
            ADD_FAILURE() << "no error";
        } catch (const FileReadError &error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromUtf16(c.message))) << error.what();
        }
    }
    // A 100 MB file is turned down by its size, without being read.
    QFile big(d + QStringLiteral("big.gif"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Resizing sets the length without the test having to build 100 MB of content in memory.
    ASSERT_TRUE(big.resize(100ll * 1024 * 1024));
    big.close();
    EXPECT_THROW(readFeedbackPicture(big.fileName()), FileReadError);
    EXPECT_THROW(readFeedbackPicture(d + QStringLiteral("none.png")), FileReadError);
}

TEST(FeedbackPictures, APictureIsReadWithItsAlphaWhateverItsName)
{
    QTemporaryDir dir;
    // A PNG named .GIF is still read by what it holds.
    const QString path = dir.path() + QStringLiteral("/smile.GIF");
    writeFile(path, pngBytes(smiley()));
    const QImage picture = readFeedbackPicture(path);
    ASSERT_EQ(picture.size(), QSize(40, 30));
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(20, 15)), 255);
}

TEST(KeyedFrames, KeyColorAndTransparentPixelsAreCutAway)
{
    QImage picture(30, 20, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.fillRect(5, 5, 10, 10, QColor(200, 30, 30));
    // Source mode replaces the pixels, alpha included; with the default mode, painting a
    // transparent colour would leave the white as it was.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(20, 0, 10, 20, Qt::transparent);
    p.end();
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/one.png");
    ASSERT_TRUE(picture.save(path));

    const CutFrames white = readCutFrames(path, qRgb(255, 255, 255));
    ASSERT_EQ(white.frames.size(), 1);
    // White is the key, so both the white surround and the transparent strip at x 20 to 29 drop
    // out and only the red square remains.
    EXPECT_EQ(white.shapes[0], QRegion(5, 5, 10, 10));
    EXPECT_EQ(white.frames[0].pixel(25, 10), qRgb(255, 255, 255)); // transparent shows the key

    const QImage keyed = keyedOut(picture, qRgb(0, 128, 0));
    EXPECT_EQ(qAlpha(keyed.pixel(25, 10)), 0);
    EXPECT_EQ(qAlpha(keyed.pixel(1, 1)), 255); // white is no key here

    // A missing file gives an empty result here, where readFeedbackPicture throws.
    EXPECT_TRUE(readCutFrames(dir.path() + QStringLiteral("/none.gif"), qRgb(255, 255, 255)).isEmpty());
}

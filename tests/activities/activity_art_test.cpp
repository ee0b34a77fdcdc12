// The group characters and the feedback pictures as the build draws them:
// sizes, frame counts, looping, see-through surrounds, and a character whose
// number shows in the strip that stands on the screen at the start.
#include "activities/keyed_frames.h"

#include <QDir>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

// The environment variable wins over the folder compiled in, so the same test binary can check art
// built elsewhere.
QString built(const QString &relative)
{
    return qEnvironmentVariable("PODIUM_BIN_DIR", QStringLiteral(PODIUM_BUILT_BIN_DIR)) + u'/' + relative;
}

// Reads frames until the reader returns a null image, so a damaged file shows up as a wrong frame
// count in the caller. The limit of 100 ends the loop even if the reader keeps delivering frames.
// Converting each one to ARGB32 gives the pixel and byte comparisons a single layout.
QList<QImage> framesOf(const QString &path, int *loops = nullptr)
{
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("gif")) << qPrintable(path);
    if (loops)
        *loops = reader.loopCount();
    QList<QImage> frames;
    for (QImage f = reader.read(); !f.isNull() && frames.size() < 100; f = reader.read())
        frames.append(f.convertToFormat(QImage::Format_ARGB32));
    return frames;
}

// QRect's bottom() and right() are the last row and column inside it, hence the <= in both loops.
// The area must lie within the image, since pixel() has no valid answer outside it.
int countPixels(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &test)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(image.pixel(x, y));
    return n;
}

// The mask drops alpha, so a transparent pixel with white colour values counts as white too.
bool isWhite(QRgb c)
{
    return (c & 0xFFFFFF) == 0xFFFFFF;
}

} // namespace

TEST(ActivityArt, GroupCharactersWalkOnWhiteWithTheirNumberInTheStartStrip)
{
    const int frameCounts[] = {7, 7, 6};
    for (int group = 1; group <= 3; ++group) {
        SCOPED_TRACE(group);
        int loops = 0;
        const QList<QImage> frames = framesOf(built(QStringLiteral("art/sprites/group%1.gif").arg(group)), &loops);
        // Stops the test on a mismatch, because the later checks index frames and shapes by
        // position.
        ASSERT_EQ(frames.size(), frameCounts[group - 1]);
        // QImageReader reports -1 for an animation that repeats without end and 0 for one that
        // plays once.
        EXPECT_EQ(loops, -1) << "loops forever";
        QSet<QByteArray> distinct;
        for (const QImage &f : frames) {
            ASSERT_EQ(f.size(), QSize(250, 182));
            EXPECT_EQ(countPixels(f, f.rect(), [](QRgb c) { return qAlpha(c) != 255; }), 0) << "opaque";
            for (const QPoint corner : {QPoint(0, 0), QPoint(249, 0), QPoint(0, 181), QPoint(249, 181)})
                EXPECT_TRUE(isWhite(f.pixel(corner)));
            // Everything not white is taken as the figure. It must cover more than a sixth of the
            // frame: 250 * 182 / 6 is 7583 pixels.
            const int figure = countPixels(f, f.rect(), [](QRgb c) { return !isWhite(c); });
            EXPECT_GT(figure, 250 * 182 / 6);
            // The flag in the right-most 50 pixels: what the start shows.
            EXPECT_GT(countPixels(f, QRect(200, 0, 50, 182), [](QRgb c) { return !isWhite(c); }), 50 * 40);
            // An ARGB32 row is a whole number of 32-bit words and has no padding, so equal bytes
            // mean equal pictures. The set drops repeats, and its size falls below the frame count
            // if two frames match.
            distinct.insert(QByteArray(reinterpret_cast<const char *>(f.constBits()), f.sizeInBytes()));
        }
        EXPECT_EQ(distinct.size(), frames.size()) << "every frame is a different step";

        // The windows cut each frame once; every cut keeps the figure only.
        const CutFrames cut =
            readCutFrames(built(QStringLiteral("art/sprites/group%1.gif").arg(group)), qRgb(255, 255, 255));
        ASSERT_EQ(cut.shapes.size(), frames.size());
        for (qsizetype i = 0; i < cut.shapes.size(); ++i) {
            // The corner is white, the key colour passed above, so it must fall outside the cut
            // shape.
            EXPECT_FALSE(cut.shapes[i].contains(QPoint(0, 0)));
            EXPECT_GT(cut.delays[i], 20);
        }
        EXPECT_NE(cut.shapes[0], cut.shapes[1]) << "the cut follows the step";
    }
}

TEST(ActivityArt, SmallCharactersForDialogsHaveAClearSurround)
{
    const int frameCounts[] = {7, 7, 6};
    for (int group = 1; group <= 3; ++group) {
        SCOPED_TRACE(group);
        int loops = 0;
        const QList<QImage> frames =
            framesOf(built(QStringLiteral("art/sprites/group%1_small.gif").arg(group)), &loops);
        ASSERT_EQ(frames.size(), frameCounts[group - 1]);
        EXPECT_EQ(loops, -1);
        for (const QImage &f : frames) {
            // A wrong size ends the test here, before the corner is read and the counts are
            // compared with 100 * 73 / 6 = 1216 pixels.
            ASSERT_EQ(f.size(), QSize(100, 73));
            EXPECT_EQ(qAlpha(f.pixel(0, 0)), 0);
            EXPECT_GT(countPixels(f, f.rect(), [](QRgb c) { return qAlpha(c) == 255; }), 100 * 73 / 6);
        }
    }
}

TEST(ActivityArt, EachFeedbackFolderHasAnimatedGifsOnTheGreenKeyAndPngsWithAlpha)
{
    for (const char *kind : {"good", "bad"}) {
        SCOPED_TRACE(kind);
        const QDir dir(built(QStringLiteral("data/bq/") + QLatin1String(kind)));
        const QStringList gifs = dir.entryList({QStringLiteral("*.gif")}, QDir::Files);
        const QStringList pngs = dir.entryList({QStringLiteral("*.png")}, QDir::Files);
        // A missing folder gives empty lists, and the loops below would then pass without checking
        // a picture; these minimums turn that into a failure.
        ASSERT_GE(gifs.size(), 2);
        ASSERT_GE(pngs.size(), 1);
        for (const QString &name : gifs) {
            SCOPED_TRACE(qPrintable(name));
            const QList<QImage> frames = framesOf(dir.filePath(name));
            ASSERT_GE(frames.size(), 6);
            for (const QImage &f : frames) {
                EXPECT_EQ(qAlpha(f.pixel(0, 0)), 0);
                // Nothing of the figure itself is the key colour.
                EXPECT_EQ(
                    countPixels(f, f.rect(), [](QRgb c) { return qAlpha(c) == 255 && (c & 0xFFFFFF) == 0x008000; }), 0);
                // Only fully opaque pixels count towards the figure, which must fill more than a
                // fifth of the frame.
                EXPECT_GT(countPixels(f, f.rect(), [](QRgb c) { return qAlpha(c) == 255; }),
                          f.width() * f.height() / 5);
            }
            // Laid over the key, the surround is green: what the window cuts.
            const QImage keyed = laidOverKey(frames[0], qRgb(0, 128, 0));
            // qRgb(0, 128, 0) is 0x008000 below the alpha byte. The corner was found transparent
            // above, so the key has to show through there unchanged.
            EXPECT_EQ(keyed.pixel(0, 0) & 0xFFFFFF, 0x008000u);
        }
        for (const QString &name : pngs) {
            SCOPED_TRACE(qPrintable(name));
            QImageReader reader(dir.filePath(name));
            EXPECT_EQ(reader.format(), QByteArray("png"));
            const QImage picture = reader.read().convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
            // Soft edges and shadow: alpha between none and full.
            EXPECT_GT(countPixels(picture, picture.rect(), [](QRgb c) { return qAlpha(c) > 0 && qAlpha(c) < 200; }),
                      500);
        }
    }
}

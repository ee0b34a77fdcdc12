// The group characters on a real desktop: where they stand after start,
// that their white lets clicks through to the program below, the toolbar's
// reward and penalty walks after a roll call, dragging and the victory walk.
#include "activities/keyed_frames.h"
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace desktop;

namespace {

const QPoint kStart(-200, 880);
const QStringList kSprites = {windowRole::kGroupOneSprite, windowRole::kGroupTwoSprite, windowRole::kGroupThreeSprite};

QImage firstFrame(int group)
{
    const CutFrames art =
        readCutFrames(qEnvironmentVariable("PODIUM_BIN_DIR") + QStringLiteral("/art/sprites/group%1.gif").arg(group),
                      qRgb(255, 255, 255));
    return art.isEmpty() ? QImage() : art.frames.first().convertToFormat(QImage::Format_RGB32);
}

bool isWhite(QRgb c)
{
    return (c & 0xFFFFFF) == 0xFFFFFF;
}

// The characters' X windows, found once: polling them by id is quick enough
// to watch a walk.
QStringList spriteIds()
{
    QStringList ids;
    for (const QString &title : kSprites)
        ids << windowIds(title).value(0);
    return ids;
}

QList<QPoint> cornersOf(const QStringList &ids);

// Left-top corners of the three characters, in group order (null for one
// that is not on the screen).
QList<QPoint> corners()
{
    // Each test runs its own Podium: ids go stale with the program.
    static QStringList ids;
    QList<QPoint> out;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0 || ids.size() != 3)
            ids = spriteIds();
        out = cornersOf(ids);
        if (!out.contains(QPoint()))
            break;
    }
    return out;
}

QList<QPoint> cornersOf(const QStringList &ids)
{
    QList<QPoint> out;
    for (const QString &id : ids) {
        if (id.isEmpty()) {
            out << QPoint();
            continue;
        }
        QPoint at;
        bool viewable = false;
        for (const QString &line : run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}).split(u'\n')) {
            const QString t = line.trimmed();
            if (t.startsWith(QLatin1String("Absolute upper-left X:")))
                at.setX(t.section(u':', 1).trimmed().toInt());
            if (t.startsWith(QLatin1String("Absolute upper-left Y:")))
                at.setY(t.section(u':', 1).trimmed().toInt());
            if (t.startsWith(QLatin1String("Map State:")))
                viewable = t.contains(QLatin1String("IsViewable"));
        }
        out << (viewable ? at : QPoint());
    }
    return out;
}

bool allAtStart()
{
    return corners() == QList<QPoint>({kStart, kStart, kStart});
}

// Share of a frame's figure pixels, in the part of it at `topLeft` that lies
// on the screen, that the screen shows in the frame's colours.
double figureShown(const QImage &frame, const QPoint &topLeft)
{
    const QImage screen = grabScreen();
    int figure = 0, same = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QPoint at = topLeft + QPoint(x, y);
            if (!screen.rect().contains(at) || isWhite(frame.pixel(x, y)))
                continue;
            ++figure;
            const QRgb f = frame.pixel(x, y), s = screen.pixel(at);
            same += qAbs(qRed(f) - qRed(s)) <= 8 && qAbs(qGreen(f) - qGreen(s)) <= 8 && qAbs(qBlue(f) - qBlue(s)) <= 8;
        }
    return figure ? double(same) / figure : 0.0;
}

// A point of the start strip (the right-most 50 pixels) that is white, with
// white around it, in all three characters; and one that is figure in all.
QPoint whiteInTheStrip(const QList<QImage> &frames, bool white)
{
    for (int y = 10; y < 172; ++y)
        for (int x = 205; x < 245; ++x) {
            bool ok = true;
            for (const QImage &f : frames)
                for (int dy = -3; dy <= 3 && ok; ++dy)
                    for (int dx = -3; dx <= 3 && ok; ++dx)
                        ok = isWhite(f.pixel(x + dx, y + dy)) == white;
            if (ok)
                return kStart + QPoint(x, y);
        }
    return {};
}

class SpritesOnDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int g = 1; g <= 3; ++g) {
            frames << firstFrame(g);
            ASSERT_FALSE(frames.last().isNull()) << "art of group " << g;
        }
    }
    QList<QImage> frames;
};

} // namespace

TEST_F(SpritesOnDesktop, ThreeCharactersStandAtTheLowerLeftAndTheirWhiteLetsClicksThrough)
{
    const QRect belowArea(0, 700, 400, 380);
    ClickTarget below(belowArea);
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    ASSERT_TRUE(waitUntil(allAtStart)) << corners()[0].x() << "," << corners()[0].y();
    saveScreenshot(QStringLiteral("sprites-at-start"));
    // One of them stands on top; the strip shows its flag and number.
    double best = 0;
    for (const QImage &f : frames)
        best = std::max(best, figureShown(f, kStart));
    EXPECT_GT(best, 0.95);

    const QPoint white = whiteInTheStrip(frames, true);
    ASSERT_FALSE(white.isNull());
    click(white);
    EXPECT_TRUE(waitUntil([&] { return below.clicks().contains(white - belowArea.topLeft()); }));
    const QPoint figure = whiteInTheStrip(frames, false);
    ASSERT_FALSE(figure.isNull());
    const qsizetype before = below.clicks().size();
    click(figure);
    // Nothing reaches the program below or moves a moment later either.
    pause(400);
    EXPECT_EQ(below.clicks().size(), before) << "the character takes a click on itself";
    EXPECT_TRUE(allAtStart()) << "a click moves nobody";
}

TEST_F(SpritesOnDesktop, AfterARollCallTheHappyButtonWalksThatGroupRightAndTheSadOneBack)
{
    PodiumRun podium;
    const QString list = QStringLiteral("第一组\r\n甲\r\n第二组\r\n乙\r\n第三组\r\n丙\r\n");
    podium.writeDataFile(QStringLiteral("名单.txt"), QByteArray("\xEF\xBB\xBF") + list.toUtf8());
    ASSERT_TRUE(podium.start());
    ASSERT_TRUE(waitUntil(allAtStart));

    // Before any roll call the button moves nobody.
    clickToolbarButton(toolbar::kHappy);
    // Nobody has moved a while later either.
    pause(1500);
    EXPECT_TRUE(allAtStart());

    ASSERT_TRUE(callAName());
    clickToolbarButton(toolbar::kHappy);
    // The group's character walks: it is seen on its way, then at 200
    // pixels from the start.
    int moved = -1;
    QSet<int> seen;
    ASSERT_TRUE(waitUntil(
        [&] {
            const QList<QPoint> at = corners();
            for (int i = 0; i < 3; ++i) {
                if (at[i].x() != kStart.x())
                    seen.insert(at[i].x());
                if (at[i] == kStart + QPoint(200, 0))
                    moved = i;
            }
            return moved >= 0;
        },
        10000))
        << "nobody walked 200 pixels";
    saveScreenshot(QStringLiteral("sprites-after-reward"));
    EXPECT_GE(seen.size(), 2) << "a walk, not a jump";
    // Nobody moves on a moment later.
    pause(500);
    QList<QPoint> expected = {kStart, kStart, kStart};
    expected[moved] = kStart + QPoint(200, 0);
    EXPECT_EQ(corners(), expected) << "the walk stopped at 200 pixels and moved nobody else";
    EXPECT_GT(figureShown(frames[moved], expected[moved]), 0.5) << "the walker shows its own picture";

    clickToolbarButton(toolbar::kSad);
    expected[moved] = kStart + QPoint(100, 0);
    EXPECT_TRUE(waitUntil([&] { return corners() == expected; }, 6000));
    // Nobody moves on a moment later.
    pause(500);
    EXPECT_EQ(corners(), expected) << "a penalty walks 100 pixels back";
}

TEST_F(SpritesOnDesktop, DraggingMovesACharacterOnlyUpAndDownAndADoubleClickStartsTheVictoryWalk)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    ASSERT_TRUE(waitUntil(allAtStart));
    const QPoint grab = whiteInTheStrip(frames, false);
    ASSERT_FALSE(grab.isNull());

    drag(grab, grab + QPoint(300, -400), 20);
    int dragged = -1;
    EXPECT_TRUE(waitUntil([&] {
        const QList<QPoint> at = corners();
        for (int i = 0; i < 3; ++i)
            if (at[i] == kStart + QPoint(0, -400))
                dragged = i;
        return dragged >= 0;
    })) << "moved up by 400 and not sideways";
    ASSERT_GE(dragged, 0);

    // Dragged up to the top edge it snaps flush with it.
    drag(grab + QPoint(0, -400), QPoint(grab.x(), grab.y() - 400 - 475), 20);
    EXPECT_TRUE(waitUntil([&] { return corners()[dragged] == QPoint(-200, 0); })) << corners()[dragged].y();

    // A double click sends it towards the middle of the screen, and when
    // its walk ends all three stand at the start again.
    const QPoint onFlag = QPoint(grab.x(), grab.y() - kStart.y());
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(onFlag.x()), QString::number(onFlag.y()), QStringLiteral("click"),
         QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
         QStringLiteral("1")});
    EXPECT_TRUE(waitUntil([&] { return corners()[dragged].x() > -100; }, 4000)) << "the victory walk started";
    saveScreenshot(QStringLiteral("sprites-victory-walk"));
    EXPECT_TRUE(waitUntil(allAtStart, 15000)) << "all back at the start after the victory walk";
}

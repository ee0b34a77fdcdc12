// The roll call on a real desktop: the toolbar's button shows a drawn name
// in huge letters over the screen, clicks beside the letters reach the
// program below, and the name goes away after five seconds.
#include "activities/roll_call_draw.h"
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace desktop;

namespace {

const QPoint kRollCallButton = toolbar::kRollCall;
const QRect kBelow(200, 300, 1400, 560);
const QStringList kNames = {QStringLiteral("王小明"), QStringLiteral("李华"), QStringLiteral("张三丰")};

// A class list of one name per group, in UTF-8 with its mark.
QByteArray classList()
{
    const QString text =
        QStringLiteral("第一组\r\n%1\r\n第二组\r\n%2\r\n第三组\r\n%3\r\n").arg(kNames[0], kNames[1], kNames[2]);
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QImage expectedPicture(const QString &name)
{
    return renderRollCallName(name, screenSize(), rollCallNamePosition(screenSize()))
        .convertToFormat(QImage::Format_ARGB32);
}

// The solid letter pixels of one name's picture (every second one in each
// direction), drawn once: a test looks at the screen many times while a name
// stands, and in a sanitized build drawing the pictures again each time takes
// longer than the name stands.
struct Letters {
    QList<QPoint> points;
    QList<QRgb> colors;
};

const QList<Letters> &expectedLetters()
{
    static const QList<Letters> letters = [] {
        QList<Letters> all;
        for (const QString &name : kNames) {
            const QImage picture = expectedPicture(name);
            Letters one;
            for (int y = 0; y < picture.height(); y += 2) {
                const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
                for (int x = 0; x < picture.width(); x += 2)
                    if (qAlpha(line[x]) == 255) {
                        one.points << QPoint(x, y);
                        one.colors << line[x];
                    }
            }
            all << one;
        }
        return all;
    }();
    return letters;
}

// Share of a name's solid letter pixels that stand on the screen.
double shownShare(const Letters &letters, const QImage &screen)
{
    int same = 0;
    for (qsizetype i = 0; i < letters.points.size(); ++i) {
        const QRgb p = letters.colors[i];
        const QRgb s = screen.pixel(letters.points[i]);
        if (qAbs(qRed(p) - qRed(s)) <= 8 && qAbs(qGreen(p) - qGreen(s)) <= 8 && qAbs(qBlue(p) - qBlue(s)) <= 8)
            ++same;
    }
    return letters.points.isEmpty() ? 0.0 : double(same) / double(letters.points.size());
}

// Which of the names the screen shows, or -1.
int nameOnScreen()
{
    const QImage screen = grabScreen();
    for (int i = 0; i < kNames.size(); ++i)
        if (shownShare(expectedLetters()[i], screen) > 0.97)
            return i;
    return -1;
}

bool rollCallUp()
{
    return isVisible(windowRole::kRollCall);
}

// A point of the screen where the picture is fully transparent although it
// lies among the letters' box, and one on a letter.
QPoint besideTheLetters(const QImage &picture)
{
    const QPoint at = rollCallNamePosition(picture.size());
    return at + QPoint(-20, 130);
}

QPoint onALetter(const QImage &picture)
{
    const QPoint at = rollCallNamePosition(picture.size());
    for (int y = at.y() + 100; y < at.y() + 200; ++y)
        for (int x = at.x() + 60; x < at.x() + 200; ++x)
            if (qAlpha(picture.pixel(x, y)) == 255 && qAlpha(picture.pixel(x - 3, y)) == 255 &&
                qAlpha(picture.pixel(x + 3, y)) == 255 && qAlpha(picture.pixel(x, y - 3)) == 255 &&
                qAlpha(picture.pixel(x, y + 3)) == 255)
                return {x, y};
    return {};
}

} // namespace

TEST(RollCallOnDesktop, TheButtonShowsANameThatLetsClicksThroughBesideItsLetters)
{
    ClickTarget below(kBelow);
    PodiumRun podium;
    podium.writeDataFile(QStringLiteral("名单.txt"), classList());
    ASSERT_TRUE(podium.start());

    // A click on the name's place proves something only while the name
    // stands (five seconds). On a busy machine a name may go before the
    // checks are done; the next name is then called for another try.
    bool checked = false;
    for (int attempt = 0; attempt < 3 && !checked; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(waitUntil([] { return !rollCallUp(); }));
        ASSERT_TRUE(callAName());
        int shown = -1;
        EXPECT_TRUE(waitUntil([&] { return (shown = nameOnScreen()) >= 0; })) << "no name on the screen";
        if (attempt == 0)
            saveScreenshot(QStringLiteral("roll-call-name"));
        ASSERT_GE(shown, 0);
        const QImage picture = expectedPicture(kNames[shown]);
        const qsizetype earlierClicks = below.clicks().size();

        // On a letter the click stays with the name, which still stands a
        // moment later...
        const QPoint letter = onALetter(picture);
        ASSERT_FALSE(letter.isNull());
        click(letter);
        pause(400);
        const int afterLetter = nameOnScreen();
        const bool upAfterLetter = rollCallUp();
        // ...beside the letters it reaches the program below (with no name
        // up it would too, so the name must still stand afterwards). The
        // program below gets its clicks in order: what came before this one
        // came from the letter.
        const QPoint beside = besideTheLetters(picture);
        ASSERT_EQ(qAlpha(picture.pixel(beside)), 0);
        click(beside);
        EXPECT_TRUE(waitUntil([&] { return below.clicks().mid(earlierClicks).contains(beside - kBelow.topLeft()); }))
            << "the click beside the letters went nowhere";
        const QList<QPoint> sinceTheName = below.clicks().mid(earlierClicks);
        const QList<QPoint> clicksOnLetter = sinceTheName.mid(0, sinceTheName.indexOf(beside - kBelow.topLeft()));
        if (!upAfterLetter || !rollCallUp())
            continue;
        EXPECT_EQ(afterLetter, shown);
        EXPECT_TRUE(clicksOnLetter.isEmpty());
        checked = true;
    }
    EXPECT_TRUE(checked) << "no name stood long enough for the checks";
}

TEST(RollCallOnDesktop, EachNameStaysFiveSecondsAndAShowWhileUpDrawsNothingNew)
{
    PodiumRun podium;
    podium.writeDataFile(QStringLiteral("名单.txt"), classList());
    ASSERT_TRUE(podium.start());

    // Every name called, in order, as far as the test saw them.
    QList<int> called;
    // Pressing the button again while the name is up changes nothing. That
    // is told only when the name stood before the press and after it (a
    // press after its five seconds calls the next name); on a busy machine
    // the show is tried again.
    bool checked = false;
    for (int attempt = 0; attempt < 3 && !checked; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(waitUntil([] { return !rollCallUp(); }, 15000));
        Standing standing(rollCallUp);
        ASSERT_TRUE(callAName([&] { return standing.look(); }));
        int shown = -1;
        ASSERT_TRUE(waitUntil([&] { return (shown = nameOnScreen()) >= 0; }));
        called << shown;
        const bool upBefore = standing.look();
        clickToolbarButton(kRollCallButton);
        // The name is the same a moment later.
        pause(800);
        const int afterSecondPress = nameOnScreen();
        if (afterSecondPress >= 0 && afterSecondPress != shown)
            called << afterSecondPress;
        if (!upBefore || !standing.look())
            continue;
        checked = true;
        EXPECT_EQ(afterSecondPress, shown);
    }
    EXPECT_TRUE(checked) << "no name stood long enough for the check";
    EXPECT_TRUE(waitUntil([] { return !rollCallUp(); }, 15000));
    EXPECT_EQ(nameOnScreen(), -1);

    // The next roll call stands its full five seconds and then goes,
    // although it starts three and a half seconds after the last went: a
    // timer left running from that one would end it after about one and a
    // half.
    pause(3500);
    Standing standing(rollCallUp);
    ASSERT_TRUE(callAName([&] { return standing.look(); }));
    int shown = -1;
    ASSERT_TRUE(waitUntil([&] { return (shown = nameOnScreen()) >= 0; }));
    called << shown;
    EXPECT_TRUE(waitUntil([&] { return !standing.look(); }, 15000));
    EXPECT_GE(standing.seenFor(), 3000);
    EXPECT_LE(standing.seenFor(), 9000);
    EXPECT_EQ(nameOnScreen(), -1);

    // No name is called twice before the list of three is used up.
    const QList<int> firstThree = called.mid(0, 3);
    EXPECT_GE(firstThree.size(), 2);
    EXPECT_EQ(QSet<int>(firstThree.begin(), firstThree.end()).size(), firstThree.size());
}

TEST(RollCallOnDesktop, NoNameOrABlankNameShowsNothingAndTakesNoClick)
{
    struct Case {
        const char *what;
        QString list;
        bool windowUp; // a blank name stands for its five seconds, unseen
    } cases[] = {
        {"no names", QStringLiteral("第一组\r\n第二组\r\n第三组\r\n"), false},
        {"blank names", QStringLiteral("第一组\r\n\r\n第二组\r\n\r\n第三组\r\n\r\n"), true},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        ClickTarget below(kBelow);
        PodiumRun podium;
        podium.writeDataFile(QStringLiteral("名单.txt"), test.list.toUtf8());
        ASSERT_TRUE(podium.start());
        const QImage before = grabScreen();
        clickToolbarButton(kRollCallButton);
        if (test.windowUp) {
            EXPECT_TRUE(waitUntil(rollCallUp));
        } else {
            // No window comes a moment later either.
            pause(800);
            EXPECT_FALSE(rollCallUp());
        }
        const QRect nameArea(rollCallNamePosition(screenSize()), QSize(800, 267));
        EXPECT_EQ(grabScreen().copy(nameArea), before.copy(nameArea));
        const QPoint middle = nameArea.topLeft() + QPoint(100, 100);
        click(middle);
        EXPECT_TRUE(waitUntil([&] { return below.clicks().contains(middle - kBelow.topLeft()); }));
    }
}

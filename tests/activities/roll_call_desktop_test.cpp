// The roll call on a real desktop: the toolbar's button shows a drawn name
// in huge letters over the screen, clicks beside the letters reach the
// program below, and the name goes away after five seconds.
#include "activities/roll_call_draw.h"
#include "desktop_session.h"
#include "toolbar_map.h"

#include <QElapsedTimer>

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

// Share of the picture's solid letter pixels that stand on the screen.
double shownShare(const QImage &picture, const QImage &screen)
{
    int solid = 0, same = 0;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2) {
            const QRgb p = picture.pixel(x, y);
            if (qAlpha(p) != 255)
                continue;
            ++solid;
            const QRgb s = screen.pixel(x, y);
            if (qAbs(qRed(p) - qRed(s)) <= 8 && qAbs(qGreen(p) - qGreen(s)) <= 8 && qAbs(qBlue(p) - qBlue(s)) <= 8)
                ++same;
        }
    return solid ? double(same) / solid : 0.0;
}

// Which of the names the screen shows, or -1.
int nameOnScreen()
{
    const QImage screen = grabScreen();
    for (int i = 0; i < kNames.size(); ++i)
        if (shownShare(expectedPicture(kNames[i]), screen) > 0.97)
            return i;
    return -1;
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

    click(kRollCallButton);
    ASSERT_TRUE(waitUntil([] { return isVisible(QStringLiteral("DM_Frm")); }));
    int shown = -1;
    EXPECT_TRUE(waitUntil([&] { return (shown = nameOnScreen()) >= 0; })) << "no name on the screen";
    saveScreenshot(QStringLiteral("roll-call-name"));
    ASSERT_GE(shown, 0);
    const QImage picture = expectedPicture(kNames[shown]);

    // On a letter the click stays with the name (checked first: the name
    // stands only five seconds)...
    const QPoint letter = onALetter(picture);
    ASSERT_FALSE(letter.isNull());
    click(letter);
    pause(400);
    EXPECT_EQ(nameOnScreen(), shown);
    EXPECT_TRUE(below.clicks().isEmpty());
    // ...beside the letters it reaches the program below.
    const QPoint beside = besideTheLetters(picture);
    ASSERT_EQ(qAlpha(picture.pixel(beside)), 0);
    click(beside);
    EXPECT_TRUE(waitUntil([&] { return below.clicks().contains(beside - kBelow.topLeft()); }));
}

TEST(RollCallOnDesktop, EachNameStaysFiveSecondsAndAShowWhileUpDrawsNothingNew)
{
    PodiumRun podium;
    podium.writeDataFile(QStringLiteral("名单.txt"), classList());
    ASSERT_TRUE(podium.start());

    QList<int> called;
    for (int round = 0; round < 2; ++round) {
        click(kRollCallButton);
        QElapsedTimer up;
        up.start();
        int shown = -1;
        ASSERT_TRUE(waitUntil([&] { return (shown = nameOnScreen()) >= 0; }));
        called << shown;
        if (round == 0) {
            // Pressing the button again while the name is up changes nothing.
            click(kRollCallButton);
            pause(800);
            EXPECT_EQ(nameOnScreen(), shown);
        }
        // Every roll call stands for its full five seconds, the second one too.
        pause(int(4300 - up.elapsed()));
        EXPECT_TRUE(isVisible(QStringLiteral("DM_Frm"))) << "round " << round;
        EXPECT_TRUE(waitUntil([] { return !isVisible(QStringLiteral("DM_Frm")); }, 4000)) << "round " << round;
        EXPECT_EQ(nameOnScreen(), -1);
        // Two seconds on, a timer left running from the first roll call
        // would cut the second one short.
        pause(2000);
    }
    // No name is called twice before the list is used up.
    EXPECT_NE(called[0], called[1]);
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
        click(kRollCallButton);
        pause(800);
        EXPECT_EQ(isVisible(QStringLiteral("DM_Frm")), test.windowUp);
        const QRect nameArea(rollCallNamePosition(screenSize()), QSize(800, 267));
        EXPECT_EQ(grabScreen().copy(nameArea), before.copy(nameArea));
        const QPoint middle = nameArea.topLeft() + QPoint(100, 100);
        click(middle);
        EXPECT_TRUE(waitUntil([&] { return below.clicks().contains(middle - kBelow.topLeft()); }));
    }
}

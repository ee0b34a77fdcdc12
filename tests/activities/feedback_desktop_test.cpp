// Emoticon feedback on a real desktop: outside group competition the happy
// and sad buttons show a picture from their folder in the middle of the
// screen, see-through around the figure, for five seconds; a broken file
// gives an error box and Podium goes on; an empty folder shows nothing.
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace desktop;

namespace {

const QColor kBelowColor(0x33, 0x99, 0x33);
const QString kFeedback = windowRole::kFeedback;

// Leaves only `keep` (none when empty) in the run's picture folder.
void onlyPicture(PodiumRun &podium, const QString &kind, const QString &keep)
{
    QDir dir(podium.dataPath(QStringLiteral("bq/") + kind));
    for (const QString &name : dir.entryList(QDir::Files))
        if (name != keep)
            dir.remove(name);
}

void plainMode(PodiumRun &podium)
{
    podium.writeDataFile(QStringLiteral("jbset.ini"), "[moshi]\r\nms=ddtw\r\n");
}

// A window search can miss a window when another one (the button's tooltip)
// goes away during it, so a miss is looked at again.
bool feedbackUp()
{
    for (int attempt = 0; attempt < 3; ++attempt)
        if (isVisible(kFeedback))
            return true;
    return false;
}

bool errorBoxShown()
{
    return isVisible(QStringLiteral("Podium"));
}

QImage grabArea(const QRect &area)
{
    return grabScreen().copy(area);
}

} // namespace

TEST(FeedbackOnDesktop, AStillPictureStandsCentredWithItsAlphaForFiveSeconds)
{
    ClickTarget below(QRect(600, 250, 720, 560), kBelowColor);
    PodiumRun podium;
    plainMode(podium);
    onlyPicture(podium, QStringLiteral("good"), QStringLiteral("flower.png"));
    ASSERT_TRUE(podium.start());
    const QRgb belowColor = kBelowColor.rgb() & 0xFFFFFF;

    // What the screen shows proves something only while the picture stands
    // (five seconds). On a busy machine it may go before the checks are
    // done; it is then shown again for another try.
    bool checked = false;
    for (int attempt = 0; attempt < 3 && !checked; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(waitUntil([] { return !isVisible(kFeedback); }));
        Standing standing(feedbackUp);
        clickToolbarButton(toolbar::kHappy);
        ASSERT_TRUE(waitUntil([&] { return standing.look(); }));
        const QRect shown = visibleWindows(kFeedback).value(0);
        EXPECT_EQ(shown, QRect(800, 390, 320, 300)) << "centred in the work area";
        // A second press while it stands only brings it to the front (made
        // at once: a press after the five seconds would show a new picture).
        clickToolbarButton(toolbar::kHappy);
        const QPoint figure = shown.center() + QPoint(0, -20);
        waitUntil([&] { return (pixelAt(figure) & 0xFFFFFF) != belowColor; }, 3000);
        if (attempt == 0)
            saveScreenshot(QStringLiteral("feedback-flower"));
        // The figure shows; the corner is see-through and lets a click
        // through (which raises the window below: the picture is not kept on
        // top).
        const QPoint corner = shown.topLeft() + QPoint(3, 3);
        const QRgb figureColor = pixelAt(figure);
        const QRgb cornerColor = pixelAt(corner);
        const qsizetype earlierClicks = below.clicks().size();
        click(corner);
        EXPECT_TRUE(waitUntil([&] { return below.clicks().mid(earlierClicks).contains(corner - QPoint(600, 250)); }));
        if (!standing.look())
            continue;
        checked = true;
        EXPECT_NE(figureColor, belowColor);
        EXPECT_EQ(cornerColor, belowColor);
        // It stands for its five seconds and then goes.
        EXPECT_TRUE(waitUntil([&] { return !standing.look(); }, 15000));
        EXPECT_GE(standing.seenFor(), 3000);
        EXPECT_LE(standing.seenFor(), 9000);
    }
    EXPECT_TRUE(checked) << "the picture never stood long enough for the checks";
}

TEST(FeedbackOnDesktop, AGifPlaysOverItsGreenKeyAndEachShowStandsItsFullTime)
{
    ClickTarget below(QRect(600, 250, 720, 560), kBelowColor);
    PodiumRun podium;
    plainMode(podium);
    onlyPicture(podium, QStringLiteral("bad"), QStringLiteral("rain.gif"));
    ASSERT_TRUE(podium.start());

    // The animation and the key are looked at while the GIF stands; it is
    // shown again when it went before both pictures were taken.
    bool looked = false;
    for (int attempt = 0; attempt < 3 && !looked; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(waitUntil([] { return !isVisible(kFeedback); }, 15000));
        clickToolbarButton(toolbar::kSad);
        ASSERT_TRUE(waitUntil(feedbackUp));
        const QRect shown = visibleWindows(kFeedback).value(0);
        ASSERT_EQ(shown.size(), QSize(320, 300));
        // The first frame is on the screen once the surround shows what lies
        // below; the animation then changes the picture while it stands.
        waitUntil([&] { return (grabArea(shown).pixel(3, 3) & 0xFFFFFF) == (kBelowColor.rgb() & 0xFFFFFF); }, 3000);
        const QImage a = grabArea(shown);
        QImage b;
        const bool changed = waitUntil([&] { return (b = grabArea(shown)) != a; }, 3000);
        if (!feedbackUp())
            continue;
        looked = true;
        saveScreenshot(QStringLiteral("feedback-rain"));
        EXPECT_TRUE(changed) << "animated";
        // The surround shows what lies below, never the green key.
        EXPECT_EQ(a.pixel(3, 3) & 0xFFFFFF, kBelowColor.rgb() & 0xFFFFFF);
        int green = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                green += (a.pixel(x, y) & 0xFFFFFF) == 0x008000;
        EXPECT_EQ(green, 0);
    }
    EXPECT_TRUE(looked) << "the GIF never stood long enough to be looked at";

    // Each show stands its full five seconds, also one that starts three and
    // a half seconds after the last went: a timer left running from that one
    // would end it after about one and a half.
    ASSERT_TRUE(waitUntil([] { return !isVisible(kFeedback); }, 15000));
    pause(3500);
    Standing standing(feedbackUp);
    clickToolbarButton(toolbar::kSad);
    ASSERT_TRUE(waitUntil([&] { return standing.look(); }));
    EXPECT_TRUE(waitUntil([&] { return !standing.look(); }, 15000));
    EXPECT_GE(standing.seenFor(), 3000);
    EXPECT_LE(standing.seenFor(), 9000);
}

TEST(FeedbackOnDesktop, ABrokenPictureIsReportedAndAnEmptyFolderShowsNothing)
{
    PodiumRun podium;
    plainMode(podium);
    onlyPicture(podium, QStringLiteral("good"), QString());
    onlyPicture(podium, QStringLiteral("bad"), QString());
    podium.writeDataFile(QStringLiteral("bq/good/broken.gif"), QByteArray("GIF89a") + QByteArray(300, '\x7f'));
    ASSERT_TRUE(podium.start());

    clickToolbarButton(toolbar::kHappy);
    ASSERT_TRUE(waitUntil(errorBoxShown)) << "the broken picture is reported";
    // Enter confirms it once the box holds the keyboard.
    ASSERT_TRUE(waitUntil([] { return hasFocus(QStringLiteral("Podium")); }));
    saveScreenshot(QStringLiteral("feedback-broken"));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([] { return !errorBoxShown(); }));
    EXPECT_TRUE(podium.running());

    // Nothing to pick: no window and no box.
    clickToolbarButton(toolbar::kSad);
    // No box comes a while later either.
    pause(1500);
    EXPECT_FALSE(errorBoxShown());
    EXPECT_TRUE(waitUntil([] { return !isVisible(kFeedback); }, 2000)) << "nothing shows";
    EXPECT_TRUE(podium.running());
}

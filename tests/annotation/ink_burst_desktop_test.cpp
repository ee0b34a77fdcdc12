// Strokes whose moves reach Podium all at once, as after a quick check mark,
// a fast swipe or while the machine is busy: every reported move is drawn,
// the press's own queue included, with the palette's pen and with the doodle
// pointer.
#include "desktop_session.h"
#include "palette_map.h"
#include "shell/window_roles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ostream>

using namespace desktop;

namespace {

const QColor kSlideGreen(0x33, 0x99, 0x33);
const QRgb kRed = qRgb(255, 0, 0);
// Strokes are drawn over a compositor's picture: a little room.
constexpr int kDrawn = 24;

enum class Ink { PalettePen, DoodlePointer };

struct BurstCase {
    const char *name;
    Ink ink;
    // Where the stroke runs relative to the mouse: the doodle pointer draws
    // two pixels below it.
    QPoint offset;
};

void PrintTo(const BurstCase &c, std::ostream *os)
{
    *os << c.name;
}

// The pointer's latest word on how often it looks for the mouse.
QString pointerPace(const PodiumRun &podium)
{
    const QString said = podium.said();
    const qsizetype at = said.lastIndexOf(QLatin1String(" pointer: "));
    return at < 0 ? QString() : said.mid(at + 10).section(u'\n', 0, 0).trimmed();
}

class InkBurst : public ::testing::TestWithParam<BurstCase> {};

} // namespace

TEST_P(InkBurst, AZigzagWhoseMovesAllArriveWithThePressKeepsEveryCorner)
{
    const BurstCase &c = GetParam();
    ClickTarget slides(QRect(0, 0, 1500, 1080), kSlideGreen);
    // The doodle pointer says in the trace when it rests: then it waits for
    // the devices' raw movements, which is when the first move went missing.
    qputenv("PODIUM_TRACE", "1");
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    qunsetenv("PODIUM_TRACE");
    ASSERT_TRUE(waitUntil([] { return screenShows({600, 300}, kSlideGreen, 6); }));

    if (c.ink == Ink::PalettePen) {
        const QRect p = openPalette();
        ASSERT_FALSE(p.isNull());
        click(p.topLeft() + palette::kPenTool);
        ASSERT_TRUE(waitUntil([] { return overlayTookOverWith(palette::kPenButton); }));
    } else {
        clickToolbarButton(toolbar::kPointer);
        ASSERT_TRUE(waitUntil([] {
            return visibleWindows(windowRole::kAnnotationOverlay).value(0) == QRect(QPoint(0, 0), screenSize()) &&
                   hasFocus(windowRole::kAnnotationOverlay) && isVisible(windowRole::kPointer);
        }));
    }
    const QPoint start(150, 300);
    mouseMove(start);
    if (c.ink == Ink::DoodlePointer) {
        ASSERT_TRUE(waitUntil([&] { return pointerPace(podium) == QLatin1String("looks now and then"); }))
            << "the pointer rests";
    }

    // The press, the corners of a zigzag (one move each) and the release
    // all wait in Podium's queue at once: it is held still while the mouse
    // makes them.
    QList<QPoint> corners;
    QStringList burst{QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int i = 1; i <= 12; ++i) {
        corners.append({start.x() + i * 70, i % 2 ? 600 : 300});
        burst << QStringLiteral("mousemove") << QString::number(corners.last().x())
              << QString::number(corners.last().y());
    }
    burst << QStringLiteral("mouseup") << QStringLiteral("1");
    const auto pid = static_cast<pid_t>(podium.processId());
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    run(QStringLiteral("xdotool"), burst);
    ::kill(pid, SIGCONT);

    const auto onCorner = [&](const QImage &shown, const QPoint &corner) {
        return colorsMatch(shown.pixel(corner + c.offset), kRed, kDrawn);
    };
    waitUntil([&] {
        const QImage shown = grabScreen();
        return std::all_of(corners.begin(), corners.end(), [&](const QPoint &p) { return onCorner(shown, p); });
    });
    const QImage screen = grabScreen();
    saveScreenshot(QStringLiteral("ink-burst-%1").arg(QLatin1String(c.name)));
    for (const QPoint &corner : corners)
        EXPECT_TRUE(onCorner(screen, corner)) << "corner " << corner.x() << "," << corner.y();
    // The press point begins the stroke, and the stroke runs from corner to
    // corner, never straight along a row of them.
    EXPECT_TRUE(onCorner(screen, start));
    for (qsizetype i = 1; i + 1 < corners.size(); ++i) {
        const QPoint between((corners[i - 1].x() + corners[i + 1].x()) / 2, corners[i - 1].y());
        EXPECT_FALSE(onCorner(screen, between)) << "a straight run at " << between.x() << "," << between.y();
    }
    key(QStringLiteral("Escape"));
    ASSERT_TRUE(waitUntil([] { return !isVisible(windowRole::kAnnotationOverlay); }));
}

INSTANTIATE_TEST_SUITE_P(OnDesktop, InkBurst,
                         ::testing::Values(BurstCase{"palette-pen", Ink::PalettePen, {0, 0}},
                                           BurstCase{"doodle-pointer", Ink::DoodlePointer, {0, 2}}),
                         [](const ::testing::TestParamInfo<BurstCase> &param) {
                             return param.param.ink == Ink::PalettePen ? std::string("PalettePen")
                                                                       : std::string("DoodlePointer");
                         });

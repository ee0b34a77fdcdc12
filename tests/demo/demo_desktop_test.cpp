// The demonstration program on a real desktop: one page per tool, turned by
// its buttons and the arrow keys, closed by Esc.
#include "desktop_session.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace desktop;

namespace {
// The tour in the language it was started in, found by its title.
struct TourCase {
    const char *name;
    QStringList arguments;
    const char *title;
};
QString kTitle;

QRect tourWindow()
{
    const QList<QRect> windows = visibleWindows(kTitle);
    return windows.isEmpty() ? QRect() : windows.first();
}

QImage grabWindow(const QRect &r)
{
    return grabScreen().copy(r);
}

// The page dots under the text, one a page, the current one in the tour's
// blue: which page the window shows, -1 when it shows none (yet), and how
// many it has.
const QColor kCurrentDot(0x1d, 0x4f, 0xb8);
const QColor kOtherDot(0xc3, 0xcf, 0xe6);

QPoint dot(const QRect &window, int page)
{
    return window.topLeft() + QPoint(430 + page * 17, 526);
}

int pageShown(const QRect &window)
{
    const QImage screen = grabScreen();
    for (int page = 0; page < 40; ++page) {
        const QRgb at = screen.pixel(dot(window, page));
        if (colorsMatch(at, kCurrentDot.rgb(), 8))
            return page;
        if (!colorsMatch(at, kOtherDot.rgb(), 8))
            return -1;
    }
    return -1;
}

bool lastPageShown(const QRect &window)
{
    const int page = pageShown(window);
    return page >= 0 && !colorsMatch(pixelAt(dot(window, page + 1)), kOtherDot.rgb(), 8);
}

// Clicks the button at `p`, then takes the mouse off the buttons so that no
// hover highlight differs between two looks at the same page: the button
// looks again as it did before the mouse came (a button enabled on both
// pages looks the same on both).
void clickAndLeave(const QPoint &p, const QRect &window)
{
    const QRect button(p - QPoint(60, 18), QSize(120, 36));
    const QImage untouched = grabScreen().copy(button);
    click(p);
    mouseMove(window.topLeft() + QPoint(200, 300));
    waitUntil([&] { return grabScreen().copy(button) == untouched; }, 3000);
}
} // namespace

class Demonstration : public ::testing::TestWithParam<TourCase> {};

TEST_P(Demonstration, TurnsPagesAndClosesWithEsc)
{
    kTitle = QString::fromUtf8(GetParam().title);
    QProcess demo;
    // On a Chinese system, as the test programs' are.
    demo.setProcessEnvironment(programEnvironment());
    demo.start(qEnvironmentVariable("PODIUM_BIN_DIR") + QStringLiteral("/podium-demo"), GetParam().arguments);
    ASSERT_TRUE(demo.waitForStarted());
    ASSERT_TRUE(waitUntil([] { return tourWindow().isValid(); }));
    // The window manager frames it and the window centres itself: it is
    // looked at once it stands in the middle and shows its first page.
    waitUntil([] { return qAbs(tourWindow().center().x() - 960) <= 20 && pageShown(tourWindow()) == 0; });
    const QRect window = tourWindow();
    mouseMove(window.topLeft() + QPoint(200, 300));
    // The window opens in the middle of the screen.
    EXPECT_LE(qAbs(window.center().x() - 960), 20);
    ASSERT_EQ(pageShown(window), 0);
    const QImage first = grabWindow(window);
    saveScreenshot(QStringLiteral("demo-%1-first-page").arg(QLatin1String(GetParam().name)));

    // The previous button does nothing on the first page; next turns it.
    clickAndLeave(window.topLeft() + QPoint(660 + 65, 552 + 21), window);
    pause(300);
    EXPECT_EQ(grabWindow(window), first);
    clickAndLeave(window.topLeft() + QPoint(804 + 65, 552 + 21), window);
    EXPECT_TRUE(waitUntil([&] { return grabWindow(window) != first && pageShown(window) == 1; }, 3000));
    const QImage second = grabWindow(window);
    saveScreenshot(QStringLiteral("demo-%1-second-page").arg(QLatin1String(GetParam().name)));
    // The arrow keys turn back and forth, once the tour holds the keyboard.
    ASSERT_TRUE(waitUntil([] { return hasFocus(kTitle); }));
    key(QStringLiteral("Left"));
    EXPECT_TRUE(waitUntil([&] { return grabWindow(window) == first; }, 3000));
    key(QStringLiteral("Right"));
    EXPECT_TRUE(waitUntil([&] { return grabWindow(window) == second; }, 3000));
    // Past the last page there is no further page: fourteen presses later
    // the page is the last one and stays so.
    for (int i = 0; i < 14; ++i)
        key(QStringLiteral("Right"));
    // The last page and its disabled button are drawn together.
    EXPECT_TRUE(waitUntil([&] { return lastPageShown(window); }, 5000));
    const QImage last = grabWindow(window);
    key(QStringLiteral("Right"));
    pause(300);
    EXPECT_EQ(grabWindow(window), last);
    saveScreenshot(QStringLiteral("demo-%1-last-page").arg(QLatin1String(GetParam().name)));

    const qint64 pid = demo.processId();
    key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntil([] { return !tourWindow().isValid(); }, 5000)) << "Esc leaves the window up";
    // The program ends with its window (gone, or only waiting to be reaped).
    EXPECT_TRUE(waitUntil(
        [pid] {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
        },
        5000));
}

namespace {
// Test listings name a case, not its bytes.
void PrintTo(const TourCase &c, std::ostream *os)
{
    *os << c.name;
}
} // namespace

namespace {
std::string tourName(const ::testing::TestParamInfo<TourCase> &info)
{
    return info.param.name;
}
} // namespace

// Started by hand it follows the system; Podium tells it its own language.
INSTANTIATE_TEST_SUITE_P(
    Languages, Demonstration,
    ::testing::Values(TourCase{"chinese", {}, "Podium 功能演示"},
                      TourCase{"english", {QStringLiteral("--lang"), QStringLiteral("en")}, "Podium tour"}),
    tourName);

// Podium's on-top windows against a slide show that takes the whole screen
// and is activated after them: a window made full screen through the window
// manager, a frameless screen-sized one, and one that raises itself every
// 100 ms. The toolbar, the pointer picture, the roll-call name, the palette
// and the settings dialog stay on the screen, the toolbar still takes a
// click and the dialog still takes typing. Registered once per window
// manager.
#include "desktop_session.h"
#include "palette_map.h"
#include "settings_dialog_map.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace desktop;

namespace {

const QPoint kPointerButton = toolbar::kPointer;
const QPoint kPaletteButton = toolbar::kDrawing;
const QPoint kSettingsButton = toolbar::kSettings;
const QRgb kSlides = qRgb(0xff, 0x00, 0xff);

QRect geometryOf(const QString &window)
{
    const QList<QRect> windows = visibleWindows(window);
    return windows.isEmpty() ? QRect() : windows.first();
}

// Share of the rectangle's pixels that the slide show covers.
double coveredShare(const QImage &screen, const QRect &area)
{
    const QRect r = area.intersected(screen.rect());
    if (r.isEmpty())
        return 1.0;
    int covered = 0, all = 0;
    for (int y = r.top(); y <= r.bottom(); y += 2)
        for (int x = r.left(); x <= r.right(); x += 2) {
            ++all;
            covered += (screen.pixel(x, y) & 0xFFFFFF) == (kSlides & 0xFFFFFF);
        }
    return double(covered) / all;
}

// Pixels of the screen outside `except` that are not the slide show.
int uncoveredPixelsOutside(const QImage &screen, const QList<QRect> &except)
{
    int n = 0;
    for (int y = 0; y < screen.height(); y += 2)
        for (int x = 0; x < screen.width(); x += 2) {
            bool skip = false;
            for (const QRect &r : except)
                skip = skip || r.contains(x, y);
            n += !skip && (screen.pixel(x, y) & 0xFFFFFF) != (kSlides & 0xFFFFFF);
        }
    return n;
}

// The slide show covers the whole screen but for Podium's windows.
bool slidesCoverTheRest()
{
    return uncoveredPixelsOutside(grabScreen(), visiblePodiumWindows()) == 0;
}

// Waits until the slide show covers less than `share` of the window: the
// watcher puts Podium's windows back above it soon after it is raised, but
// "soon" stretches on a busy machine.
bool standsAbove(const QString &window, double share)
{
    return waitUntil([&] { return coveredShare(grabScreen(), geometryOf(window)) < share; }, 5000);
}

QByteArray classList()
{
    return QByteArray("\xEF\xBB\xBF") +
           QStringLiteral("第一组\r\n王小明\r\n第二组\r\n李华\r\n第三组\r\n张三丰\r\n").toUtf8();
}

// A slide show that raises itself has done so `times` times more: Podium's
// windows have had to come back over it that often. Any other one raises
// itself only when it is activated.
void letItRaise(const ClickTarget &slides, ClickTarget::Kind kind, int times)
{
    if (kind != ClickTarget::Kind::Raising)
        return;
    const int from = slides.raises();
    waitUntil([&] { return slides.raises() >= from + times; });
}

struct SlideShow {
    ClickTarget::Kind kind;
    const char *name;
};

// Names the case in test listings; the default printer shows raw bytes,
// pointer included, so a listing differed from one build to the next.
[[maybe_unused]] void PrintTo(const SlideShow &slideShow, std::ostream *out)
{
    *out << slideShow.name;
}

class StayOnTop : public ::testing::TestWithParam<SlideShow> {};

} // namespace

TEST_P(StayOnTop, ToolbarPointerAndNameStayAboveAndTheToolbarTakesAClick)
{
    PodiumRun podium;
    podium.writeDataFile(QStringLiteral("jbset.ini"), "[leixing]\r\nlx=gb\r\n[guangbiao]\r\nmr=大箭头\r\n");
    podium.writeDataFile(QString::fromUtf8("名单.txt"), classList());
    ASSERT_TRUE(podium.start());

    clickToolbarButton(kPointerButton);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kPointer); })) << "the cursor pointer is up";
    mouseMove(QPoint(900, 300));

    ClickTarget slides(QRect(0, 0, 800, 600), kSlides, GetParam().kind);
    ASSERT_TRUE(slides.activate());
    // The slide show is up and active: it covers everything but Podium.
    ASSERT_TRUE(waitUntil(slidesCoverTheRest));
    // It is activated again once Podium's windows have come back over it.
    letItRaise(slides, GetParam().kind, 10);
    standsAbove(windowRole::kToolbar, 0.5);
    standsAbove(windowRole::kPointer, 0.7);
    ASSERT_TRUE(slides.activate());
    letItRaise(slides, GetParam().kind, 3);

    saveScreenshot(QStringLiteral("on-top-%1-%2").arg(windowManager(), QLatin1String(GetParam().name)));
    const QRect toolbar = geometryOf(windowRole::kToolbar);
    const QRect pointer = geometryOf(windowRole::kPointer);
    ASSERT_FALSE(toolbar.isEmpty());
    ASSERT_FALSE(pointer.isEmpty());
    EXPECT_TRUE(standsAbove(windowRole::kToolbar, 0.5)) << "the toolbar stands above the slide show";
    EXPECT_TRUE(standsAbove(windowRole::kPointer, 0.7)) << "the pointer picture stands above the slide show";

    // One click on the toolbar reaches it: a name is called, and stays above
    // the slide show when that comes to the front again.
    ASSERT_TRUE(callAName()) << "a name is called";
    mouseMove(QPoint(900, 300));
    ASSERT_TRUE(slides.activate());
    letItRaise(slides, GetParam().kind, 4);
    ASSERT_TRUE(isVisible(windowRole::kRollCall));
    EXPECT_TRUE(waitUntil(
        [&] {
            return uncoveredPixelsOutside(grabScreen(), {toolbar, geometryOf(windowRole::kPointer)}) > 3000;
        },
        2500))
        << "the called name stands above it";
    saveScreenshot(QStringLiteral("on-top-name-%1-%2").arg(windowManager(), QLatin1String(GetParam().name)));

    // The settings dialog opens above the slide show.
    clickToolbarButton(kSettingsButton);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kSettingsDialog); }));
    letItRaise(slides, GetParam().kind, 4);
    EXPECT_TRUE(standsAbove(windowRole::kSettingsDialog, 0.05));
}

TEST_P(StayOnTop, PaletteAndSettingsDialogStayAboveAndTakeTyping)
{
    PodiumRun podium;
    podium.writeDataFile(QString::fromUtf8("名单.txt"), classList());
    ASSERT_TRUE(podium.start());

    clickToolbarButton(kPaletteButton);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kDrawingPalette); }));
    {
        ClickTarget slides(QRect(0, 0, 800, 600), kSlides, GetParam().kind);
        ASSERT_TRUE(slides.activate());
        ASSERT_TRUE(waitUntil(slidesCoverTheRest));
        letItRaise(slides, GetParam().kind, 10);
        EXPECT_TRUE(standsAbove(windowRole::kDrawingPalette, 0.05)) << "the palette stands above the slide show";
    }
    // The palette's close button brings the toolbar back.
    const QRect palette = geometryOf(windowRole::kDrawingPalette);
    click(palette.topLeft() + palette::kCloseButton);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kToolbar); })) << "the toolbar came back";

    ClickTarget slides(QRect(0, 0, 800, 600), kSlides, GetParam().kind);
    ASSERT_TRUE(slides.activate());
    ASSERT_TRUE(waitUntil(slidesCoverTheRest));
    const QRect toolbar = geometryOf(windowRole::kToolbar);
    ASSERT_FALSE(toolbar.isEmpty());
    clickToolbarButton(kSettingsButton);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kSettingsDialog); }));
    // xfwm4 leaves the keyboard with the dialog (a window outside its
    // care): the dialog stands above the slide show all the same.
    slides.activate();
    letItRaise(slides, GetParam().kind, 10);
    const QRect dialog = geometryOf(windowRole::kSettingsDialog);
    EXPECT_TRUE(standsAbove(windowRole::kSettingsDialog, 0.05)) << "the settings dialog stands above the slide show";

    // Typing into the class list reaches the dialog, not the slide show: the
    // click gives the dialog the keyboard back, and the keys come once it
    // has it.
    click(dialog.topLeft() + settingsDialog::kNameListEdit);
    ASSERT_TRUE(waitUntil([] { return hasFocus(windowRole::kSettingsDialog); }));
    key(QStringLiteral("ctrl+End"));
    for (const char *k : {"Return", "x", "y", "z"})
        key(QString::fromLatin1(k));
    click(dialog.topLeft() + settingsDialog::kCloseButton);
    ASSERT_TRUE(waitUntil([] { return !isVisible(windowRole::kSettingsDialog); }));
    EXPECT_TRUE(waitUntil([&] { return podium.readDataFile(QString::fromUtf8("名单.txt")).contains("xyz"); }, 3000))
        << "the typed name was saved";
}

INSTANTIATE_TEST_SUITE_P(SlideShows, StayOnTop,
                         ::testing::Values(SlideShow{ClickTarget::Kind::FullScreen, "fullscreen"},
                                           SlideShow{ClickTarget::Kind::ScreenSized, "screen"},
                                           SlideShow{ClickTarget::Kind::Raising, "raising"}),
                         [](const ::testing::TestParamInfo<SlideShow> &slideShow) { return slideShow.param.name; });

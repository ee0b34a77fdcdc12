// The drawing palette on a real desktop: opened from the toolbar, shaped by
// its picture, driving the annotation overlay.
#include "desktop_session.h"
#include "palette_map.h"
#include "shell/window_roles.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace desktop;

namespace {

const QPoint kDrawingButton = toolbar::kDrawing;

using palette::kCloseButton;
using palette::kFillBox;
using palette::kPenTool;
using palette::kRectangleTool;
using palette::kRibbon;
using palette::kWidthBox;

// Strokes and fills are drawn over a compositor's picture: a little room.
constexpr int kDrawn = 24;
const QColor kSlideGreen(0x33, 0x99, 0x33);
const QColor kPenRed(255, 0, 0);

// The emblem and ribbon strip of the background picture (no control covers
// it) stands on the screen at the palette's place.
bool paletteShows(const QImage &screen, QPoint topLeft)
{
    const QImage background = paletteArt(QStringLiteral("background"));
    int same = 0, total = 0;
    for (int y = 10; y < 86; ++y)
        for (int x = 119; x < 145; ++x, ++total)
            same += colorsMatch(screen.pixel(topLeft.x() + x, topLeft.y() + y), background.pixel(x, y), 4);
    return double(same) / total > 0.98;
}

const palette::ToolButton &kPen = palette::kPenButton;
const palette::ToolButton &kLine = palette::kLineButton;
const palette::ToolButton &kRectangle = palette::kRectangleButton;

// The fill colour panel right of the fill box shows `colour`.
bool fillPanelShows(const QRect &p, const QColor &color)
{
    return screenShows(p.topLeft() + palette::kFillColorPanel, color, 6);
}

// A window of Podium's other than the palette stands at the fill box: the
// box's list, open.
bool fillListOpen(const QRect &p)
{
    const QRect box = palette::kFillBoxArea.translated(p.topLeft()).adjusted(-60, -60, 60, 60);
    for (const QRect &window : visiblePodiumWindows())
        if (window != p && window.intersects(box))
            return true;
    return false;
}

// Chooses "自定义" in the fill box and confirms the colour dialog that
// opens (on black, the dialog's first colour).
void chooseCustomFill(const QRect &p)
{
    click(p.topLeft() + kFillBox);
    ASSERT_TRUE(waitUntil([&] { return fillListOpen(p); })) << "the fill box's list opens";
    key(QStringLiteral("Down"));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([] { return isVisible(QStringLiteral("颜色")); })) << "the colour dialog opens";
    ASSERT_TRUE(waitUntil([] { return hasFocus(QStringLiteral("颜色")); })) << "the colour dialog has the keyboard";
    key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([] { return !isVisible(QStringLiteral("颜色")); }));
    ASSERT_TRUE(waitUntil([&] { return fillPanelShows(p, Qt::black); })) << "the fill panel takes the colour";
}

} // namespace

TEST(PaletteOnDesktop, DrawingButtonOpensTheShapedPaletteNearTheMouse)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    const QRect p = openPalette();
    ASSERT_FALSE(p.isNull()) << "the palette opens";
    EXPECT_EQ(p.size(), QSize(148, 220));
    EXPECT_TRUE(p.adjusted(-40, -40, 40, 40).contains(kDrawingButton))
        << "palette at " << p.x() << "," << p.y() << " far from the mouse";
    EXPECT_TRUE(waitUntil([] { return !isVisible(windowRole::kToolbar); })) << "the toolbar hides";
    saveScreenshot(QStringLiteral("palette-open"));

    const QImage screen = grabScreen();
    EXPECT_TRUE(paletteShows(screen, p.topLeft()));
    // Key-grey pixels are cut away: nothing of the palette's grey shows at
    // the corner.
    EXPECT_FALSE(colorsMatch(screen.pixel(p.x() + 1, p.y() + 1), qRgb(62, 62, 62), 2));
}

TEST(PaletteOnDesktop, ClickInACutAwayCornerReachesTheWindowBelow)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    const QRect p = openPalette();
    ASSERT_FALSE(p.isNull());
    // Another program opens under the palette and takes the focus; the
    // palette stays above it.
    const QRect area = p.adjusted(-100, -100, 100, 100).intersected(QRect(QPoint(0, 0), screenSize()));
    ClickTarget below(area);
    click(area.topLeft() + QPoint(20, 20));
    // The click raised the other program; the palette is raised over it again
    // a moment later, and only then is its body the palette's to click.
    ASSERT_TRUE(waitUntil([&] {
        return below.clicks().contains(QPoint(20, 20)) && hasFocus(QStringLiteral("click_target")) &&
               paletteShows(grabScreen(), p.topLeft());
    })) << "the other program has the keyboard and the palette stands above it";
    click(p.topLeft() + QPoint(1, 1));
    const QPoint corner = p.topLeft() + QPoint(1, 1) - area.topLeft();
    EXPECT_TRUE(waitUntil([&] { return below.clicks().contains(corner); })) << "corner click passes";
    const int before = int(below.clicks().size());
    click(p.topLeft() + QPoint(2, 110)); // the left rim, inside the shape
    click(p.topLeft() + kRibbon);
    pause(400); // for clicks that never come
    EXPECT_EQ(below.clicks().size(), before) << "the palette's body takes its clicks";
}

TEST(PaletteOnDesktop, DraggingSnapsToTheLeftEdge)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    const QRect p = openPalette();
    ASSERT_FALSE(p.isNull());
    const QPoint grip = p.topLeft() + kRibbon;
    // Left would become 12: flush with the edge.
    drag(grip, grip + QPoint(12 - p.x(), -300), 20);
    EXPECT_TRUE(waitUntil([&] { return paletteWindow().topLeft() == QPoint(0, p.y() - 300); }))
        << paletteWindow().x() << "," << paletteWindow().y();
}

TEST(PaletteOnDesktop, WidthBoxRefusesLetters)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    const QRect p = openPalette();
    ASSERT_FALSE(p.isNull());
    // Replace the 8 by typed keys: letters and signs are refused, digits
    // (0 too) kept. Then the up arrow steps the typed number.
    click(p.topLeft() + kWidthBox);
    ASSERT_TRUE(waitUntil([] { return hasFocus(windowRole::kDrawingPalette); })) << "the palette has the keyboard";
    key(QStringLiteral("End"));
    key(QStringLiteral("BackSpace"));
    for (const char *k : {"a", "1", "minus", "0", "x"})
        key(QLatin1String(k));
    // What the box holds shows as the width of the next stroke; the box is
    // checked by looking at the overlay's line width instead of reading it.
    // Here: "10" is drawn as a 10-pixel pen.
    ClickTarget slides(QRect(100, 100, 900, 700), kSlideGreen);
    // The overlay freezes what is shown when the tool is chosen: the slides
    // must stand there first.
    ASSERT_TRUE(waitUntil([] { return screenShows({500, 400}, kSlideGreen, kDrawn); }));
    click(p.topLeft() + palette::kLineTool);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kAnnotationOverlay); }));
    ASSERT_TRUE(waitUntil([] { return overlayTookOverWith(kLine); }));
    drag(QPoint(300, 400), QPoint(700, 400), 10);
    const auto thickness = [] {
        const QImage screen = grabScreen();
        int red = 0;
        for (int y = 380; y < 420; ++y)
            red += colorsMatch(screen.pixel(500, y), kPenRed.rgb(), 40);
        return red;
    };
    EXPECT_TRUE(waitUntil([&] { return thickness() == 10; }))
        << "the line is as thick as the typed 10, not " << thickness();
    // The box, which still holds what was typed.
    saveScreenshot(QStringLiteral("palette-width-typed"));
}

TEST(PaletteOnDesktop, RectangleWithCustomFillIsFilledAndOutlined)
{
    ClickTarget slides(QRect(100, 100, 900, 700), kSlideGreen);
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    const QRect p = openPalette();
    ASSERT_FALSE(p.isNull());
    saveScreenshot(QStringLiteral("palette-over-slides"));
    chooseCustomFill(p);
    click(p.topLeft() + kRectangleTool);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kAnnotationOverlay); })) << "the overlay opens";
    EXPECT_TRUE(waitUntil([] { return isVisible(windowRole::kDrawingPalette); })) << "the palette stays above it";
    ASSERT_TRUE(waitUntil([] { return overlayTookOverWith(kRectangle); }));
    drag(QPoint(300, 300), QPoint(600, 500), 12);
    // The rectangle is drawn when its filling and its last edge show.
    waitUntil([] { return screenShows({450, 400}, Qt::black, kDrawn) && screenShows({450, 500}, kPenRed, kDrawn); });
    saveScreenshot(QStringLiteral("palette-filled-rectangle"));
    const QImage screen = grabScreen();
    EXPECT_TRUE(paletteShows(screen, paletteWindow().topLeft())) << "the palette floats above the overlay";
    EXPECT_TRUE(colorsMatch(screen.pixel(450, 400), qRgb(0, 0, 0), kDrawn)) << "filled with the dialog's colour";
    EXPECT_TRUE(colorsMatch(screen.pixel(300, 400), kPenRed.rgb(), kDrawn)) << "left edge in the pen colour";
    EXPECT_TRUE(colorsMatch(screen.pixel(450, 500), kPenRed.rgb(), kDrawn)) << "bottom edge in the pen colour";
    EXPECT_TRUE(colorsMatch(screen.pixel(250, 400), kSlideGreen.rgb(), kDrawn)) << "outside untouched";
}

TEST(PaletteOnDesktop, ClickingTheSelectedToolAgainLeavesTheOverlayWithoutTool)
{
    ClickTarget slides(QRect(100, 100, 900, 700), kSlideGreen);
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    const QRect p = openPalette();
    ASSERT_FALSE(p.isNull());
    click(p.topLeft() + kPenTool);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kAnnotationOverlay); }));
    ASSERT_TRUE(waitUntil([] { return overlayTookOverWith(kPen); }));
    // The pen draws ...
    drag(QPoint(300, 300), QPoint(500, 300), 10);
    EXPECT_TRUE(waitUntil([] { return screenShows({400, 300}, kPenRed, kDrawn); }));
    // ... until its button is clicked again: the overlay stays, with its
    // picture, and dragging draws nothing.
    click(paletteWindow().topLeft() + kPenTool);
    EXPECT_TRUE(waitUntil([] { return paletteToolShows(kPen, false); })) << "the pen is no longer selected";
    EXPECT_TRUE(isVisible(windowRole::kAnnotationOverlay));
    drag(QPoint(300, 600), QPoint(500, 600), 10);
    pause(300); // for a stroke that must not come
    const QImage screen = grabScreen();
    EXPECT_TRUE(colorsMatch(screen.pixel(400, 300), kPenRed.rgb(), kDrawn)) << "the earlier stroke stays";
    EXPECT_TRUE(colorsMatch(screen.pixel(400, 600), kSlideGreen.rgb(), kDrawn)) << "no tool, no stroke";
    saveScreenshot(QStringLiteral("palette-no-tool"));
}

TEST(PaletteOnDesktop, ClosingThePaletteClosesTheOverlayAndBringsTheToolbarBack)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    const QRect p = openPalette();
    ASSERT_FALSE(p.isNull());
    click(p.topLeft() + kPenTool);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kAnnotationOverlay); }));
    ASSERT_TRUE(waitUntil([] { return overlayTookOverWith(kPen); }));
    click(paletteWindow().topLeft() + kCloseButton);
    EXPECT_TRUE(waitUntil([] { return !isVisible(windowRole::kDrawingPalette); })) << "the palette closes";
    EXPECT_TRUE(waitUntil([] { return !isVisible(windowRole::kAnnotationOverlay); })) << "the overlay closes";
    EXPECT_TRUE(waitUntil([] { return isVisible(windowRole::kToolbar); })) << "the toolbar is back";
    saveScreenshot(QStringLiteral("palette-closed"));

    // Opening again starts without a selected tool: the overlay stays shut
    // until a tool is chosen.
    const QRect again = openPalette();
    ASSERT_FALSE(again.isNull());
    pause(300); // for an overlay that must not come
    EXPECT_FALSE(isVisible(windowRole::kAnnotationOverlay));
}

TEST(PaletteOnDesktop, CloseButtonPressedAndReleasedOutsideDoesNotClose)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    const QRect p = openPalette();
    ASSERT_FALSE(p.isNull());
    const QImage normal = paletteArt(QStringLiteral("close_pbtn"));
    const QImage pressed = paletteArt(QStringLiteral("close_pbtn_pressed"));
    const QPoint buttonAt = p.topLeft() + palette::kCloseButtonCorner;
    // Share of the button's opaque pixels that show `look` on the screen.
    const auto shows = [&](const QImage &look) {
        const QImage screen = grabScreen();
        int same = 0, total = 0;
        for (int y = 0; y < look.height(); ++y)
            for (int x = 0; x < 22; ++x) // the last column lies in the cut-away frame
                if (qAlpha(look.pixel(x, y)) == 255) {
                    ++total;
                    same += colorsMatch(screen.pixel(buttonAt + QPoint(x, y)), look.pixel(x, y), 6);
                }
        return total && double(same) / total > 0.95;
    };
    EXPECT_TRUE(shows(normal));
    mouseMove(p.topLeft() + kCloseButton);
    mouseDown();
    EXPECT_TRUE(waitUntil([&] { return shows(pressed); })) << "pressed look while held";
    // Dragged off and released over the palette's body: no click.
    mouseMove(p.topLeft() + QPoint(60, 200));
    mouseMove(p.topLeft() + kRibbon);
    mouseUp();
    pause(400); // for a close that must not come
    EXPECT_TRUE(isVisible(windowRole::kDrawingPalette)) << "a release outside is no click";
    EXPECT_TRUE(waitUntil([&] { return shows(normal); })) << "normal look once the mouse has left";
    // A full click closes.
    click(p.topLeft() + kCloseButton);
    EXPECT_TRUE(waitUntil([] { return !isVisible(windowRole::kDrawingPalette); }));
    EXPECT_TRUE(waitUntil([] { return isVisible(windowRole::kToolbar); }));
}

TEST(PaletteOnDesktop, ChoosingAToolHidesTheCursorPointerUntilThePaletteCloses)
{
    PodiumRun podium;
    podium.writeDataFile(QStringLiteral("jbset.ini"), "[leixing]\r\nlx=gb\r\n");
    ASSERT_TRUE(podium.start());
    clickToolbarButton(toolbar::kPointer);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kPointer); })) << "the cursor pointer is up";
    const QRect p = openPalette();
    ASSERT_FALSE(p.isNull());
    EXPECT_TRUE(isVisible(windowRole::kPointer)) << "opening the palette leaves the pointer";
    click(p.topLeft() + kPenTool);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kAnnotationOverlay); }));
    EXPECT_TRUE(waitUntil([] { return !isVisible(windowRole::kPointer); })) << "a tool hides the pointer";
    ASSERT_TRUE(waitUntil([] { return overlayTookOverWith(kPen); }));
    click(paletteWindow().topLeft() + kCloseButton);
    EXPECT_TRUE(waitUntil([] { return !isVisible(windowRole::kAnnotationOverlay); }));
    EXPECT_TRUE(waitUntil([] { return isVisible(windowRole::kPointer); })) << "closing brings it back";
    EXPECT_TRUE(waitUntil([] { return isVisible(windowRole::kToolbar); }));
}

TEST(PaletteOnDesktop, FillPanelTurnsFillOnOnlyWhenAColorIsConfirmed)
{
    ClickTarget slides(QRect(100, 100, 900, 700), kSlideGreen);
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    const QRect p = openPalette();
    ASSERT_FALSE(p.isNull());
    const QPoint fillPanel = p.topLeft() + palette::kFillColorPanel;
    // The panel shows the colour the dialog leaves it with.
    const auto runDialog = [&](const char *answer, const QColor &panel) {
        click(fillPanel);
        ASSERT_TRUE(waitUntil([] { return isVisible(QStringLiteral("颜色")); }));
        ASSERT_TRUE(waitUntil([] { return hasFocus(QStringLiteral("颜色")); })) << "the dialog has the keyboard";
        key(QLatin1String(answer));
        ASSERT_TRUE(waitUntil([] { return !isVisible(QStringLiteral("颜色")); }));
        ASSERT_TRUE(waitUntil([&] { return fillPanelShows(p, panel); })) << answer;
    };
    // Cancelled: the fill stays off, so a rectangle is an outline only.
    runDialog("Escape", QColor(180, 180, 180));
    click(p.topLeft() + kRectangleTool);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kAnnotationOverlay); }));
    ASSERT_TRUE(waitUntil([] { return overlayTookOverWith(kRectangle); }));
    drag(QPoint(200, 200), QPoint(400, 350), 12);
    // Once its last edge shows, the rectangle is drawn, with what fill it has.
    ASSERT_TRUE(waitUntil([] { return screenShows({300, 350}, kPenRed, kDrawn); })) << "the rectangle is drawn";
    EXPECT_TRUE(screenShows({300, 275}, kSlideGreen, kDrawn)) << "no fill after a cancel";
    // Confirmed: the panel takes the colour and the box switches to
    // "自定义", so the next rectangle is filled.
    runDialog("Return", Qt::black);
    drag(QPoint(500, 200), QPoint(700, 350), 12);
    waitUntil([] { return screenShows({600, 275}, Qt::black, kDrawn) && screenShows({500, 275}, kPenRed, kDrawn); });
    const QImage screen = grabScreen();
    EXPECT_TRUE(colorsMatch(screen.pixel(600, 275), qRgb(0, 0, 0), kDrawn)) << "filled once a colour is confirmed";
    EXPECT_TRUE(colorsMatch(screen.pixel(500, 275), kPenRed.rgb(), kDrawn));
    saveScreenshot(QStringLiteral("palette-fill-panel"));
}

namespace {

using palette::kRedoButton;
using palette::kUndoButton;

// Points across a pen stroke drawn from (300, 400) to (800, 400).
int redOnStroke(const QImage &screen)
{
    int red = 0;
    for (int x = 350; x <= 750; x += 50)
        red += colorsMatch(screen.pixel(x, 400), kPenRed.rgb(), kDrawn);
    return red;
}

// The pictures folder the program sees, through the desktop's user folders
// file; restored when the test ends.
class PicturesFolder {
public:
    explicit PicturesFolder(const QString &path) : old_(qgetenv("XDG_CONFIG_HOME"))
    {
        QFile dirs(config_.filePath(QStringLiteral("user-dirs.dirs")));
        dirs.open(QIODevice::WriteOnly);
        dirs.write(QByteArray("XDG_PICTURES_DIR=\"") + path.toUtf8() + "\"\n");
        dirs.close();
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    }
    ~PicturesFolder()
    {
        if (old_.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", old_);
    }

private:
    QTemporaryDir config_;
    QByteArray old_;
};

// The save notice, in its colour, in the middle of the screen near the
// bottom.
bool noticeShown(const QColor &color)
{
    const QImage screen = grabScreen();
    for (int y = 900; y < 1060; y += 4)
        if (colorsMatch(screen.pixel(960, y), color.rgb(), 8))
            return true;
    return false;
}

// The palette with the pen chosen and one stroke drawn on the overlay.
QRect drawOneStroke()
{
    const QRect p = openPalette();
    if (p.isNull())
        return {};
    click(p.topLeft() + kPenTool);
    if (!waitUntil([] { return isVisible(windowRole::kAnnotationOverlay); }) ||
        !waitUntil([] { return overlayTookOverWith(kPen); }))
        return {};
    drag(QPoint(300, 400), QPoint(800, 400), 12);
    // The callers check the stroke whole: nine points across it.
    waitUntil([] { return redOnStroke(grabScreen()) == 9; });
    return paletteWindow();
}

} // namespace

TEST(PaletteOnDesktop, CtrlZTakesTheStrokeBackAndCtrlYAndTheButtonsRedoAndUndoIt)
{
    ClickTarget slides(QRect(100, 100, 900, 700), kSlideGreen);
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    const QRect p = drawOneStroke();
    ASSERT_FALSE(p.isNull());
    ASSERT_EQ(redOnStroke(grabScreen()), 9) << "the stroke is drawn";

    key(QStringLiteral("ctrl+z"));
    EXPECT_TRUE(waitUntil([] { return redOnStroke(grabScreen()) == 0; })) << "Ctrl+Z takes it back";
    EXPECT_TRUE(screenShows({500, 400}, kSlideGreen, kDrawn)) << "the slide shows again";
    saveScreenshot(QStringLiteral("palette-undo"));
    key(QStringLiteral("ctrl+y"));
    EXPECT_TRUE(waitUntil([] { return redOnStroke(grabScreen()) == 9; })) << "Ctrl+Y redoes it";

    click(p.topLeft() + kUndoButton);
    EXPECT_TRUE(waitUntil([] { return redOnStroke(grabScreen()) == 0; })) << "the palette's undo button";
    click(paletteWindow().topLeft() + kRedoButton);
    EXPECT_TRUE(waitUntil([] { return redOnStroke(grabScreen()) == 9; })) << "the palette's redo button";
    saveScreenshot(QStringLiteral("palette-redo"));
}

TEST(PaletteOnDesktop, CtrlSSavesThePageAsAPngOfWhatIsShown)
{
    QTemporaryDir home;
    const QString pictures = home.filePath(QStringLiteral("Bilder"));
    PicturesFolder folder(pictures);
    ClickTarget slides(QRect(100, 100, 900, 700), kSlideGreen);
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    ASSERT_FALSE(drawOneStroke().isNull());
    mouseMove({400, 900});
    const QImage shown = grabScreen();
    key(QStringLiteral("ctrl+s"));
    QDir saved(pictures + QStringLiteral("/Podium"));
    ASSERT_TRUE(waitUntil([&] { return saved.entryList({QStringLiteral("*.png")}, QDir::Files).size() == 1; }));
    const QString name = saved.entryList({QStringLiteral("*.png")}, QDir::Files).first();
    EXPECT_TRUE(name.startsWith(QStringLiteral("Podium "))) << name.toStdString();
    // The notice, in the palette's blue, comes once the file is written.
    EXPECT_TRUE(waitUntil([] { return noticeShown(QColor(0x1d, 0x4f, 0xb8)); })) << "a notice says where the page went";
    saveScreenshot(QStringLiteral("palette-saved-notice"));
    const QImage page = QImage(saved.filePath(name)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(page.size(), screenSize());
    int differing = 0;
    for (int y = 120; y < 780; y += 7)
        for (int x = 120; x < 980; x += 7)
            differing += !colorsMatch(page.pixel(x, y), shown.pixel(x, y), 2);
    EXPECT_EQ(differing, 0) << "the file holds the page as it was shown";
    EXPECT_EQ(redOnStroke(page), 9);
}

TEST(PaletteOnDesktop, APicturesFolderThatCannotBeWrittenSaysSoAndKeepsTheDrawing)
{
    QTemporaryDir home;
    // A plain file where the pictures folder should be.
    QFile blocker(home.filePath(QStringLiteral("Pictures")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PicturesFolder folder(home.filePath(QStringLiteral("Pictures")));
    ClickTarget slides(QRect(100, 100, 900, 700), kSlideGreen);
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    ASSERT_FALSE(drawOneStroke().isNull());
    mouseMove({400, 900});
    key(QStringLiteral("ctrl+s"));
    // The notice, in its warning red, near the bottom of the screen.
    EXPECT_TRUE(waitUntil([] { return noticeShown(QColor(0xb3, 0x26, 0x1e)); })) << "a failure notice is shown";
    saveScreenshot(QStringLiteral("palette-save-failed"));
    EXPECT_EQ(redOnStroke(grabScreen()), 9) << "the drawing stays";
    EXPECT_TRUE(isVisible(windowRole::kAnnotationOverlay));
}

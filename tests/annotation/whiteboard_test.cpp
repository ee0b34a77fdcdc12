// The whiteboard and the magnifier as widgets on the offscreen platform: the
// page and its tools, docking, clearing, and the magnifier's view and close.
#include "annotation/annotation_session.h"
#include "annotation/drawing_canvas.h"
#include "annotation/drawing_palette_window.h"
#include "annotation/drawing_settings_group.h"
#include "annotation/magnifier_view.h"
#include "annotation/magnifier_window.h"
#include "annotation/whiteboard_layout.h"
#include "annotation/whiteboard_window.h"
#include "controls/color_panel.h"
#include "controls/picture_button.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives the real widgets with synthetic mouse and key events, then reads the results back as
// pixels of the page image and as widget or engine state. The whiteboard tests start from a fresh
// Board, whose helpers send events to the canvas and read the picture behind it. Red is the colour
// the pen starts with, so red pixels mark what a test drew and white ones what stayed untouched.
// The magnifier tests first check the pure geometry functions by number, then grab the window and
// compare it with a synthetic screen image, and finally run the hand-over between palette and
// lens.
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

struct Board {
    WhiteboardWindow board;

    Board()
    {
        board.initialize();
        board.showOrRaise();
    }
    QWidget *canvas() const { return board.canvas; }
    // Reads the page image rather than the window, so parts that docking has put out of sight can
    // be checked too.
    QRgb pixel(int x, int y) const { return board.picture().pixel(x, y); }

    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
    {
        QTest::mousePress(canvas(), button, keys, at);
    }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton) { QTest::mouseRelease(canvas(), button, {}, at); }
    void click(QPoint at) { QTest::mouseClick(canvas(), Qt::LeftButton, {}, at); }
    // The path must not be empty: its last point is also where the button is released. The start
    // point is just pressed, which matters for the polygon, whose vertex comes from the release.
    void drag(QPoint from, const std::vector<QPoint> &path)
    {
        press(from);
        for (const QPoint &p : path)
            QTest::mouseMove(canvas(), p);
        release(path.back());
    }
    void choose(QToolButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Compares whole QRgb values, alpha included, and adds 1 per match. A count of kWhite equal to
    // width times height therefore proves that nothing at all is left on the page.
    int count(QRgb color) const
    {
        const QImage &page = board.picture();
        int n = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                n += page.pixel(x, y) == color;
        return n;
    }
};

} // namespace

TEST(Whiteboard, OpensFullScreenOnAWhitePageAndDrawsWithThePen)
{
    Board b;
    EXPECT_EQ(b.board.placement(), WhiteboardWindow::Placement::FullScreen);
    const QImage &page = b.board.picture();
    const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_EQ(page.size(), area - QSize(0, kSettingsBarHeight)) << "the image area of the full-screen board";
    EXPECT_EQ(b.count(kWhite), page.width() * page.height());
    EXPECT_EQ(b.board.boardTool(), 1);
    EXPECT_TRUE(b.board.penButton->isChecked());
    b.drag({100, 100}, {{150, 100}, {200, 100}});
    EXPECT_EQ(b.pixel(150, 100), kRed) << "red, as the settings bar starts";
    // Half of 8 is 4, so a stroke along y = 100 starts at row 96; row 91 lies five rows further
    // out.
    EXPECT_EQ(b.pixel(150, 96), kRed) << "8 wide";
    EXPECT_EQ(b.pixel(150, 91), kWhite);
}

TEST(Whiteboard, AWidthThatIsNoWholeNumberDrawsWithWidthEight)
{
    Board b;
    for (const char *text : {"abc", "7.5", ""}) {
        // Clearing first keeps the stroke of the previous text out of the count below.
        b.board.clearPage();
        b.board.settingsGroup->widthEdit->setText(QLatin1String(text));
        b.drag({100, 200}, {{300, 200}});
        // Column 200 is the middle of the stroke, far from its ends. The 40 rows from 180 to 219
        // leave room on both sides, so a stroke that is too thick is noticed as well as one that
        // is too thin.
        int thick = 0;
        for (int y = 180; y < 220; ++y)
            thick += b.pixel(200, y) == kRed;
        EXPECT_EQ(thick, 8) << text;
    }
}

TEST(Whiteboard, FloodFillFillsTheInsideOfARectangleOnlyOrTheOpenPage)
{
    Board b;
    b.choose(b.board.rectangleButton);
    EXPECT_EQ(b.board.boardTool(), 3);
    b.drag({100, 100}, {{200, 180}});
    // The colour changes after the outline is drawn, so the red border and the blue fill can be
    // told apart.
    b.board.settingsGroup->penColorPanel->setColor(QColor(kBlue));
    b.choose(b.board.fillButton);
    EXPECT_EQ(b.board.boardTool(), 7);
    b.click({150, 140});
    EXPECT_EQ(b.pixel(150, 140), kBlue) << "inside filled with the pen colour";
    EXPECT_EQ(b.pixel(100, 140), kRed) << "the outline stays";
    EXPECT_EQ(b.pixel(300, 300), kWhite) << "outside untouched";
    EXPECT_FALSE(b.board.canvas->engine().state().penDown) << "a fill is no stroke";

    b.board.settingsGroup->penColorPanel->setColor(QColor(0, 160, 0));
    // A third colour, started outside the rectangle. It has to run round the outline to reach both
    // (300, 300) and (10, 10), yet must not cross it.
    b.click({400, 400});
    EXPECT_EQ(b.pixel(300, 300), qRgb(0, 160, 0)) << "the open page";
    EXPECT_EQ(b.pixel(10, 10), qRgb(0, 160, 0));
    EXPECT_EQ(b.pixel(150, 140), kBlue) << "the rectangle's inside is not connected";
}

TEST(Whiteboard, ChoosingThePolygonAgainStartsANewPolylineAndTextAddsNoEdges)
{
    Board b;
    b.choose(b.board.polygonButton);
    EXPECT_EQ(b.board.boardTool(), 5);
    b.click({100, 100});              // A
    b.drag({600, 600}, {{200, 100}}); // to B, pressed anywhere
    b.click({200, 200});              // C
    EXPECT_EQ(b.pixel(150, 100), kRed) << "A-B";
    EXPECT_EQ(b.pixel(200, 150), kRed) << "B-C";
    // (400, 350) is halfway between the press at (600, 600) and B at (200, 100), so a line drawn
    // from the press point would pass through it.
    EXPECT_EQ(b.pixel(400, 350), kWhite) << "nothing from the second press point";

    b.choose(b.board.polygonButton);
    b.click({300, 300}); // D starts anew
    b.click({400, 300});
    // Halfway between C (200, 200) and D (300, 300).
    EXPECT_EQ(b.pixel(250, 250), kWhite) << "no edge C-D";
    EXPECT_EQ(b.pixel(350, 300), kRed) << "the new polyline";

    // The text tool after the polygon: clicks place and commit text only.
    b.choose(b.board.textButton);
    EXPECT_EQ(b.board.boardTool(), 5) << "the text button keeps the number";
    const int vertexCount = b.board.canvas->engine().state().vertexCount;
    // A QImage copy shares its data until one side is painted on, so this keeps the page as it is
    // now whatever is drawn later.
    const QImage before = b.board.picture();
    b.click({500, 500});
    EXPECT_TRUE(b.board.canvas->textEdit()->isVisible());
    b.click({700, 100});
    EXPECT_FALSE(b.board.canvas->textEdit()->isVisible());
    EXPECT_EQ(b.board.picture(), before) << "an empty box draws nothing, and no edge is added";
    EXPECT_EQ(b.board.canvas->engine().state().vertexCount, vertexCount);
}

TEST(Whiteboard, DockingKeepsThePageAndRightClickClearsAllOfIt)
{
    Board b;
    const QImage &page = b.board.picture();
    // Taken by value before docking, so the later comparisons are with the full-screen size.
    const QSize pageSize = page.size();
    const int low = pageSize.height() - 20;
    b.drag({100, low}, {{300, low}});
    b.drag({100, 50}, {{300, 50}});

    b.board.dockBottom();
    EXPECT_EQ(b.board.placement(), WhiteboardWindow::Placement::Bottom);
    // The height is half of the whole screen, while the edges are compared with the available
    // area, which leaves out panels and task bars.
    const int half = QGuiApplication::primaryScreen()->geometry().height() / 2;
    EXPECT_EQ(b.board.frameGeometry().height(), half);
    EXPECT_EQ(b.board.frameGeometry().bottom(), QGuiApplication::primaryScreen()->availableGeometry().bottom());
    EXPECT_EQ(b.board.picture().size(), pageSize) << "the page keeps its size";
    EXPECT_EQ(b.pixel(200, low), kRed) << "and its drawing, also the part out of sight";

    b.board.dockTop();
    EXPECT_EQ(b.board.placement(), WhiteboardWindow::Placement::Top);
    EXPECT_EQ(b.board.frameGeometry().top(), QGuiApplication::primaryScreen()->availableGeometry().top());

    // Ctrl with the right button starts a stroke instead.
    b.press({400, 100}, Qt::RightButton, Qt::ControlModifier);
    EXPECT_TRUE(b.board.canvas->engine().state().penDown);
    b.release({400, 100}, Qt::RightButton);
    // The row is still red, so the right button with Ctrl held did not clear the page; the same
    // button without Ctrl does so next.
    EXPECT_EQ(b.pixel(200, low), kRed);

    b.press({400, 100}, Qt::RightButton);
    b.release({400, 100}, Qt::RightButton);
    EXPECT_EQ(b.count(kWhite), pageSize.width() * pageSize.height()) << "the whole page, not just what shows";

    b.board.placeFullScreen();
    EXPECT_EQ(b.board.placement(), WhiteboardWindow::Placement::FullScreen);
    EXPECT_EQ(b.board.picture().size(), pageSize);
}

TEST(Whiteboard, ReopeningAfterEscShowsTheDrawingWithThePenActiveAndPressed)
{
    Board b;
    // The line, and the text tool, whose pressed button alone decides that
    // a click types.
    for (QToolButton *earlier : {b.board.lineButton, b.board.textButton}) {
        b.choose(earlier);
        if (earlier == b.board.lineButton) {
            EXPECT_EQ(b.board.boardTool(), 2);
            b.drag({100, 100}, {{300, 300}});
        }
        // The line is drawn in the first round alone, but the board is shared, so the second round
        // must bring it back as well.
        const QImage drawn = b.board.picture();
        QTest::keyClick(&b.board, Qt::Key_Escape);
        EXPECT_FALSE(b.board.isVisible());
        b.board.showOrRaise();
        EXPECT_EQ(b.board.picture(), drawn);
        // The number cannot show that the text tool was left, because the text button does not
        // change it. The two button checks below settle that case.
        EXPECT_EQ(b.board.boardTool(), 1) << "the pen again";
        EXPECT_TRUE(b.board.penButton->isChecked()) << "and the tool bar shows it";
        EXPECT_FALSE(earlier->isChecked());
    }
}

TEST(Whiteboard, ClickingAnotherControlDiscardsTypedText)
{
    Board b;
    b.board.activateWindow();
    // A widget has keyboard focus only inside the active window, so the hasFocus check below
    // depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b.board));
    b.choose(b.board.textButton);
    b.click({100, 100});
    QLineEdit *box = b.board.canvas->textEdit();
    ASSERT_TRUE(box->isVisible());
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("abc"));
    // Moving the focus away discards the text, unlike a click elsewhere on the page, which commits
    // the box.
    b.board.settingsGroup->widthEdit->setFocus();
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(b.count(kRed), 0) << "nothing drawn";
}

TEST(Magnifier, ShowsTheTwofoldAreaAroundTheMouse)
{
    // The source in the margined picture: the window's size on the left and
    // top is the margin, so the mouse's own pixel is at (320 + x, 250 + y).
    EXPECT_EQ(magnifierSource({500, 400}), QRect(320 + 500 - 80, 250 + 400 - 62, 160, 125));
    // The source is 160 by 125, half the 320 by 250 window, and starts 80 left of and 62 above the
    // mouse: 320 - 80 = 240 and 250 - 62 = 188.
    EXPECT_EQ(magnifierSource({0, 0}), QRect(240, 188, 160, 125));
    EXPECT_EQ(magnifierTopLeft({500, 400}), QPoint(340, 275));
    // Half the window is subtracted without clamping, so the window may hang over the screen's
    // edge.
    EXPECT_EQ(magnifierTopLeft({0, 0}), QPoint(-160, -125));

    QImage screen(640, 480, QImage::Format_RGB32);
    // Gives each pixel its own colour: red and green repeat after 256 pixels, and blue tells the
    // blocks apart with 0, 50, 100, 150, 200 or 250. A view shifted by one pixel is therefore
    // caught, and no screen pixel is white like the margin.
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            screen.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 100 + (y / 256) * 50));
    const QImage picture = magnifierPicture(screen);
    EXPECT_EQ(picture.size(), QSize(640 + 640, 480 + 500));
    EXPECT_EQ(picture.pixel(320 + 17, 250 + 33), screen.pixel(17, 33));
    EXPECT_EQ(picture.pixel(100, 100), kWhite) << "margin left and top";
    EXPECT_EQ(picture.pixel(320 + 640 + 10, 300), kWhite) << "beyond the right edge";

    AnnotationSession session;
    MagnifierWindow magnifier(session);
    magnifier.initialize();
    QCursor::setPos(300, 200);
    magnifier.openWith(screen);
    ASSERT_TRUE(magnifier.isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&magnifier));
    // Called directly, so the position does not depend on when the timer fires. 300 - 160 = 140
    // and 200 - 125 = 75.
    magnifier.followStep();
    EXPECT_EQ(magnifier.pos(), QPoint(140, 75)) << "centred on the mouse";
    const QImage shown = magnifier.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The size must hold before the loop reads up to (319, 249). There, 220 is 300 - 80 and 138 is
    // 200 - 62; (160, 125) and (161, 124) both fall on screen pixel (300, 200), as two window
    // pixels share one source pixel in each direction.
    ASSERT_EQ(shown.size(), QSize(320, 250));
    // Every window pixel (x, y) shows screen pixel (220 + x / 2, 138 + y / 2).
    for (const QPoint p : {QPoint(0, 0), QPoint(160, 125), QPoint(161, 124), QPoint(319, 249), QPoint(33, 201)})
        EXPECT_EQ(shown.pixel(p), screen.pixel(220 + p.x() / 2, 138 + p.y() / 2)) << p.x() << "," << p.y();

    // Near the top-left corner the uncovered part is white.
    QCursor::setPos(20, 10);
    magnifier.followStep();
    // The source now starts at (20 - 80, 10 - 62) = (-60, -52), so window pixel (10, 10) shows
    // (-55, -47), which lies in the white margin.
    const QImage corner = magnifier.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(corner.pixel(10, 10), kWhite);
    EXPECT_EQ(corner.pixel(160, 125), screen.pixel(20, 10)) << "the mouse point at the centre";
    magnifier.closeLens();
    EXPECT_FALSE(magnifier.isVisible());
    EXPECT_FALSE(magnifier.followTimer.isActive());
}

TEST(Magnifier, ClosingGivesBackThePaletteWithTheMagnifierUnselected)
{
    AnnotationSession session;
    DrawingPaletteWindow palette(session);
    MagnifierWindow magnifier(session, &palette);
    QImage screen(400, 300, QImage::Format_RGB32);
    screen.fill(Qt::gray);

    // Twice: the second opening finds nothing left over from the first.
    for (int round = 0; round < 2; ++round) {
        palette.showOrRaise();
        palette.toggleToolButton(palette.magnifierButton);
        EXPECT_EQ(session.selectedTool, PaletteTool::Magnifier);
        // Hidden here by the test, so the palette being visible afterwards is the work of
        // closeLens().
        palette.hide();
        magnifier.openWith(screen);
        magnifier.closeLens();
        EXPECT_TRUE(palette.isVisible()) << round;
        EXPECT_FALSE(palette.magnifierButton->isSelected()) << round;
        // Closing unselects the button but leaves the session's tool as it was; the two are
        // separate state.
        EXPECT_EQ(session.selectedTool, PaletteTool::Magnifier) << "no drawing tool";
    }
}

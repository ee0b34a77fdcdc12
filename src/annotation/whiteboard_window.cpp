#include "annotation/whiteboard_window.h"

#include "annotation/drawing_canvas.h"
#include "annotation/drawing_settings_group.h"
#include "annotation/whiteboard_layout.h"
#include "annotation/whiteboard_toolbar.h"
#include "platform/window_hints.h"
#include "shell/cjk_fonts.h"
#include "shell/screens.h"
#include "shell/window_roles.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

namespace {

// The board covers, or docks on, the screen the toolbar stands on.
QRect screenRect()
{
    QScreen *screen = toolbarScreen();
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

QRect workArea()
{
    QScreen *screen = toolbarScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

// Window flags of the two looks: borderless for full screen, a thin
// resizable caption with a close button when docked.
constexpr Qt::WindowFlags kFullScreenFlags = Qt::Window | Qt::FramelessWindowHint;

constexpr Qt::WindowFlags kDockedFlags =
    Qt::Window | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

} // namespace

WhiteboardWindow::WhiteboardWindow() : PodiumWindow(windowRole::kWhiteboard, kFullScreenFlags)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Qt::white);
    setPalette(colors);
    setAutoFillBackground(true);
    QFont font = cjkBehind(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);

    canvas = new DrawingCanvas(this, {.textPoints = kBoardTextPoints,
                                      .textTrigger = DrawingCanvas::TextTrigger::Press,
                                      .anchor = DrawingCanvas::Anchor::Canvas});
    canvas->setToolSource([this] { return currentTool(); });
    connect(canvas, &DrawingCanvas::plainRightPress, this, &WhiteboardWindow::clearPage);

    toolbar = new WhiteboardToolbar(this);
    penButton = toolbar->penButton;
    lineButton = toolbar->lineButton;
    rectangleButton = toolbar->rectangleButton;
    polygonButton = toolbar->polygonButton;
    fillButton = toolbar->fillButton;
    textButton = toolbar->textButton;
    settingsGroup = toolbar->settingsGroup;
    canvas->setSettingsSource([this](ShapeTool) { return toolbar->settingsGroup; });
    connect(toolbar, &WhiteboardToolbar::fullScreenClicked, this, &WhiteboardWindow::placeFullScreen);
    connect(toolbar, &WhiteboardToolbar::dockTopClicked, this, &WhiteboardWindow::dockTop);
    connect(toolbar, &WhiteboardToolbar::dockBottomClicked, this, &WhiteboardWindow::dockBottom);
    connect(toolbar, &WhiteboardToolbar::toolClicked, this, &WhiteboardWindow::takeTool);
    connect(toolbar, &WhiteboardToolbar::clearClicked, this, &WhiteboardWindow::clearPage);
    connect(toolbar, &WhiteboardToolbar::undoClicked, canvas, &DrawingCanvas::undo);
    connect(toolbar, &WhiteboardToolbar::redoClicked, canvas, &DrawingCanvas::redo);
    const auto showHistoryState = [this] {
        toolbar->showHistoryState(canvas->history().canUndo(), canvas->history().canRedo());
    };
    connect(canvas, &DrawingCanvas::historyChanged, this, showHistoryState);
    showHistoryState();
}

void WhiteboardWindow::initialize()
{
    // As designed: docked to the bottom; every opening makes it full screen.
    resize(793, 276 + kSettingsBarHeight);
}

const QImage &WhiteboardWindow::picture() const
{
    return canvas->picture();
}

void WhiteboardWindow::resizeEvent(QResizeEvent *event)
{
    PodiumWindow::resizeEvent(event);
    const QSize size = event->size();
    canvas->setGeometry(0, 0, size.width(), std::max(0, size.height() - kSettingsBarHeight));
    toolbar->setGeometry(0, size.height() - kSettingsBarHeight, size.width(), kSettingsBarHeight);
}

void WhiteboardWindow::makePage()
{
    if (!canvas->picture().isNull())
        return;
    // The page is as large as the image area of the full-screen board, and
    // stays so: docking shows its top part, undocking all of it again.
    // On a high-density screen the page has the screen's pixels, so that
    // strokes and text are as sharp as the screen can show them.
    const QSize area = screenRect().size() - QSize(0, kSettingsBarHeight);
    const QScreen *screen = toolbarScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    QImage page(area * ratio, QImage::Format_RGB32);
    page.setDevicePixelRatio(ratio);
    page.fill(Qt::white);
    canvas->setPicture(page);
}

void WhiteboardWindow::onShow()
{
    if (reshaping_)
        return;
    place(Placement::FullScreen);
    makePage();
    canvas->open();
    // The pen is the tool again, and the tool bar shows it pressed (a text
    // button left pressed would otherwise still type instead of drawing).
    penButton->setChecked(true);
    choosePen();
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            activateWindow();
    });
}

void WhiteboardWindow::place(Placement placement)
{
    placement_ = placement;
    const Qt::WindowFlags flags = placement == Placement::FullScreen ? kFullScreenFlags : kDockedFlags;
    const bool wasVisible = isVisible();
    if (windowFlags() != flags) {
        // Changing the flags hides the window; showing it again is not an
        // opening.
        reshaping_ = true;
        setWindowFlags(flags);
    }
    if (!wasVisible || isVisible()) {
        fitPlacement();
        reshaping_ = false;
        if (placement != Placement::FullScreen)
            awaitFrame();
        return;
    }
    // Shown again before the window manager has let go of the hidden
    // window, the board would be taken with what the manager gave it before:
    // docked, it would stay maximized over the whole screen.
    platform::afterWithdrawal(this, [this] {
        fitPlacement();
        show();
        // The new native window takes the keyboard again (Esc).
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                activateWindow();
        });
        reshaping_ = false;
        if (placement_ != Placement::FullScreen)
            awaitFrame();
    });
}

void WhiteboardWindow::fitPlacement()
{
    if (placement_ == Placement::FullScreen) {
        // Full screen, not maximized: a maximized window stops at the
        // panel, and the board must cover the whole screen.
        setWindowState(Qt::WindowFullScreen);
        setGeometry(screenRect());
    } else {
        setWindowState(Qt::WindowNoState);
        fitDockedFrame();
    }
}

void WhiteboardWindow::fitDockedFrame()
{
    const QRect frame = dockedFrameRect(workArea(), screenRect().height(), placement_ == Placement::Top);
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    fittedMargins_ = margins;
    const QRect client = frame.marginsRemoved(margins);
    if (geometry() != client)
        setGeometry(client);
}

void WhiteboardWindow::awaitFrame(int looks)
{
    // The caption's height is known only once the window manager has framed
    // the window, and a busy one takes its time: the frame is looked for
    // until it is there (for ten seconds at most: a desktop may frame
    // nothing), and the whole window fitted to the half then.
    constexpr int kLookEveryMs = 50;
    constexpr int kLooks = 200;
    QTimer::singleShot(kLookEveryMs, this, [this, looks] {
        if (!isVisible() || placement_ == Placement::FullScreen || !windowHandle())
            return;
        const QMargins margins = windowHandle()->frameMargins();
        if (margins != fittedMargins_)
            fitDockedFrame();
        if (margins.isNull() && looks < kLooks)
            awaitFrame(looks + 1);
    });
}

void WhiteboardWindow::choosePen()
{
    chooseTool(ShapeTool::Pen);
}

void WhiteboardWindow::chooseLine()
{
    chooseTool(ShapeTool::Line);
}

void WhiteboardWindow::chooseRectangle()
{
    chooseTool(ShapeTool::Rectangle);
}

void WhiteboardWindow::chooseEllipse()
{
    chooseTool(ShapeTool::Ellipse);
}

void WhiteboardWindow::choosePolygon()
{
    chooseTool(ShapeTool::Polygon);
    canvas->startPolyline();
}

void WhiteboardWindow::chooseFill()
{
    chooseTool(ShapeTool::FloodFill);
}

void WhiteboardWindow::chooseText()
{
    // The number stays: the text tool is known by its button being down.
    canvas->setToolCursor(ToolCursor::IBeam);
}

void WhiteboardWindow::chooseEraser()
{
    chooseTool(ShapeTool::Eraser);
}

void WhiteboardWindow::takeTool(ShapeTool tool)
{
    switch (tool) {
    case ShapeTool::Pen:
        return choosePen();
    case ShapeTool::Line:
        return chooseLine();
    case ShapeTool::Rectangle:
        return chooseRectangle();
    case ShapeTool::Ellipse:
        return chooseEllipse();
    case ShapeTool::Polygon:
        return choosePolygon();
    case ShapeTool::FloodFill:
        return chooseFill();
    case ShapeTool::Text:
        return chooseText();
    case ShapeTool::Eraser:
        return chooseEraser();
    default:
        return chooseTool(tool);
    }
}

void WhiteboardWindow::chooseTool(ShapeTool tool)
{
    const DrawingTool *entry = drawingTool(tool);
    boardTool_ = entry->boardNumber;
    canvas->setToolCursor(entry->cursor);
}

ShapeTool WhiteboardWindow::currentTool() const
{
    if (toolbar->textChosen())
        return ShapeTool::Text;
    return boardToolFromNumber(boardTool_);
}

void WhiteboardWindow::placeFullScreen()
{
    place(Placement::FullScreen);
}

void WhiteboardWindow::dockTop()
{
    place(Placement::Top);
}

void WhiteboardWindow::dockBottom()
{
    place(Placement::Bottom);
}

void WhiteboardWindow::clearPage()
{
    // The whole page, also when docked: a part left uncleared below the
    // visible half would come back at full screen.
    canvas->fillPicture(Qt::white);
}

void WhiteboardWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    PodiumWindow::keyPressEvent(event);
}

void WhiteboardWindow::closeEvent(QCloseEvent *event)
{
    if (isVisible())
        onClose();
    event->accept();
}

void WhiteboardWindow::onClose()
{
    // The page, its drawing, the settings and the polyline stay.
    canvas->release();
}

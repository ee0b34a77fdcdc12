#include "annotation/whiteboard_window.h"

#include "annotation/drawing_canvas.h"
#include "annotation/drawing_settings_group.h"
#include "annotation/whiteboard_layout.h"
#include "shell/app_paths.h"
#include "shell/cjk_fonts.h"
#include "shell/screens.h"
#include "shell/window_roles.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

namespace {

QIcon boardIcon(const char *name)
{
    return QIcon(appPath(QStringLiteral("art/whiteboard/") + QLatin1String(name) + QStringLiteral(".png")));
}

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
constexpr int kHistoryButtonWidth = 24;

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

    toolPanel = new QWidget(this);
    toolPanel->setObjectName(QStringLiteral("toolPanel"));
    // The bar in the desktop's control colour, set off from the page.
    QPalette barColors = toolPanel->palette();
    barColors.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
    toolPanel->setPalette(barColors);
    toolPanel->setAutoFillBackground(true);

    toolBar = new QWidget(toolPanel);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setGeometry(5, 2, 336, 29);
    tools_ = new QButtonGroup(this);
    tools_->setExclusive(true);
    const auto button = [this](const char *name, const char *icon, int left, bool grouped) {
        auto *b = new QToolButton(toolBar);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(left, 0, kBoardButtonWidth, kBoardButtonHeight);
        b->setIcon(boardIcon(icon));
        b->setIconSize(QSize(19, 18));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        if (grouped) {
            b->setCheckable(true);
            tools_->addButton(b);
        }
        return b;
    };
    fullScreenButton = button("qp_tbtn", "full_screen", boardButtonLeft(0), false);
    dockTopButton = button("top_tbtn", "dock_top", boardButtonLeft(1), false);
    dockBottomButton = button("bt_tbtn", "dock_bottom", boardButtonLeft(2), false);
    fullScreenButton->setToolTip(QStringLiteral("全屏"));
    dockTopButton->setToolTip(QStringLiteral("停靠上半屏"));
    dockBottomButton->setToolTip(QStringLiteral("停靠下半屏"));
    connect(fullScreenButton, &QToolButton::clicked, this, &WhiteboardWindow::placeFullScreen);
    connect(dockTopButton, &QToolButton::clicked, this, &WhiteboardWindow::dockTop);
    connect(dockBottomButton, &QToolButton::clicked, this, &WhiteboardWindow::dockBottom);

    struct ToolButton {
        QToolButton *WhiteboardWindow::*field;
        ShapeTool tool;
        void (WhiteboardWindow::*click)();
        const char16_t *hint;
    };
    // Left to right on the tool bar.
    const ToolButton kToolButtons[] = {
        {&WhiteboardWindow::penButton, ShapeTool::Pen, &WhiteboardWindow::choosePen, u"画笔"},
        {&WhiteboardWindow::lineButton, ShapeTool::Line, &WhiteboardWindow::chooseLine, u"直线"},
        {&WhiteboardWindow::rectangleButton, ShapeTool::Rectangle, &WhiteboardWindow::chooseRectangle, u"矩形"},
        {&WhiteboardWindow::ellipseButton, ShapeTool::Ellipse, &WhiteboardWindow::chooseEllipse, u"椭圆"},
        {&WhiteboardWindow::polygonButton, ShapeTool::Polygon, &WhiteboardWindow::choosePolygon, u"折线"},
        {&WhiteboardWindow::fillButton, ShapeTool::FloodFill, &WhiteboardWindow::chooseFill, u"填充"},
        {&WhiteboardWindow::textButton, ShapeTool::Text, &WhiteboardWindow::chooseText, u"文字"},
        {&WhiteboardWindow::eraserButton, ShapeTool::Eraser, &WhiteboardWindow::chooseEraser, u"橡皮"},
    };
    int slot = 3;
    for (const ToolButton &spec : kToolButtons) {
        const DrawingTool *tool = drawingTool(spec.tool);
        QToolButton *b = button(tool->boardButton, tool->icon, boardButtonLeft(slot++), true);
        b->setToolTip(QString::fromUtf16(spec.hint));
        connect(b, &QToolButton::clicked, this, spec.click);
        this->*spec.field = b;
    }
    penButton->setChecked(true);

    settingsGroup = new DrawingSettingsGroup(toolPanel);
    settingsGroup->place({.penLabel = {346, 8},
                          .widthLabel = {431, 8},
                          .fillLabel = {539, 8},
                          .penColor = {377, 6, 40, 17},
                          .width = {462, 6, 43, 21},
                          .upDown = {505, 6, 16, 21},
                          .fill = {568, 6, 55, 20},
                          .fillColor = {625, 7, 24, 18}});
    canvas->setSettingsSource([this](ShapeTool) { return settingsGroup; });

    clearButton = new QPushButton(QStringLiteral("清    屏"), toolPanel);
    clearButton->setObjectName(QStringLiteral("clearButton"));
    clearButton->setGeometry(667, 3, 75, 25);
    connect(clearButton, &QPushButton::clicked, this, &WhiteboardWindow::clearPage);

    // Right of "清    屏", so every designed control keeps its place; a little
    // narrower than the tool buttons, to fit the designed width.
    undoButton = new QToolButton(toolPanel);
    redoButton = new QToolButton(toolPanel);
    const struct {
        QToolButton *button;
        const char *name;
        const char *icon;
        int left;
        const char16_t *hint;
        void (DrawingCanvas::*act)();
    } kHistoryButtons[] = {
        {undoButton, "undo_tbtn", "undo", 744, u"撤销 (Ctrl+Z)", &DrawingCanvas::undo},
        {redoButton, "redo_tbtn", "redo", 744 + kHistoryButtonWidth, u"重做 (Ctrl+Y)", &DrawingCanvas::redo}};
    for (const auto &spec : kHistoryButtons) {
        spec.button->setObjectName(QLatin1String(spec.name));
        spec.button->setGeometry(spec.left, 3, kHistoryButtonWidth, kBoardButtonHeight);
        spec.button->setIcon(boardIcon(spec.icon));
        spec.button->setIconSize(QSize(19, 18));
        spec.button->setAutoRaise(true);
        spec.button->setFocusPolicy(Qt::NoFocus);
        spec.button->setToolTip(QString::fromUtf16(spec.hint));
        connect(spec.button, &QToolButton::clicked, canvas, spec.act);
    }
    const auto showHistoryState = [this] {
        undoButton->setEnabled(canvas->history().canUndo());
        redoButton->setEnabled(canvas->history().canRedo());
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
    toolPanel->setGeometry(0, size.height() - kSettingsBarHeight, size.width(), kSettingsBarHeight);
}

void WhiteboardWindow::makePage()
{
    if (!canvas->picture().isNull())
        return;
    // The page is as large as the image area of the full-screen board, and
    // stays so: docking shows its top part, undocking all of it again.
    // On a high-density screen the page has the screen's pixels, so that
    // strokes and text are as sharp as the screen can show them.
    const QSize area = workArea().size() - QSize(0, kSettingsBarHeight);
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
    // The pen is the tool again; the tool bar keeps showing what it showed.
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
    if (placement == Placement::FullScreen) {
        setWindowState(Qt::WindowMaximized);
        setGeometry(workArea());
    } else {
        setWindowState(Qt::WindowNoState);
        fitDockedFrame();
    }
    if (wasVisible && !isVisible()) {
        show();
        // The new native window takes the keyboard again (Esc).
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                activateWindow();
        });
    }
    reshaping_ = false;
    if (placement != Placement::FullScreen)
        awaitFrame();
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

void WhiteboardWindow::chooseTool(ShapeTool tool)
{
    const DrawingTool *entry = drawingTool(tool);
    boardTool_ = entry->boardNumber;
    canvas->setToolCursor(entry->cursor);
}

ShapeTool WhiteboardWindow::currentTool() const
{
    if (textButton->isChecked())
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

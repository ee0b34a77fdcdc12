#include "annotation/whiteboard_window.h"

#include "annotation/drawing_canvas.h"
#include "annotation/drawing_settings_group.h"
#include "annotation/whiteboard_layout.h"
#include "shell/app_paths.h"
#include "shell/cjk_fonts.h"
#include "shell/screens.h"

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
    return QIcon(AppPath(QStringLiteral("art/whiteboard/") + QLatin1String(name) + QStringLiteral(".png")));
}

// The board covers, or docks on, the screen the toolbar stands on.
QRect screenRect()
{
    QScreen *screen = ToolbarScreen();
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

QRect workArea()
{
    QScreen *screen = ToolbarScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

// Window flags of the two looks: borderless for full screen, a thin
// resizable caption with a close button when docked.
constexpr Qt::WindowFlags kFullScreenFlags = Qt::Window | Qt::FramelessWindowHint;
constexpr int kHistoryButtonWidth = 24;

constexpr Qt::WindowFlags kDockedFlags =
    Qt::Window | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

} // namespace

Tbb_frm::Tbb_frm() : PodiumWindow(QStringLiteral("bb_frm"), kFullScreenFlags)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
    QFont font = cjkBehind(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);

    imgMain = new DrawingCanvas(this, {.textPoints = kBoardTextPoints,
                                       .textTrigger = DrawingCanvas::TextTrigger::Press,
                                       .anchor = DrawingCanvas::Anchor::Canvas});
    imgMain->setToolSource([this] { return currentTool(); });
    connect(imgMain, &DrawingCanvas::plainRightPress, this, &Tbb_frm::clear_btnClick);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The bar in the desktop's control colour, set off from the page.
    QPalette barColours = Panel1->palette();
    barColours.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
    Panel1->setPalette(barColours);
    Panel1->setAutoFillBackground(true);

    ToolBar1 = new QWidget(Panel1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(5, 2, 336, 29);
    tools_ = new QButtonGroup(this);
    tools_->setExclusive(true);
    const auto button = [this](const char *name, const char *icon, int left, bool grouped) {
        auto *b = new QToolButton(ToolBar1);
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
    qp_tbtn = button("qp_tbtn", "full_screen", boardButtonLeft(0), false);
    top_tbtn = button("top_tbtn", "dock_top", boardButtonLeft(1), false);
    bt_tbtn = button("bt_tbtn", "dock_bottom", boardButtonLeft(2), false);
    qp_tbtn->setToolTip(QStringLiteral("全屏"));
    top_tbtn->setToolTip(QStringLiteral("停靠上半屏"));
    bt_tbtn->setToolTip(QStringLiteral("停靠下半屏"));
    connect(qp_tbtn, &QToolButton::clicked, this, &Tbb_frm::qp_tbtnClick);
    connect(top_tbtn, &QToolButton::clicked, this, &Tbb_frm::top_tbtnClick);
    connect(bt_tbtn, &QToolButton::clicked, this, &Tbb_frm::bt_tbtnClick);

    struct ToolButton {
        QToolButton *Tbb_frm::*field;
        ShapeTool tool;
        void (Tbb_frm::*click)();
        const char16_t *hint;
    };
    // Left to right on the tool bar.
    const ToolButton kToolButtons[] = {
        {&Tbb_frm::pen_tbtn, ShapeTool::Pen, &Tbb_frm::pen_tbtnClick, u"画笔"},
        {&Tbb_frm::line_tbtn, ShapeTool::Line, &Tbb_frm::line_tbtnClick, u"直线"},
        {&Tbb_frm::fang_tbtn, ShapeTool::Rectangle, &Tbb_frm::fang_tbtnClick, u"矩形"},
        {&Tbb_frm::yuan_tbtn, ShapeTool::Ellipse, &Tbb_frm::yuan_tbtnClick, u"椭圆"},
        {&Tbb_frm::duo_tbtn, ShapeTool::Polygon, &Tbb_frm::duo_tbtnClick, u"折线"},
        {&Tbb_frm::qt_tbtn, ShapeTool::FloodFill, &Tbb_frm::qt_tbtnClick, u"填充"},
        {&Tbb_frm::text_tbtn, ShapeTool::Text, &Tbb_frm::text_tbtnClick, u"文字"},
        {&Tbb_frm::xp_tbtn, ShapeTool::Eraser, &Tbb_frm::xp_tbtnClick, u"橡皮"},
    };
    int slot = 3;
    for (const ToolButton &spec : kToolButtons) {
        const DrawingTool *tool = drawingTool(spec.tool);
        QToolButton *b = button(tool->boardButton, tool->icon, boardButtonLeft(slot++), true);
        b->setToolTip(QString::fromUtf16(spec.hint));
        connect(b, &QToolButton::clicked, this, spec.click);
        this->*spec.field = b;
    }
    pen_tbtn->setChecked(true);

    SettingsGroup = new DrawingSettingsGroup(Panel1);
    SettingsGroup->place({.penLabel = {346, 8},
                          .widthLabel = {431, 8},
                          .fillLabel = {539, 8},
                          .penColour = {377, 6, 40, 17},
                          .width = {462, 6, 43, 21},
                          .upDown = {505, 6, 16, 21},
                          .fill = {568, 6, 55, 20},
                          .fillColour = {625, 7, 24, 18}});
    imgMain->setSettingsSource([this](ShapeTool) { return SettingsGroup; });

    clear_btn = new QPushButton(QStringLiteral("清    屏"), Panel1);
    clear_btn->setObjectName(QStringLiteral("clear_btn"));
    clear_btn->setGeometry(667, 3, 75, 25);
    connect(clear_btn, &QPushButton::clicked, this, &Tbb_frm::clear_btnClick);

    // Right of "清    屏", so every designed control keeps its place; a little
    // narrower than the tool buttons, to fit the designed width.
    undo_tbtn = new QToolButton(Panel1);
    redo_tbtn = new QToolButton(Panel1);
    const struct {
        QToolButton *button;
        const char *name;
        const char *icon;
        int left;
        const char16_t *hint;
        void (DrawingCanvas::*act)();
    } kHistoryButtons[] = {
        {undo_tbtn, "undo_tbtn", "undo", 744, u"撤销 (Ctrl+Z)", &DrawingCanvas::undo},
        {redo_tbtn, "redo_tbtn", "redo", 744 + kHistoryButtonWidth, u"重做 (Ctrl+Y)", &DrawingCanvas::redo}};
    for (const auto &spec : kHistoryButtons) {
        spec.button->setObjectName(QLatin1String(spec.name));
        spec.button->setGeometry(spec.left, 3, kHistoryButtonWidth, kBoardButtonHeight);
        spec.button->setIcon(boardIcon(spec.icon));
        spec.button->setIconSize(QSize(19, 18));
        spec.button->setAutoRaise(true);
        spec.button->setFocusPolicy(Qt::NoFocus);
        spec.button->setToolTip(QString::fromUtf16(spec.hint));
        connect(spec.button, &QToolButton::clicked, imgMain, spec.act);
    }
    const auto showHistoryState = [this] {
        undo_tbtn->setEnabled(imgMain->history().canUndo());
        redo_tbtn->setEnabled(imgMain->history().canRedo());
    };
    connect(imgMain, &DrawingCanvas::historyChanged, this, showHistoryState);
    showHistoryState();
}

void Tbb_frm::FormCreate()
{
    // As designed: docked to the bottom; every opening makes it full screen.
    resize(793, 276 + kSettingsBarHeight);
}

const QImage &Tbb_frm::picture() const
{
    return imgMain->picture();
}

void Tbb_frm::resizeEvent(QResizeEvent *event)
{
    PodiumWindow::resizeEvent(event);
    const QSize size = event->size();
    imgMain->setGeometry(0, 0, size.width(), std::max(0, size.height() - kSettingsBarHeight));
    Panel1->setGeometry(0, size.height() - kSettingsBarHeight, size.width(), kSettingsBarHeight);
}

void Tbb_frm::makePage()
{
    if (!imgMain->picture().isNull())
        return;
    // The page is as large as the image area of the full-screen board, and
    // stays so: docking shows its top part, undocking all of it again.
    // On a high-density screen the page has the screen's pixels, so that
    // strokes and text are as sharp as the screen can show them.
    const QSize area = workArea().size() - QSize(0, kSettingsBarHeight);
    const QScreen *screen = ToolbarScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    QImage page(area * ratio, QImage::Format_RGB32);
    page.setDevicePixelRatio(ratio);
    page.fill(Qt::white);
    imgMain->setPicture(page);
}

void Tbb_frm::FormShow()
{
    if (reshaping_)
        return;
    place(Placement::FullScreen);
    makePage();
    imgMain->open();
    // The pen is the tool again; the tool bar keeps showing what it showed.
    pen_tbtnClick();
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            activateWindow();
    });
}

void Tbb_frm::place(Placement placement)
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

void Tbb_frm::fitDockedFrame()
{
    const QRect frame = dockedFrameRect(workArea(), screenRect().height(), placement_ == Placement::Top);
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    fittedMargins_ = margins;
    const QRect client = frame.marginsRemoved(margins);
    if (geometry() != client)
        setGeometry(client);
}

void Tbb_frm::awaitFrame(int looks)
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

void Tbb_frm::pen_tbtnClick()
{
    chooseTool(ShapeTool::Pen);
}

void Tbb_frm::line_tbtnClick()
{
    chooseTool(ShapeTool::Line);
}

void Tbb_frm::fang_tbtnClick()
{
    chooseTool(ShapeTool::Rectangle);
}

void Tbb_frm::yuan_tbtnClick()
{
    chooseTool(ShapeTool::Ellipse);
}

void Tbb_frm::duo_tbtnClick()
{
    chooseTool(ShapeTool::Polygon);
    imgMain->startPolyline();
}

void Tbb_frm::qt_tbtnClick()
{
    chooseTool(ShapeTool::FloodFill);
}

void Tbb_frm::text_tbtnClick()
{
    // The number stays: the text tool is known by its button being down.
    imgMain->setToolCursor(ToolCursor::IBeam);
}

void Tbb_frm::xp_tbtnClick()
{
    chooseTool(ShapeTool::Eraser);
}

void Tbb_frm::chooseTool(ShapeTool tool)
{
    const DrawingTool *entry = drawingTool(tool);
    BoardTool = entry->boardNumber;
    imgMain->setToolCursor(entry->cursor);
}

ShapeTool Tbb_frm::currentTool() const
{
    if (text_tbtn->isChecked())
        return ShapeTool::Text;
    return boardToolFromNumber(BoardTool);
}

void Tbb_frm::qp_tbtnClick()
{
    place(Placement::FullScreen);
}

void Tbb_frm::top_tbtnClick()
{
    place(Placement::Top);
}

void Tbb_frm::bt_tbtnClick()
{
    place(Placement::Bottom);
}

void Tbb_frm::clear_btnClick()
{
    // The whole page, also when docked: a part left uncleared below the
    // visible half would come back at full screen.
    imgMain->fillPicture(Qt::white);
}

void Tbb_frm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    PodiumWindow::keyPressEvent(event);
}

void Tbb_frm::closeEvent(QCloseEvent *event)
{
    if (isVisible())
        FormClose();
    event->accept();
}

void Tbb_frm::FormClose()
{
    // The page, its drawing, the settings and the polyline stay.
    imgMain->release();
}

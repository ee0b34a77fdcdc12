/*
 * Builds the whiteboard's settings bar at fixed positions and turns button presses into signals.
 * Nearly all the work is in the constructor: the placement, clear, undo and redo buttons each
 * forward to their own signal, while the drawing tools share toolClicked and pass their tool
 * along. The tool buttons form an exclusive group, and its pressed state is what textChosen()
 * reads. In the other direction, the owner reports through showHistoryState() which history steps
 * exist.
 */
#include "annotation/whiteboard_toolbar.h"

#include "annotation/drawing_settings_group.h"
#include "annotation/whiteboard_layout.h"
#include "shell/app_paths.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QToolButton>

namespace {

// Takes the bare file name, without folder or extension: "undo" becomes art/whiteboard/undo.png,
// resolved by appPath().
QIcon boardIcon(const char *name)
{
    return QIcon(appPath(QStringLiteral("art/whiteboard/") + QLatin1String(name) + QStringLiteral(".png")));
}

// From x = 744 two buttons of this width end at 792, inside the window's designed 793; at the tool
// buttons' 26 they would end at 796.
constexpr int kHistoryButtonWidth = 24;

} // namespace

WhiteboardToolbar::WhiteboardToolbar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("toolPanel"));
    // The bar in the desktop's control colour, set off from the page.
    QPalette barColors = palette();
    barColors.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
    setPalette(barColors);
    // A plain child widget leaves its background unpainted, so without this the white board would
    // show through instead of the colour set above.
    setAutoFillBackground(true);

    toolBar = new QWidget(this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setGeometry(5, 2, 336, 29);
    tools_ = new QButtonGroup(this);
    // Pressing one tool releases the previous one, which is also how the text tool ends when
    // another is chosen.
    tools_->setExclusive(true);
    const auto button = [this](const char *name, const char *icon, int left, bool grouped) {
        auto *b = new QToolButton(toolBar);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(left, 0, kBoardButtonWidth, kBoardButtonHeight);
        b->setIcon(boardIcon(icon));
        b->setIconSize(QSize(19, 18));
        b->setAutoRaise(true);
        // A click on the bar leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        // Tools stay down and join the exclusive group; placement buttons are momentary and must
        // stay out of it, or pressing one would release the current tool.
        if (grouped) {
            b->setCheckable(true);
            tools_->addButton(b);
        }
        return b;
    };
    fullScreenButton = button("qp_tbtn", "full_screen", boardButtonLeft(0), false);
    dockTopButton = button("top_tbtn", "dock_top", boardButtonLeft(1), false);
    dockBottomButton = button("bt_tbtn", "dock_bottom", boardButtonLeft(2), false);
    fullScreenButton->setToolTip(tr("全屏"));
    dockTopButton->setToolTip(tr("停靠上半屏"));
    dockBottomButton->setToolTip(tr("停靠下半屏"));
    connect(fullScreenButton, &QToolButton::clicked, this, &WhiteboardToolbar::fullScreenClicked);
    connect(dockTopButton, &QToolButton::clicked, this, &WhiteboardToolbar::dockTopClicked);
    connect(dockBottomButton, &QToolButton::clicked, this, &WhiteboardToolbar::dockBottomClicked);

    // The member pointer lets the loop below both create each button and store it in its public
    // field.
    struct ToolButton {
        QToolButton *WhiteboardToolbar::*field;
        ShapeTool tool;
        QString hint;
    };
    // Left to right on the tool bar.
    const ToolButton kToolButtons[] = {
        {&WhiteboardToolbar::penButton, ShapeTool::Pen, tr("画笔")},
        {&WhiteboardToolbar::lineButton, ShapeTool::Line, tr("直线")},
        {&WhiteboardToolbar::rectangleButton, ShapeTool::Rectangle, tr("矩形")},
        {&WhiteboardToolbar::ellipseButton, ShapeTool::Ellipse, tr("椭圆")},
        {&WhiteboardToolbar::polygonButton, ShapeTool::Polygon, tr("折线")},
        {&WhiteboardToolbar::fillButton, ShapeTool::FloodFill, tr("填充")},
        {&WhiteboardToolbar::textButton, ShapeTool::Text, tr("文字")},
        {&WhiteboardToolbar::eraserButton, ShapeTool::Eraser, tr("橡皮")},
    };
    // Slots 0 to 2 hold the placement buttons; slot 3 starts at 3 * 26 + 19 = 97, and the last
    // tool, slot 10, at 279.
    int slot = 3;
    for (const ToolButton &entry : kToolButtons) {
        // The result is used unchecked, so a tool added to the table also needs an entry that
        // drawingTool() finds.
        const DrawingTool *tool = drawingTool(entry.tool);
        QToolButton *b = button(tool->boardButton, tool->icon, boardButtonLeft(slot++), true);
        b->setToolTip(entry.hint);
        // The tool is captured by value because the table is local and gone by the time of a
        // click.
        connect(b, &QToolButton::clicked, this, [this, shape = entry.tool] { emit toolClicked(shape); });
        this->*entry.field = b;
    }
    // Checking from code does not emit clicked, so no toolClicked goes out here.
    penButton->setChecked(true);

    settingsGroup = new DrawingSettingsGroup(this);
    settingsGroup->place({.penLabel = {346, 8},
                          .widthLabel = {431, 8},
                          .fillLabel = {539, 8},
                          .penColor = {377, 6, 40, 17},
                          .width = {462, 6, 43, 21},
                          .upDown = {505, 6, 16, 21},
                          .fill = {568, 6, 55, 20},
                          .fillColor = {625, 7, 24, 18}});

    clearButton = new QPushButton(tr("清    屏"), this);
    clearButton->setObjectName(QStringLiteral("clearButton"));
    clearButton->setGeometry(667, 3, 75, 25);
    connect(clearButton, &QPushButton::clicked, this, &WhiteboardToolbar::clearClicked);

    // Right of "清    屏", so every designed control keeps its place; a little
    // narrower than the tool buttons, to fit the designed width.
    undoButton = new QToolButton(this);
    redoButton = new QToolButton(this);
    const struct {
        QToolButton *button;
        const char *name;
        const char *icon;
        int left;
        QString hint;
        void (WhiteboardToolbar::*clicked)();
    } kHistoryButtons[] = {{undoButton, "undo_tbtn", "undo", 744, tr("撤销 (Ctrl+Z)"), &WhiteboardToolbar::undoClicked},
                           {redoButton, "redo_tbtn", "redo", 744 + kHistoryButtonWidth, tr("重做 (Ctrl+Y)"),
                            &WhiteboardToolbar::redoClicked}};
    for (const auto &entry : kHistoryButtons) {
        entry.button->setObjectName(QLatin1String(entry.name));
        entry.button->setGeometry(entry.left, 3, kHistoryButtonWidth, kBoardButtonHeight);
        entry.button->setIcon(boardIcon(entry.icon));
        entry.button->setIconSize(QSize(19, 18));
        entry.button->setAutoRaise(true);
        entry.button->setFocusPolicy(Qt::NoFocus);
        entry.button->setToolTip(entry.hint);
        // The stored member pointer is itself a signal, so the click is passed straight on without
        // a slot between.
        connect(entry.button, &QToolButton::clicked, this, entry.clicked);
    }
}

bool WhiteboardToolbar::textChosen() const
{
    return textButton->isChecked();
}

// A disabled button emits no clicked, so undoClicked and redoClicked come from the buttons only
// while there is such a step.
void WhiteboardToolbar::showHistoryState(bool canUndo, bool canRedo)
{
    undoButton->setEnabled(canUndo);
    redoButton->setEnabled(canRedo);
}

#include "annotation/drawing_palette_window.h"

#include "annotation/annotation_overlay_window.h"
#include "annotation/drawing_canvas.h"
#include "annotation/drawing_settings_group.h"
#include "annotation/palette_rules.h"
#include "controls/any_shape.h"
#include "controls/picture_button.h"
#include "controls/picture_drag.h"
#include "shell/app_paths.h"
#include "shell/art_pictures.h"
#include "shell/cjk_fonts.h"
#include "shell/window_helpers.h"
#include "shell/window_roles.h"

#include <QCloseEvent>
#include <QLabel>
#include <QShortcut>
#include <QTimer>

#include <utility>

namespace {

QImage paletteArt(const QString &name)
{
    return loadArtPicture(appPath(QStringLiteral("art/palette/") + name + QStringLiteral(".png")));
}

QFont captionFont(int pixels, bool bold)
{
    QFont font = songFont();
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

struct ToolSpec {
    PictureButton *DrawingPaletteWindow::*field;
    PaletteTool tool;
    QPoint place; // inside toolPanel
    void (DrawingPaletteWindow::*click)();
};

const ToolSpec kTools[] = {
    {&DrawingPaletteWindow::penButton, PaletteTool::Pen, {6, 10}, &DrawingPaletteWindow::choosePen},
    {&DrawingPaletteWindow::lineButton, PaletteTool::Line, {37, 23}, &DrawingPaletteWindow::chooseLine},
    {&DrawingPaletteWindow::ellipseButton, PaletteTool::Ellipse, {73, 10}, &DrawingPaletteWindow::chooseEllipse},
    {&DrawingPaletteWindow::textButton, PaletteTool::Text, {76, 50}, &DrawingPaletteWindow::chooseText},
    {&DrawingPaletteWindow::polygonButton, PaletteTool::Polygon, {41, 45}, &DrawingPaletteWindow::choosePolygon},
    {&DrawingPaletteWindow::rectangleButton, PaletteTool::Rectangle, {7, 54}, &DrawingPaletteWindow::chooseRectangle},
    {&DrawingPaletteWindow::eraserButton, PaletteTool::Eraser, {8, 92}, &DrawingPaletteWindow::chooseEraser},
    {&DrawingPaletteWindow::magnifierButton, PaletteTool::Magnifier, {61, 92}, &DrawingPaletteWindow::openMagnifier},
};

} // namespace

DrawingPaletteWindow::DrawingPaletteWindow(AnnotationSession &session, AnnotationOverlayWindow *overlay,
                                           NeighborWindows neighbors)
    : PodiumWindow(windowRole::kDrawingPalette, kOnTopToolFlags), session_(session), overlay_(overlay),
      neighbors_(neighbors)
{
    setFixedSize(148, 220);
    setFont(captionFont(13, true));

    backgroundLabel = new QLabel(this);
    backgroundLabel->setObjectName(QStringLiteral("backgroundLabel"));
    backgroundLabel->setGeometry(0, 0, 148, 220);
    backgroundLabel->setPixmap(QPixmap::fromImage(paletteArt(QStringLiteral("background"))));
    drag_ = new PictureDrag(this, paletteDragTarget);
    drag_->watch(backgroundLabel);

    settingsGroup = new DrawingSettingsGroup(this);
    settingsGroup->setWidthKeysFiltered(true);
    connect(settingsGroup, &DrawingSettingsGroup::changed, this, &DrawingPaletteWindow::keepSettings);
    keepSettings();
    settingsGroup->place({.penLabel = {16, 142},
                          .widthLabel = {16, 164},
                          .fillLabel = {16, 193},
                          .penColor = {47, 139, 64, 17},
                          .width = {47, 161, 43, 21},
                          .upDown = {90, 161, 16, 21},
                          .fill = {47, 191, 55, 20},
                          .fillColor = {104, 192, 15, 17}});

    closeButton = new PictureButton(this);
    closeButton->setObjectName(QStringLiteral("close_pbtn"));
    closeButton->move(125, 183);
    closeButton->setAutoSize(true);
    closeButton->setNormalPicture(paletteArt(QStringLiteral("close_pbtn")));
    closeButton->setPressedPicture(paletteArt(QStringLiteral("close_pbtn_pressed")));
    connect(closeButton, &PictureButton::clicked, this, &DrawingPaletteWindow::closePalette);

    // In the column right of the tools, where no other control stands.
    const auto historyButton = [this](const char *name, QPoint at, void (DrawingPaletteWindow::*click)()) {
        auto *button = new PictureButton(this);
        const QString art = QLatin1String(name);
        button->setObjectName(art);
        button->move(at);
        button->setAutoSize(true);
        button->setNormalPicture(paletteArt(art));
        button->setPressedPicture(paletteArt(art + QStringLiteral("_pressed")));
        button->setDisabledPicture(paletteArt(art + QStringLiteral("_disabled")));
        button->setEnabled(false);
        connect(button, &PictureButton::clicked, this, click);
        return button;
    };
    undoButton = historyButton("undo_pbtn", {122, 88}, &DrawingPaletteWindow::undo);
    redoButton = historyButton("redo_pbtn", {122, 113}, &DrawingPaletteWindow::redo);
    undoButton->setToolTip(tr("撤销 (Ctrl+Z)"));
    redoButton->setToolTip(tr("重做 (Ctrl+Y)"));

    // The tool panel has no background of its own: the tray of the
    // background picture shows through around the buttons.
    toolPanel = new QWidget(this);
    toolPanel->setObjectName(QStringLiteral("toolPanel"));
    toolPanel->setGeometry(11, 8, 103, 128);
    for (const ToolSpec &spec : kTools) {
        // The button's object name is its picture's name.
        const QString name = paletteButtonName(spec.tool);
        auto *button = new PictureButton(toolPanel);
        button->setObjectName(name);
        button->move(spec.place);
        button->setAutoSize(true);
        button->setNormalPicture(paletteArt(name));
        button->setSelectedPicture(paletteArt(name + QStringLiteral("_selected")));
        connect(button, &PictureButton::clicked, this, spec.click);
        this->*spec.field = button;
        tools_.append({spec.tool, button});
    }

    shape = new AnyShape(this);
    shape->setObjectName(QStringLiteral("shape"));
    shape->setImage(backgroundLabel);
}

void DrawingPaletteWindow::initialize()
{
    shape->applyShape();
    setWindowOwner(this, nullptr);
    if (overlay_) {
        connect(overlay_->canvas(), &DrawingCanvas::historyChanged, this, &DrawingPaletteWindow::showHistoryState);
        // The palette is often the active window right after a click on it;
        // the drawing keys still reach the overlay.
        for (const auto &[keys, slot] :
             {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Z), &DrawingCanvas::undo},
              std::pair{QKeySequence(Qt::CTRL | Qt::Key_Y), &DrawingCanvas::redo},
              std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &DrawingCanvas::redo},
              std::pair{QKeySequence(Qt::CTRL | Qt::Key_S), &DrawingCanvas::savePicture}}) {
            auto *shortcut = new QShortcut(keys, this);
            connect(shortcut, &QShortcut::activated, overlay_->canvas(), slot);
        }
    }
    showHistoryState();
}

void DrawingPaletteWindow::showHistoryState()
{
    const DrawingCanvas *canvas = overlay_ ? overlay_->canvas() : nullptr;
    undoButton->setEnabled(canvas && canvas->history().canUndo());
    redoButton->setEnabled(canvas && canvas->history().canRedo());
}

void DrawingPaletteWindow::undo()
{
    if (overlay_ && overlay_->isVisible())
        overlay_->canvas()->undo();
}

void DrawingPaletteWindow::redo()
{
    if (overlay_ && overlay_->isVisible())
        overlay_->canvas()->redo();
}

void DrawingPaletteWindow::onShow()
{
    // The pointer picture floats above whichever tool was shown last.
    if (neighbors_.pointer)
        setWindowOwner(neighbors_.pointer, this);
}

void DrawingPaletteWindow::keepSettings()
{
    PaletteSettings &kept = session_.paletteSettings;
    kept.penColor = settingsGroup->currentPenColor();
    kept.setPenWidthText(settingsGroup->currentPenWidthText());
    kept.fillIndex = settingsGroup->currentFillIndex();
    kept.fillColor = settingsGroup->currentFillColor();
}

PictureButton *DrawingPaletteWindow::toolButton(PaletteTool tool) const
{
    for (const ToolButton &entry : tools_)
        if (entry.tool == tool)
            return entry.button;
    return nullptr;
}

void DrawingPaletteWindow::unselectToolButton(PaletteTool tool)
{
    if (PictureButton *button = toolButton(tool))
        button->setSelected(false);
}

void DrawingPaletteWindow::toggleToolButton(PictureButton *pressed)
{
    PaletteTool chosen = PaletteTool::None;
    if (pressed->isSelected()) {
        pressed->setSelected(false);
    } else {
        pressed->setSelected(true);
        for (const ToolButton &entry : tools_)
            if (entry.button == pressed)
                chosen = entry.tool;
    }
    session_.selectedTool = chosen;
    for (const ToolButton &entry : tools_)
        if (entry.tool != chosen)
            entry.button->setSelected(false);
    emit toolToggled();
}

void DrawingPaletteWindow::chooseDrawingTool(PictureButton *button)
{
    toggleToolButton(button);
    if (!overlay_)
        return;
    if (!button->isSelected()) {
        // The overlay, if open, stays with its picture but without a tool.
        overlay_->setToolCursor(ToolCursor::Default);
        return;
    }
    overlay_->showOrRaise();
    // Both stand outside the window manager, and raising the overlay put it
    // over the palette.
    raise();
    // The press gave the palette the keyboard; Esc must reach the overlay.
    takeKeyboard(overlay_);
    overlay_->setToolCursor(overlayCursor(session_.selectedTool));
    if (button == polygonButton)
        overlay_->startPolyline();
}

void DrawingPaletteWindow::choosePen()
{
    chooseDrawingTool(penButton);
}

void DrawingPaletteWindow::chooseLine()
{
    chooseDrawingTool(lineButton);
}

void DrawingPaletteWindow::chooseEllipse()
{
    chooseDrawingTool(ellipseButton);
}

void DrawingPaletteWindow::chooseRectangle()
{
    chooseDrawingTool(rectangleButton);
}

void DrawingPaletteWindow::choosePolygon()
{
    chooseDrawingTool(polygonButton);
}

void DrawingPaletteWindow::chooseEraser()
{
    chooseDrawingTool(eraserButton);
}

void DrawingPaletteWindow::chooseText()
{
    chooseDrawingTool(textButton);
}

void DrawingPaletteWindow::openMagnifier()
{
    // The magnifier button is selected like a tool, so an open overlay
    // keeps its picture with no tool. The magnifier hides the palette while
    // it is up and brings it back when it closes.
    toggleToolButton(magnifierButton);
    emit magnifierWanted();
}

void DrawingPaletteWindow::closePalette()
{
    // The magnifier's button is left as it is.
    for (const PaletteTool tool : paletteDrawingTools())
        unselectToolButton(tool);
    if (neighbors_.toolbar)
        neighbors_.toolbar->showOrRaise();
    closingByButton_ = true;
    close();
    closingByButton_ = false;
    session_.selectedTool = PaletteTool::None;
    // The overlay's close, seeing the doodle flag, clears it again and
    // brings the toolbar back as after a doodle.
    session_.doodleActive = true;
    if (overlay_ && overlay_->isVisible())
        overlay_->close();
    emit closedByButton();
}

void DrawingPaletteWindow::closeEvent(QCloseEvent *event)
{
    // Closed from outside (the window manager's close, Alt+F4): the same as
    // the close button, so the overlay goes and the toolbar comes back
    // rather than no Podium window being left on the screen.
    if (!closingByButton_ && isVisible()) {
        // A close started inside this one would be dropped, so the button's
        // work runs right after it.
        event->ignore();
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                closePalette();
        });
        return;
    }
    PodiumWindow::closeEvent(event);
}

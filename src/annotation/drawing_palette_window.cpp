#include "annotation/drawing_palette_window.h"

#include "annotation/annotation_overlay_window.h"
#include "annotation/drawing_canvas.h"
#include "annotation/drawing_settings_group.h"
#include "annotation/drawing_tools.h"
#include "annotation/magnifier_window.h"
#include "annotation/palette_rules.h"
#include "controls/any_shape.h"
#include "controls/pic_button.h"
#include "controls/picture_drag.h"
#include "shell/app_paths.h"
#include "shell/art_pictures.h"
#include "shell/cjk_fonts.h"
#include "shell/shared_state.h"
#include "shell/window_helpers.h"
#include "shell/window_set.h"

#include <QCloseEvent>
#include <QLabel>
#include <QShortcut>
#include <QTimer>

#include <utility>

namespace {

QImage paletteArt(const QString &name)
{
    return LoadArtPicture(AppPath(QStringLiteral("art/palette/") + name + QStringLiteral(".png")));
}

QFont captionFont(int pixels, bool bold)
{
    QFont font = songFont();
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

struct ToolSpec {
    TPicButton *Tht_frm::*field;
    ShapeTool tool; // None: the magnifier button
    QPoint place;   // inside Panel1
    void (Tht_frm::*click)();
};

const ToolSpec kTools[] = {
    {&Tht_frm::pen_pbtn, ShapeTool::Pen, {6, 10}, &Tht_frm::pen_pbtnClick},
    {&Tht_frm::line_pbtn, ShapeTool::Line, {37, 23}, &Tht_frm::line_pbtnClick},
    {&Tht_frm::yuan_pbtn, ShapeTool::Ellipse, {73, 10}, &Tht_frm::yuan_pbtnClick},
    {&Tht_frm::a_pbtn, ShapeTool::Text, {76, 50}, &Tht_frm::a_pbtnClick},
    {&Tht_frm::duo_pbtn, ShapeTool::Polygon, {41, 45}, &Tht_frm::duo_pbtnClick},
    {&Tht_frm::fang_pbtn, ShapeTool::Rectangle, {7, 54}, &Tht_frm::fang_pbtnClick},
    {&Tht_frm::xp_pbtn, ShapeTool::Eraser, {8, 92}, &Tht_frm::xp_pbtnClick},
    {&Tht_frm::fd_pbtn, ShapeTool::None, {61, 92}, &Tht_frm::fd_pbtnClick},
};

QString buttonName(const ToolSpec &spec)
{
    if (spec.tool == ShapeTool::None)
        return QStringLiteral("fd_pbtn");
    return QLatin1String(drawingTool(spec.tool)->paletteButton);
}

} // namespace

Tht_frm::Tht_frm() : PodiumWindow(QStringLiteral("ht_frm"), kOnTopToolFlags)
{
    setFixedSize(148, 220);
    setFont(captionFont(13, true));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 148, 220);
    Image1->setPixmap(QPixmap::fromImage(paletteArt(QStringLiteral("background"))));
    Image1Drag = new PictureDrag(this, PaletteDragTarget, &DragOrigin);
    Image1Drag->watch(Image1);

    SettingsGroup = new DrawingSettingsGroup(this);
    SettingsGroup->setWidthKeysFiltered(true);
    SettingsGroup->place({.penLabel = {16, 142},
                          .widthLabel = {16, 164},
                          .fillLabel = {16, 193},
                          .penColour = {47, 139, 64, 17},
                          .width = {47, 161, 43, 21},
                          .upDown = {90, 161, 16, 21},
                          .fill = {47, 191, 55, 20},
                          .fillColour = {104, 192, 15, 17}});

    close_pbtn = new TPicButton(this);
    close_pbtn->setObjectName(QStringLiteral("close_pbtn"));
    close_pbtn->move(125, 183);
    close_pbtn->setAutoSize(true);
    close_pbtn->setPicNormal(paletteArt(QStringLiteral("close_pbtn")));
    close_pbtn->setPicOnMouseDown(paletteArt(QStringLiteral("close_pbtn_pressed")));
    connect(close_pbtn, &TPicButton::OnClick, this, &Tht_frm::close_pbtnClick);

    // In the column right of the tools, where no other control stands.
    const auto historyButton = [this](const char *name, QPoint at, void (Tht_frm::*click)()) {
        auto *button = new TPicButton(this);
        const QString art = QLatin1String(name);
        button->setObjectName(art);
        button->move(at);
        button->setAutoSize(true);
        button->setPicNormal(paletteArt(art));
        button->setPicOnMouseDown(paletteArt(art + QStringLiteral("_pressed")));
        button->setPicDisabled(paletteArt(art + QStringLiteral("_disabled")));
        button->setEnabled(false);
        connect(button, &TPicButton::OnClick, this, click);
        return button;
    };
    undo_pbtn = historyButton("undo_pbtn", {122, 88}, &Tht_frm::undo_pbtnClick);
    redo_pbtn = historyButton("redo_pbtn", {122, 113}, &Tht_frm::redo_pbtnClick);
    undo_pbtn->setToolTip(QStringLiteral("撤销 (Ctrl+Z)"));
    redo_pbtn->setToolTip(QStringLiteral("重做 (Ctrl+Y)"));

    // The tool panel has no background of its own: the tray of the
    // background picture shows through around the buttons.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(11, 8, 103, 128);
    for (const ToolSpec &spec : kTools) {
        const QString name = buttonName(spec);
        auto *button = new TPicButton(Panel1);
        button->setObjectName(name);
        button->move(spec.place);
        button->setAutoSize(true);
        button->setPicNormal(paletteArt(name));
        button->setPicSelected(paletteArt(name + QStringLiteral("_selected")));
        connect(button, &TPicButton::OnClick, this, spec.click);
        this->*spec.field = button;
        tools_.append(button);
    }

    AnyShape1 = new TAnyShape(this);
    AnyShape1->setObjectName(QStringLiteral("AnyShape1"));
    AnyShape1->setImage(Image1);
}

void Tht_frm::FormCreate()
{
    AnyShape1->ShowImage();
    SetWindowOwner(this, nullptr);
    if (Draw_Frm) {
        connect(Draw_Frm->canvas(), &DrawingCanvas::historyChanged, this, &Tht_frm::showHistoryState);
        // The palette is often the active window right after a click on it;
        // the drawing keys still reach the overlay.
        for (const auto &[keys, slot] :
             {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Z), &DrawingCanvas::undo},
              std::pair{QKeySequence(Qt::CTRL | Qt::Key_Y), &DrawingCanvas::redo},
              std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &DrawingCanvas::redo},
              std::pair{QKeySequence(Qt::CTRL | Qt::Key_S), &DrawingCanvas::savePicture}}) {
            auto *shortcut = new QShortcut(keys, this);
            connect(shortcut, &QShortcut::activated, Draw_Frm->canvas(), slot);
        }
    }
    showHistoryState();
}

void Tht_frm::showHistoryState()
{
    const DrawingCanvas *canvas = Draw_Frm ? Draw_Frm->canvas() : nullptr;
    undo_pbtn->setEnabled(canvas && canvas->history().canUndo());
    redo_pbtn->setEnabled(canvas && canvas->history().canRedo());
}

void Tht_frm::undo_pbtnClick()
{
    if (Draw_Frm && Draw_Frm->isVisible())
        Draw_Frm->canvas()->undo();
}

void Tht_frm::redo_pbtnClick()
{
    if (Draw_Frm && Draw_Frm->isVisible())
        Draw_Frm->canvas()->redo();
}

void Tht_frm::FormShow()
{
    // The pointer picture floats above whichever tool was shown last.
    if (JB_Frm)
        SetWindowOwner(JB_Frm.window(), this);
}

const ShapeSettingsSource *Tht_frm::Settings() const
{
    return SettingsGroup;
}

TPicButton *Tht_frm::ToolButton(const QString &name) const
{
    for (TPicButton *button : tools_)
        if (button->objectName() == name)
            return button;
    return nullptr;
}

void Tht_frm::UnselectToolButton(const QString &name)
{
    if (TPicButton *button = ToolButton(name))
        button->setSelected(false);
}

void Tht_frm::hbClick(TPicButton *Sender)
{
    CurDrawTool = Sender->objectName();
    if (Sender->Selected()) {
        Sender->setSelected(false);
        CurDrawTool = QStringLiteral("no");
    } else {
        Sender->setSelected(true);
    }
    for (TPicButton *button : tools_)
        if (button->objectName() != CurDrawTool)
            button->setSelected(false);
    if (CursorPointerActive) {
        // The big pointer picture would cover the drawing; it comes back
        // when the palette closes.
        if (JB_Frm)
            JB_Frm.window()->close();
        DoodleActive = false;
    }
}

void Tht_frm::chooseDrawingTool(TPicButton *button)
{
    hbClick(button);
    if (!Draw_Frm)
        return;
    if (!button->Selected()) {
        // The overlay, if open, stays with its picture but without a tool.
        Draw_Frm->setToolCursor(ToolCursor::Default);
        return;
    }
    Draw_Frm->Show();
    // The click gave the palette the keyboard; Esc must reach the overlay.
    Draw_Frm->activateWindow();
    Draw_Frm->setToolCursor(CursorForToolButton(button->objectName()));
    if (button == duo_pbtn)
        Draw_Frm->StartPolyline();
}

void Tht_frm::pen_pbtnClick()
{
    chooseDrawingTool(pen_pbtn);
}

void Tht_frm::line_pbtnClick()
{
    chooseDrawingTool(line_pbtn);
}

void Tht_frm::yuan_pbtnClick()
{
    chooseDrawingTool(yuan_pbtn);
}

void Tht_frm::fang_pbtnClick()
{
    chooseDrawingTool(fang_pbtn);
}

void Tht_frm::duo_pbtnClick()
{
    chooseDrawingTool(duo_pbtn);
}

void Tht_frm::xp_pbtnClick()
{
    chooseDrawingTool(xp_pbtn);
}

void Tht_frm::a_pbtnClick()
{
    chooseDrawingTool(a_pbtn);
}

void Tht_frm::fd_pbtnClick()
{
    // The magnifier button is selected like a tool, so an open overlay
    // keeps its picture with no tool. The magnifier hides the palette while
    // it is up and brings it back when it closes.
    hbClick(fd_pbtn);
    if (fd_frm)
        fd_frm->Open();
}

void Tht_frm::close_pbtnClick()
{
    // The magnifier's button is left as it is.
    for (const QString &name : overlayToolButtons())
        UnselectToolButton(name);
    if (Main_Frm)
        Main_Frm.window()->Show();
    closingByButton_ = true;
    close();
    closingByButton_ = false;
    CurDrawTool = QStringLiteral("no");
    // The overlay's close, seeing the doodle flag, clears it again and
    // brings the toolbar back as after a doodle.
    DoodleActive = true;
    if (Draw_Frm && Draw_Frm->isVisible())
        Draw_Frm->close();
    if (CursorPointerActive && JB_Frm)
        JB_Frm.window()->Show();
}

void Tht_frm::closeEvent(QCloseEvent *event)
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
                close_pbtnClick();
        });
        return;
    }
    PodiumWindow::closeEvent(event);
}

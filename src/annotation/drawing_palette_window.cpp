#include "annotation/drawing_palette_window.h"

#include "annotation/annotation_overlay_window.h"
#include "annotation/drawing_cursors.h"
#include "annotation/palette_rules.h"
#include "controls/any_shape.h"
#include "controls/color_panel.h"
#include "controls/pic_button.h"
#include "controls/up_down.h"
#include "shell/app_paths.h"
#include "shell/cjk_fonts.h"
#include "shell/shared_state.h"
#include "shell/window_helpers.h"
#include "shell/window_set.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

QImage paletteArt(const QString &name)
{
    return QImage(AppPath(QStringLiteral("art/palette/") + name + QStringLiteral(".png")));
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
    const char *name;
    QPoint place; // inside Panel1
    void (Tht_frm::*click)();
};

const ToolSpec kTools[] = {
    {&Tht_frm::pen_pbtn, "pen_pbtn", {6, 10}, &Tht_frm::pen_pbtnClick},
    {&Tht_frm::line_pbtn, "line_pbtn", {37, 23}, &Tht_frm::line_pbtnClick},
    {&Tht_frm::yuan_pbtn, "yuan_pbtn", {73, 10}, &Tht_frm::yuan_pbtnClick},
    {&Tht_frm::a_pbtn, "a_pbtn", {76, 50}, &Tht_frm::a_pbtnClick},
    {&Tht_frm::duo_pbtn, "duo_pbtn", {41, 45}, &Tht_frm::duo_pbtnClick},
    {&Tht_frm::fang_pbtn, "fang_pbtn", {7, 54}, &Tht_frm::fang_pbtnClick},
    {&Tht_frm::xp_pbtn, "xp_pbtn", {8, 92}, &Tht_frm::xp_pbtnClick},
    {&Tht_frm::fd_pbtn, "fd_pbtn", {61, 92}, &Tht_frm::fd_pbtnClick},
};

// The seven buttons the close button unselects (the magnifier's is left).
const char *const kDrawingTools[] = {"pen_pbtn", "line_pbtn", "yuan_pbtn", "fang_pbtn",
                                     "duo_pbtn", "a_pbtn",    "xp_pbtn"};

} // namespace

Tht_frm::Tht_frm() : PodiumWindow(QStringLiteral("ht_frm"), kOnTopToolFlags)
{
    setFixedSize(148, 220);
    setFont(captionFont(13, true));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 148, 220);
    Image1->setPixmap(QPixmap::fromImage(paletteArt(QStringLiteral("background"))));
    Image1->installEventFilter(this);

    const auto label = [this](const char *name, const QString &text, QPoint at) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->move(at);
        l->adjustSize();
        return l;
    };
    Label1 = label("Label1", QStringLiteral("笔色"), {16, 142});
    Label2 = label("Label2", QStringLiteral("笔触"), {16, 164});
    Label3 = label("Label3", QStringLiteral("填色"), {16, 193});

    bs_panel = new TColorPanel(this);
    bs_panel->setObjectName(QStringLiteral("bs_panel"));
    bs_panel->setGeometry(47, 139, 64, 17);
    bs_panel->setColor(kDefaultPenColor);
    connect(bs_panel, &TColorPanel::OnClick, this, &Tht_frm::bs_panelClick);

    bc_Edit = new QLineEdit(this);
    bc_Edit->setObjectName(QStringLiteral("bc_Edit"));
    bc_Edit->setGeometry(47, 161, 43, 21);
    bc_Edit->setAlignment(Qt::AlignCenter);
    bc_Edit->installEventFilter(this);

    UpDown1 = new TUpDown(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setGeometry(90, 161, 16, 21);
    UpDown1->setAssociate(bc_Edit);
    UpDown1->setRange(1, 40);
    UpDown1->setPosition(8);

    ts_cmbox = new QComboBox(this);
    ts_cmbox->setObjectName(QStringLiteral("ts_cmbox"));
    ts_cmbox->setGeometry(47, 191, 55, 20);
    ts_cmbox->setFont(captionFont(12, false));
    ts_cmbox->addItems({QStringLiteral("无"), QStringLiteral("自定义")});
    // The box is narrow: a slim arrow leaves room for "自定义".
    ts_cmbox->setStyleSheet(QStringLiteral("QComboBox { padding: 0px 0px 0px 2px; }"
                                           "QComboBox::drop-down { width: 11px; border: none; }"
                                           "QComboBox::down-arrow { image: url(%1); }")
                                .arg(AppPath(QStringLiteral("art/palette/combo_arrow.png"))));
    ts_cmbox->setCurrentIndex(0);
    // Only the teacher's own choice counts as a change; the index set by the
    // fill panel does not open the dialog again.
    connect(ts_cmbox, &QComboBox::activated, this, &Tht_frm::ts_cmboxChange);

    ts_Panel = new TColorPanel(this);
    ts_Panel->setObjectName(QStringLiteral("ts_Panel"));
    ts_Panel->setGeometry(104, 192, 15, 17);
    ts_Panel->setColor(kDefaultFillColor);
    connect(ts_Panel, &TColorPanel::OnClick, this, &Tht_frm::ts_PanelClick);

    close_pbtn = new TPicButton(this);
    close_pbtn->setObjectName(QStringLiteral("close_pbtn"));
    close_pbtn->move(125, 183);
    close_pbtn->setAutoSize(true);
    close_pbtn->setPicNormal(paletteArt(QStringLiteral("close_pbtn")));
    close_pbtn->setPicOnMouseDown(paletteArt(QStringLiteral("close_pbtn_pressed")));
    connect(close_pbtn, &TPicButton::OnClick, this, &Tht_frm::close_pbtnClick);

    // The tool panel has no background of its own: the tray of the
    // background picture shows through around the buttons.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(11, 8, 103, 128);
    for (const ToolSpec &spec : kTools) {
        auto *button = new TPicButton(Panel1);
        button->setObjectName(QLatin1String(spec.name));
        button->move(spec.place);
        button->setAutoSize(true);
        button->setPicNormal(paletteArt(QLatin1String(spec.name)));
        button->setPicSelected(paletteArt(QLatin1String(spec.name) + QStringLiteral("_selected")));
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
}

void Tht_frm::FormShow()
{
    // The pointer picture floats above whichever tool was shown last.
    if (JB_Frm)
        SetWindowOwner(JB_Frm.window(), this);
}

QColor Tht_frm::PenColor() const
{
    return bs_panel->Color();
}

QString Tht_frm::PenWidthText() const
{
    return bc_Edit->text();
}

int Tht_frm::FillIndex() const
{
    return ts_cmbox->currentIndex();
}

QColor Tht_frm::FillColor() const
{
    return ts_Panel->Color();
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
        Draw_Frm->unsetCursor();
        return;
    }
    Draw_Frm->Show();
    switch (CursorForToolButton(button->objectName())) {
    case ToolCursor::Pen:
        Draw_Frm->setCursor(LoadDrawingCursor(DrawingCursor::PEN));
        break;
    case ToolCursor::Cross:
        Draw_Frm->setCursor(LoadDrawingCursor(DrawingCursor::CROSS));
        break;
    case ToolCursor::Eraser:
        Draw_Frm->setCursor(LoadDrawingCursor(DrawingCursor::XP));
        break;
    case ToolCursor::IBeam:
        Draw_Frm->setCursor(Qt::IBeamCursor);
        break;
    case ToolCursor::Default:
        Draw_Frm->unsetCursor();
        break;
    }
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
    // keeps its picture with no tool. The magnifier window opens from here
    // once it exists: it hides the palette while it is up.
    hbClick(fd_pbtn);
}

void Tht_frm::close_pbtnClick()
{
    for (const char *name : kDrawingTools)
        UnselectToolButton(QLatin1String(name));
    if (Main_Frm)
        Main_Frm.window()->Show();
    close();
    CurDrawTool = QStringLiteral("no");
    // The overlay's close, seeing the doodle flag, clears it again and
    // brings the toolbar back as after a doodle.
    DoodleActive = true;
    if (Draw_Frm && Draw_Frm->isVisible())
        Draw_Frm->close();
    if (CursorPointerActive && JB_Frm)
        JB_Frm.window()->Show();
}

bool Tht_frm::runColorDialog(QColor *chosen)
{
    QColorDialog dialog(lastDialogColor_, this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowTitle(QStringLiteral("颜色"));
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    lastDialogColor_ = dialog.selectedColor();
    *chosen = lastDialogColor_;
    return true;
}

void Tht_frm::bs_panelClick()
{
    QColor colour;
    if (runColorDialog(&colour))
        bs_panel->setColor(colour);
}

void Tht_frm::ts_cmboxChange()
{
    if (ts_cmbox->currentIndex() != 1)
        return;
    QColor colour;
    if (runColorDialog(&colour))
        ts_Panel->setColor(colour);
}

void Tht_frm::ts_PanelClick()
{
    QColor colour;
    if (!runColorDialog(&colour))
        return;
    ts_Panel->setColor(colour);
    ts_cmbox->setCurrentIndex(1);
}

bool Tht_frm::bc_EditKeyPress(QChar key)
{
    if (WidthKeyAccepted(key))
        return true;
    QApplication::beep();
    return false;
}

void Tht_frm::Image1MouseDown(QPoint at)
{
    DragOrigin = at;
}

void Tht_frm::Image1MouseMove(QPoint at, Qt::MouseButtons buttons)
{
    if (!buttons.testFlag(Qt::LeftButton))
        return;
    move(PaletteDragTarget(pos(), at, DragOrigin));
}

bool Tht_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1) {
        if (event->type() == QEvent::MouseButtonPress) {
            Image1MouseDown(static_cast<QMouseEvent *>(event)->position().toPoint());
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            // The button state of the moment, as the mouse reports it now,
            // not as the event recorded it.
            Image1MouseMove(static_cast<QMouseEvent *>(event)->position().toPoint(), QGuiApplication::mouseButtons());
            return true;
        }
    }
    if (watched == bc_Edit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keys that type no character (arrows, Delete, Home, Tab moving on)
        // are editing, not typing, and pass as they are.
        const QString text = key->text();
        if (text.isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
            key->key() == Qt::Key_Delete)
            return false;
        return !bc_EditKeyPress(text.at(0));
    }
    return PodiumWindow::eventFilter(watched, event);
}

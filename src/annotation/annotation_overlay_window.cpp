#include "annotation/annotation_overlay_window.h"

#include "annotation/drawing_palette_window.h"
#include "platform/screen_capture.h"
#include "shell/app_paths.h"
#include "shell/cjk_fonts.h"
#include "shell/settings_file.h"
#include "shell/shared_state.h"
#include "shell/window_set.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

const QString kTextToolButton = QStringLiteral("a_pbtn");
const QString kDoodleSection = QStringLiteral("tuya");

// The box as designed; it grows to the right with longer text.
constexpr int kTextBoxLeft = 56;
constexpr int kTextBoxTop = 95;
constexpr int kTextBoxWidth = 345;
constexpr int kTextBoxHeight = 64;

QRect primaryScreenRect()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

// Shift state "the right button alone": no key held, no other button.
bool isPlainRightPress(const QMouseEvent *event, bool doubleClick)
{
    constexpr Qt::KeyboardModifiers keys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return !doubleClick && event->buttons() == Qt::RightButton && (event->modifiers() & keys) == 0;
}

} // namespace

OverlayTextEdit::OverlayTextEdit(QWidget *parent) : QLineEdit(parent) {}

void OverlayTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void OverlayTextEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Only a move to another control of the same window counts; switching
    // to another window keeps the text.
    QWidget *next = QApplication::focusWidget();
    if (next && next != this && next->window() == window())
        emit exited();
}

TDraw_Frm::TDraw_Frm() : PodiumWindow(QStringLiteral("Draw_Frm"), Qt::Window | Qt::FramelessWindowHint) {}

void TDraw_Frm::FormCreate()
{
    // Every pixel comes from the picture: no background fill before paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setGeometry(primaryScreenRect());
    // Maximized, not merely screen-sized: window managers treat a borderless
    // screen-sized window as full-screen and stack it above the stay-on-top
    // windows while it has the focus, which would hide the pointer picture
    // and the palette.
    setWindowState(Qt::WindowMaximized);

    A_edit = new OverlayTextEdit(this);
    A_edit->setObjectName(QStringLiteral("A_edit"));
    A_edit->setGeometry(kTextBoxLeft, kTextBoxTop, kTextBoxWidth, kTextBoxHeight);
    QFont boxFont = songFont();
    boxFont.setPixelSize(textPixelSize(kOverlayTextPoints));
    A_edit->setFont(boxFont);
    A_edit->setAttribute(Qt::WA_InputMethodEnabled);
    A_edit->hide();
    connect(A_edit, &OverlayTextEdit::enterPressed, this, &TDraw_Frm::A_editKeyPress);
    connect(A_edit, &OverlayTextEdit::exited, this, &TDraw_Frm::A_editExit);
    connect(A_edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        const int needed = A_edit->fontMetrics().horizontalAdvance(text) + A_edit->height();
        A_edit->resize(std::max(kTextBoxWidth, needed), A_edit->height());
    });
}

const ShapeSettingsSource *TDraw_Frm::paletteSettings() const
{
    // The palette's colour, width and fill controls, read afresh each time.
    if (ht_frm)
        return ht_frm;
    return &paletteDefaults_;
}

const ShapeSettingsSource *TDraw_Frm::settingsFor(ShapeTool tool) const
{
    if (tool == ShapeTool::Doodle)
        return &doodle_;
    return paletteSettings();
}

ShapeTool TDraw_Frm::currentTool() const
{
    if (DoodleActive)
        return ShapeTool::Doodle;
    if (!strList.contains(CurDrawTool))
        return ShapeTool::None;
    return overlayToolFromButton(CurDrawTool);
}

void TDraw_Frm::FormShow()
{
    if (Main_Frm)
        Main_Frm.window()->hide();
    if (ht_frm && ht_frm->isVisible())
        ht_frm->hide();

    // The picture is taken while nothing of ours covers the screen and
    // before this window is mapped.
    platform::settleHiddenWindows();
    const QRect screenRect = primaryScreenRect();
    QImage FDesktopBits = platform::capturePrimaryScreen();
    if (FDesktopBits.isNull()) {
        FDesktopBits = QImage(screenRect.size(), QImage::Format_RGB32);
        FDesktopBits.fill(Qt::white);
    }
    setGeometry(screenRect);
    engine_.setImage(FDesktopBits);
    engine_.open();

    if (DoodleActive) {
        SettingsFile settings(SettingsFilePath());
        doodle_.colourName = settings.ReadString(kDoodleSection, QStringLiteral("bs"), QStringLiteral("clRed"));
        doodle_.width = settings.ReadInteger(kDoodleSection, QStringLiteral("bc"), kDefaultPenWidth);
        if (JB_Frm)
            JB_Frm.window()->Show();
        hideCursor();
    } else {
        if (JB_Frm && JB_Frm.window()->isVisible())
            JB_Frm.window()->close();
        if (ht_frm)
            ht_frm->Show();
        strList = overlayToolButtons();
    }

    // Once mapped: take the keyboard (Esc) and keep the floating windows
    // above the frozen picture.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            return;
        activateWindow();
        if (JB_Frm && JB_Frm.window()->isVisible())
            JB_Frm.window()->raise();
        if (ht_frm && ht_frm->isVisible())
            ht_frm->raise();
    });
}

void TDraw_Frm::closeEvent(QCloseEvent *event)
{
    if (isVisible())
        FormClose();
    event->accept();
}

void TDraw_Frm::FormClose()
{
    if (DoodleActive) {
        DoodleActive = false;
        if (JB_Frm)
            JB_Frm.window()->close();
        if (Main_Frm)
            Main_Frm.window()->Show();
    } else if (ht_frm && strList.contains(CurDrawTool)) {
        // The tool's button goes back to unselected; CurDrawTool itself
        // stays as it is.
        ht_frm->UnselectToolButton(CurDrawTool);
    }
    engine_.release();
    restoreCursor();
}

void TDraw_Frm::hideCursor()
{
    if (!cursorHidden_) {
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        cursorHidden_ = true;
    }
}

void TDraw_Frm::restoreCursor()
{
    if (cursorHidden_) {
        QGuiApplication::restoreOverrideCursor();
        cursorHidden_ = false;
    }
}

QPoint TDraw_Frm::imageOffset() const
{
    // Normally 0,0; a window manager that keeps a panel free places the
    // maximized window below or beside it, and the picture stays where the
    // screen was.
    return mapToGlobal(QPoint(0, 0)) - primaryScreenRect().topLeft();
}

void TDraw_Frm::repaintPicture(const QRegion &changed)
{
    if (!changed.isEmpty())
        update(changed.translated(-imageOffset()));
}

void TDraw_Frm::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QImage &image = engine_.image();
    if (image.isNull()) {
        painter.fillRect(event->rect(), Qt::white);
        return;
    }
    const QPoint offset = imageOffset();
    for (const QRect &piece : event->region())
        painter.drawImage(piece, image, piece.translated(offset));
}

void TDraw_Frm::mousePressEvent(QMouseEvent *event)
{
    imgMainMouseDown(event, false);
}

void TDraw_Frm::mouseDoubleClickEvent(QMouseEvent *event)
{
    imgMainMouseDown(event, true);
}

void TDraw_Frm::mouseMoveEvent(QMouseEvent *event)
{
    imgMainMouseMove(event->position().toPoint() + imageOffset());
}

void TDraw_Frm::mouseReleaseEvent(QMouseEvent *event)
{
    // A click (left press and release on the picture) is handled before the
    // release step, as the desktop orders them.
    if (event->button() == Qt::LeftButton && leftPressed_) {
        leftPressed_ = false;
        if (rect().contains(event->position().toPoint()))
            imgMainClick();
    }
    imgMainMouseUp(event->position().toPoint() + imageOffset());
}

void TDraw_Frm::imgMainMouseDown(QMouseEvent *event, bool doubleClick)
{
    if (isPlainRightPress(event, doubleClick)) {
        restoreCursor();
        close();
        return;
    }
    if (event->button() == Qt::LeftButton)
        leftPressed_ = true;
    const ShapeTool tool = currentTool();
    engine_.setSettingsSource(settingsFor(tool));
    repaintPicture(engine_.press(tool, event->position().toPoint() + imageOffset()));
}

void TDraw_Frm::imgMainMouseMove(QPoint at)
{
    const ShapeTool tool = currentTool();
    engine_.setSettingsSource(settingsFor(tool));
    repaintPicture(engine_.move(tool, at));
}

void TDraw_Frm::imgMainMouseUp(QPoint at)
{
    const ShapeTool tool = currentTool();
    engine_.setSettingsSource(settingsFor(tool));
    repaintPicture(engine_.release(tool, at));
}

void TDraw_Frm::imgMainClick()
{
    if (CurDrawTool != kTextToolButton)
        return;
    engine_.setSettingsSource(paletteSettings());
    QRegion changed;
    const QPoint at = mapFromGlobal(QCursor::pos()) + imageOffset();
    if (textBox_.click(at, A_edit->text(), engine_, kOverlayTextPoints, &changed) ==
        ShapeTextBox::ClickResult::Placed) {
        A_edit->move(textBox_.topLeft() - imageOffset());
        QPalette colours = A_edit->palette();
        colours.setColor(QPalette::Text, paletteSettings()->PenColor());
        A_edit->setPalette(colours);
        A_edit->show();
        A_edit->raise();
        A_edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    hideTextBox();
    repaintPicture(changed);
}

void TDraw_Frm::hideTextBox()
{
    A_edit->clear();
    // A hidden edit would otherwise keep the keyboard, and Esc would no
    // longer reach the window.
    if (A_edit->hasFocus())
        A_edit->clearFocus();
    A_edit->hide();
}

void TDraw_Frm::A_editKeyPress()
{
    engine_.setSettingsSource(paletteSettings());
    const QRegion changed = textBox_.commit(A_edit->text(), engine_, kOverlayTextPoints);
    hideTextBox();
    repaintPicture(changed);
}

void TDraw_Frm::A_editExit()
{
    textBox_.discard();
    hideTextBox();
}

void TDraw_Frm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    PodiumWindow::keyPressEvent(event);
}

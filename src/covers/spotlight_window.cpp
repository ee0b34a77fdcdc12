#include "covers/spotlight_window.h"

#include "shell/screens.h"
#include "shell/window_set.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

namespace {

// The screen to cover: the one the toolbar stands on.
QRect coveredScreen()
{
    return ToolbarScreenRect();
}

} // namespace

Ttzd_frm::Ttzd_frm() : PodiumWindow(QStringLiteral("tzd_frm"), kOnTopToolFlags)
{
    // The cover paints only black; the hole is cut by the window's shape, so
    // a band that grows or shrinks repaints nothing but the strip it gives
    // back to the cover.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::BlankCursor);

    Label1 = new QLabel(QStringLiteral("按空格键切换横和竖类型,鼠标滚轮调整大小"), this);
    QFont hint(QStringLiteral("Tahoma"));
    hint.setPixelSize(11);
    Label1->setFont(hint);
    Label1->setAutoFillBackground(true);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    palette.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    Label1->setPalette(palette);
    Label1->adjustSize();
    // The hint takes the mouse and does nothing with it.
    Label1->installEventFilter(this);

    Timer1.setInterval(10);
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, &Ttzd_frm::Timer1Timer);
}

void Ttzd_frm::ResetBands()
{
    Timer1.stop();
    bands_.reset();
}

void Ttzd_frm::FormShow()
{
    setGeometry(coveredScreen());
    // Each opening shows the horizontal band first.
    if (bands_.vertical())
        bands_.toggle();
    Label1->move(width() - 250, height() - 30);
    applyHole();
    raise();
    activateWindow();
    setFocus();
}

void Ttzd_frm::applyHole()
{
    QRegion cover(rect());
    cover -= QRegion(bands_.hole(screenSize()));
    // The hint stays on the cover even where a wide band runs under it.
    cover += QRegion(Label1->geometry());
    setMask(cover);
}

void Ttzd_frm::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
}

void Ttzd_frm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        bands_.toggle();
        applyHole();
        return;
    }
    PodiumWindow::keyPressEvent(event);
}

void Ttzd_frm::mousePressEvent(QMouseEvent *event)
{
    leftPressed_ = event->button() == Qt::LeftButton;
    // Only the right button alone, with no key held, closes.
    if (event->button() == Qt::RightButton && event->buttons() == Qt::RightButton &&
        event->modifiers() == Qt::NoModifier)
        close();
}

void Ttzd_frm::mouseReleaseEvent(QMouseEvent *event)
{
    // A left click on the cover uncovers the screen.
    if (event->button() == Qt::LeftButton && leftPressed_ && rect().contains(event->position().toPoint())) {
        bands_.startUncovering();
        Timer1.start();
    }
    leftPressed_ = false;
}

void Ttzd_frm::wheelEvent(QWheelEvent *event)
{
    // A click into the band gave the keyboard to the program below it; the
    // wheel over the cover takes it back, so space and Escape work again
    // without a click on the cover (which would uncover the screen).
    if (!isActiveWindow())
        activateWindow();
    // One step per notch; a fine-grained wheel adds up to notches.
    wheelRest_ += event->angleDelta().y();
    while (wheelRest_ <= -120 || wheelRest_ >= 120) {
        if (wheelRest_ < 0) {
            wheelRest_ += 120;
            Timer1.stop();
            bands_.wheelDown(screenSize());
        } else {
            wheelRest_ -= 120;
            bands_.wheelUp();
        }
    }
    applyHole();
}

void Ttzd_frm::Timer1Timer()
{
    if (bands_.uncoverStep(screenSize())) {
        applyHole();
        return;
    }
    Timer1.stop();
    close();
}

void Ttzd_frm::FormClose()
{
    // Whatever closes the spotlight ends its uncovering too, so a band
    // growing on in a hidden window can never close it (and bring the
    // toolbar back) a second time.
    Timer1.stop();
    bands_.stopUncovering();
    if (Main_Frm.window())
        Main_Frm.window()->Show();
}

void Ttzd_frm::closeEvent(QCloseEvent *event)
{
    FormClose();
    PodiumWindow::closeEvent(event);
}

bool Ttzd_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label1) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return true;
        default:
            break;
        }
    }
    return PodiumWindow::eventFilter(watched, event);
}

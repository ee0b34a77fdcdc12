#include "covers/spotlight_window.h"

#include "controls/touch_gestures.h"
#include "shell/screens.h"
#include "shell/window_helpers.h"
#include "shell/window_roles.h"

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
    return toolbarScreenRect();
}

} // namespace

SpotlightWindow::SpotlightWindow(PodiumWindow *toolbar)
    : PodiumWindow(windowRole::kSpotlight, kOnTopToolFlags), toolbar_(toolbar)
{
    // The cover paints only black; the hole is cut by the window's shape, so
    // a band that grows or shrinks repaints nothing but the strip it gives
    // back to the cover.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::BlankCursor);

    hintLabel = new QLabel(tr("按空格键切换横和竖类型,鼠标滚轮调整大小"), this);
    QFont hint(QStringLiteral("Tahoma"));
    hint.setPixelSize(11);
    hintLabel->setFont(hint);
    hintLabel->setAutoFillBackground(true);
    QPalette palette = hintLabel->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    palette.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    hintLabel->setPalette(palette);
    hintLabel->adjustSize();
    // The hint takes the mouse and does nothing with it.
    hintLabel->installEventFilter(this);

    // Fingers: a tap on the cover is its left click, a tap of two fingers
    // its space key, a long press its right click, two fingers spread or
    // closed its wheel (spread: a wider band).
    auto *touch = new TouchGestures(this, TouchGestures::Mode::InsteadOfMouse);
    connect(touch, &TouchGestures::tapped, this, [this](QPointF, int fingers) {
        if (fingers == 1) {
            startUncovering();
        } else if (fingers == 2) {
            bands_.toggle();
            applyHole();
        }
    });
    connect(touch, &TouchGestures::longPressed, this, [this] { close(); });
    connect(touch, &TouchGestures::pinched, this, [this](int notches) { wheelNotches(-notches); });

    uncoverTimer.setInterval(10);
    uncoverTimer.setTimerType(Qt::PreciseTimer);
    connect(&uncoverTimer, &QTimer::timeout, this, &SpotlightWindow::uncoverStep);
}

void SpotlightWindow::resetBands()
{
    uncoverTimer.stop();
    bands_.reset();
}

void SpotlightWindow::onShow()
{
    setGeometry(coveredScreen());
    // Each opening shows the horizontal band first.
    if (bands_.vertical())
        bands_.toggle();
    hintLabel->move(width() - 250, height() - 30);
    applyHole();
    raise();
    activateWindow();
    setFocus();
}

void SpotlightWindow::applyHole()
{
    QRegion cover(rect());
    cover -= QRegion(bands_.hole(screenSize()));
    // The hint stays on the cover even where a wide band runs under it.
    cover += QRegion(hintLabel->geometry());
    setMask(cover);
}

void SpotlightWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
}

void SpotlightWindow::keyPressEvent(QKeyEvent *event)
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

void SpotlightWindow::mousePressEvent(QMouseEvent *event)
{
    leftPressed_ = event->button() == Qt::LeftButton;
    // Only the right button alone, with no key held, closes.
    if (event->button() == Qt::RightButton && event->buttons() == Qt::RightButton &&
        event->modifiers() == Qt::NoModifier)
        close();
}

void SpotlightWindow::mouseReleaseEvent(QMouseEvent *event)
{
    // A left click on the cover uncovers the screen.
    if (event->button() == Qt::LeftButton && leftPressed_ && rect().contains(event->position().toPoint()))
        startUncovering();
    leftPressed_ = false;
}

void SpotlightWindow::startUncovering()
{
    bands_.startUncovering();
    uncoverTimer.start();
}

void SpotlightWindow::wheelEvent(QWheelEvent *event)
{
    // A click into the band gave the keyboard to the program below it; the
    // wheel over the cover takes it back, so space and Escape work again
    // without a click on the cover (which would uncover the screen).
    takeKeyboard(this);
    // One step per notch; a fine-grained wheel adds up to notches.
    wheelRest_ += event->angleDelta().y();
    const int notches = wheelRest_ / 120;
    wheelRest_ -= notches * 120;
    wheelNotches(notches);
}

void SpotlightWindow::wheelNotches(int notches)
{
    for (; notches < 0; ++notches) {
        uncoverTimer.stop();
        bands_.wheelDown(screenSize());
    }
    for (; notches > 0; --notches)
        bands_.wheelUp();
    applyHole();
}

void SpotlightWindow::uncoverStep()
{
    if (bands_.uncoverStep(screenSize())) {
        applyHole();
        return;
    }
    uncoverTimer.stop();
    close();
}

void SpotlightWindow::onClose()
{
    // Whatever closes the spotlight ends its uncovering too, so a band
    // growing on in a hidden window can never close it (and bring the
    // toolbar back) a second time.
    uncoverTimer.stop();
    bands_.stopUncovering();
    if (toolbar_)
        toolbar_->showOrRaise();
}

void SpotlightWindow::closeEvent(QCloseEvent *event)
{
    onClose();
    PodiumWindow::closeEvent(event);
}

bool SpotlightWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == hintLabel) {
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

#include "activities/countdown_window.h"

#include "activities/countdown_logic.h"
#include "controls/any_shape.h"
#include "controls/picture_drag.h"
#include "controls/touch_gestures.h"
#include "platform/sound_player.h"
#include "platform/stay_on_top.h"
#include "shell/app_paths.h"
#include "shell/art_pictures.h"
#include "shell/cjk_fonts.h"
#include "shell/screens.h"
#include "shell/window_helpers.h"
#include "shell/window_placement.h"
#include "shell/window_roles.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

// The panel's picture as the window shows it and cuts it: laid over black,
// so the transparent surround becomes the black key colour of the cut.
QPixmap panelPicture()
{
    const QImage art = loadArtPicture(appPath(QStringLiteral("art/countdown/background.png")));
    // As dense as the art, so a dense screen shows it sharp.
    const qreal density = art.isNull() ? 1.0 : art.devicePixelRatio();
    QImage picture(QSize(277, 130) * density, QImage::Format_RGB32);
    picture.setDevicePixelRatio(density);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.drawImage(0, 0, art);
    return QPixmap::fromImage(picture);
}

} // namespace

CountdownWindow::CountdownWindow(PodiumWindow *pointer)
    : PodiumWindow(windowRole::kCountdown, kOnTopToolFlags), pointer_(pointer)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A finger drags the panel and a double tap closes it, as the mouse
    // does; a long press is its right click, which does nothing on the
    // digits.
    auto *touch = new TouchGestures(this, TouchGestures::Mode::BesideMouse);
    connect(touch, &TouchGestures::longPressed, this, [this](QPointF at) {
        if (!secondsLabel->geometry().contains(at.toPoint()))
            close();
    });
    backgroundLabel = new QLabel(this);
    backgroundLabel->move(0, 0);
    secondsLabel = new QLabel(QStringLiteral("000"), this);
    secondsLabel->move(95, 35);
    QFont digits = heiFont();
    digits.setBold(true);
    digits.setPixelSize(60);
    secondsLabel->setFont(digits);
    QPalette palette = secondsLabel->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 255, 0));
    secondsLabel->setPalette(palette);
    secondsLabel->setAttribute(Qt::WA_TranslucentBackground);
    // The digits take a double click and nothing else: a press on them
    // neither drags nor closes the panel.
    secondsLabel->installEventFilter(this);

    // Dragged by its picture, with a grab point of its own, flush with the
    // left and top screen edges when it comes within 20 pixels of them.
    drag_ = new PictureDrag(this, [](QPoint topLeft, QPoint mouse, QPoint origin) {
        return snapToLeftAndTopEdges(topLeft + mouse - origin);
    });

    shape_ = new AnyShape(this);
    shape_->setImage(backgroundLabel);
    bell_ = new platform::SoundPlayer(this);
    // The bell has rung out: the countdown is over.
    connect(bell_, &platform::SoundPlayer::finished, this, &QWidget::close);

    secondTimer.setInterval(1000);
    slideTimer.setInterval(10);
    slideTimer.setTimerType(Qt::PreciseTimer);
    connect(&secondTimer, &QTimer::timeout, this, &CountdownWindow::countSecond);
    connect(&slideTimer, &QTimer::timeout, this, &CountdownWindow::slideStep);
    askSeconds = [this] { return askWithInputBox(); };
}

void CountdownWindow::initialize()
{
    backgroundLabel->setPixmap(panelPicture());
    backgroundLabel->resize(backgroundLabel->pixmap().size());
    resize(backgroundLabel->size());
    secondsLabel->adjustSize();
}

bool CountdownWindow::ringing() const
{
    return bell_->isPlaying();
}

QString CountdownWindow::askWithInputBox()
{
    QInputDialog box;
    // Above a slide show, and in the window manager's frame: an on-screen
    // keyboard, a touch panel's only one, types reliably only into a window
    // the window manager manages.
    platform::keepAboveFramed(&box);
    box.setWindowTitle(tr("请输入倒计的秒数"));
    box.setLabelText(QString());
    box.setTextValue(QStringLiteral("300"));
    // Cancel keeps the box's first text, whatever was typed.
    return box.exec() == QDialog::Accepted ? box.textValue() : QStringLiteral("300");
}

void CountdownWindow::onShow()
{
    secondsLeft_ = countdownStartSeconds(askSeconds());
    // The panel stands on the screen the toolbar stands on.
    screen_ = toolbarScreen();
    const QRect area = screen_->geometry();
    move(area.x() + area.width() - 300, area.y() + 50);
    shape_->applyShape();
    bell_->stop();
    slideTimer.stop();
    secondTimer.start();
    setWindowOwner(this, nullptr);
    setWindowOwner(pointer_, this);
}

void CountdownWindow::countSecond()
{
    --secondsLeft_;
    secondsLabel->setText(QString::number(secondsLeft_));
    secondsLabel->adjustSize();
    if (secondsLeft_ == 0) {
        slideTimer.start();
        secondTimer.stop();
    }
}

int CountdownWindow::screenBottom() const
{
    const QScreen *screen = screen_ ? screen_.data() : QGuiApplication::primaryScreen();
    return screen->geometry().y() + screen->geometry().height();
}

void CountdownWindow::slideStep()
{
    if (const std::optional<int> top = countdownSlideStep(y(), screenBottom())) {
        move(x(), *top);
        return;
    }
    // Off the screen: the bell rings, and the window closes once it has rung
    // out (at once when there is no bell to ring). The program goes on
    // meanwhile.
    slideTimer.stop();
    bell_->play(appPath(QStringLiteral("data/voice/风铃.WAV")));
}

void CountdownWindow::onClose()
{
    secondTimer.stop();
    slideTimer.stop();
    bell_->stop();
}

void CountdownWindow::closeEvent(QCloseEvent *event)
{
    onClose();
    PodiumWindow::closeEvent(event);
}

void CountdownWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        close();
        return;
    }
    drag_->press(event->position().toPoint());
}

void CountdownWindow::mouseMoveEvent(QMouseEvent *event)
{
    drag_->moveTo(event->position().toPoint());
}

void CountdownWindow::mouseDoubleClickEvent(QMouseEvent *)
{
    close();
}

bool CountdownWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == secondsLabel) {
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                close();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return true;
        default:
            break;
        }
    }
    return PodiumWindow::eventFilter(watched, event);
}

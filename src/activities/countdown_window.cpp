#include "activities/countdown_window.h"

#include "activities/countdown_logic.h"
#include "controls/any_shape.h"
#include "controls/picture_drag.h"
#include "platform/sound_player.h"
#include "shell/app_paths.h"
#include "shell/art_pictures.h"
#include "shell/cjk_fonts.h"
#include "shell/screens.h"
#include "shell/window_helpers.h"
#include "shell/window_placement.h"
#include "shell/window_set.h"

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
    const QImage art = LoadArtPicture(AppPath(QStringLiteral("art/countdown/background.png")));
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

Tdj_Frm::Tdj_Frm() : PodiumWindow(QStringLiteral("dj_Frm"), kOnTopToolFlags)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    Image1 = new QLabel(this);
    Image1->move(0, 0);
    Label1 = new QLabel(QStringLiteral("000"), this);
    Label1->move(95, 35);
    QFont digits = heiFont();
    digits.setBold(true);
    digits.setPixelSize(60);
    Label1->setFont(digits);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 255, 0));
    Label1->setPalette(palette);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    // The digits take a double click and nothing else: a press on them
    // neither drags nor closes the panel.
    Label1->installEventFilter(this);

    // Dragged by its picture, with a grab point of its own, flush with the
    // left and top screen edges when it comes within 20 pixels of them.
    drag_ = new PictureDrag(this, [](QPoint topLeft, QPoint mouse, QPoint origin) {
        return snapToLeftAndTopEdges(topLeft + mouse - origin);
    });

    AnyShape1 = new TAnyShape(this);
    AnyShape1->setImage(Image1);
    MediaPlayer1 = new platform::SoundPlayer(this);
    // The bell has rung out: the countdown is over.
    connect(MediaPlayer1, &platform::SoundPlayer::finished, this, &QWidget::close);

    Timer1.setInterval(1000);
    Timer2.setInterval(10);
    Timer2.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, &Tdj_Frm::Timer1Timer);
    connect(&Timer2, &QTimer::timeout, this, &Tdj_Frm::Timer2Timer);
    askSeconds = [this] { return askWithInputBox(); };
}

void Tdj_Frm::FormCreate()
{
    Image1->setPixmap(panelPicture());
    Image1->resize(Image1->pixmap().size());
    resize(Image1->size());
    Label1->adjustSize();
}

bool Tdj_Frm::Ringing() const
{
    return MediaPlayer1->isPlaying();
}

QString Tdj_Frm::askWithInputBox()
{
    QInputDialog box;
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setWindowTitle(QStringLiteral("请输入倒计的秒数"));
    box.setLabelText(QString());
    box.setTextValue(QStringLiteral("300"));
    // Cancel keeps the box's first text, whatever was typed.
    return box.exec() == QDialog::Accepted ? box.textValue() : QStringLiteral("300");
}

void Tdj_Frm::FormShow()
{
    secondsLeft_ = countdownStartSeconds(askSeconds());
    // The panel stands on the screen the toolbar stands on.
    screen_ = ToolbarScreen();
    const QRect area = screen_->geometry();
    move(area.x() + area.width() - 300, area.y() + 50);
    AnyShape1->ShowImage();
    MediaPlayer1->stop();
    Timer2.stop();
    Timer1.start();
    SetWindowOwner(this, nullptr);
    SetWindowOwner(JB_Frm.window(), this);
}

void Tdj_Frm::Timer1Timer()
{
    --secondsLeft_;
    Label1->setText(QString::number(secondsLeft_));
    Label1->adjustSize();
    if (secondsLeft_ == 0) {
        Timer2.start();
        Timer1.stop();
    }
}

int Tdj_Frm::screenBottom() const
{
    const QScreen *screen = screen_ ? screen_.data() : QGuiApplication::primaryScreen();
    return screen->geometry().y() + screen->geometry().height();
}

void Tdj_Frm::Timer2Timer()
{
    if (const std::optional<int> top = countdownSlideStep(y(), screenBottom())) {
        move(x(), *top);
        return;
    }
    // Off the screen: the bell rings, and the window closes once it has rung
    // out (at once when there is no bell to ring). The program goes on
    // meanwhile.
    Timer2.stop();
    MediaPlayer1->play(AppPath(QStringLiteral("data/voice/风铃.WAV")));
}

void Tdj_Frm::FormClose()
{
    Timer1.stop();
    Timer2.stop();
    MediaPlayer1->stop();
}

void Tdj_Frm::closeEvent(QCloseEvent *event)
{
    FormClose();
    PodiumWindow::closeEvent(event);
}

void Tdj_Frm::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        close();
        return;
    }
    drag_->press(event->position().toPoint());
}

void Tdj_Frm::mouseMoveEvent(QMouseEvent *event)
{
    drag_->moveTo(event->position().toPoint());
}

void Tdj_Frm::mouseDoubleClickEvent(QMouseEvent *)
{
    close();
}

bool Tdj_Frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label1) {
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

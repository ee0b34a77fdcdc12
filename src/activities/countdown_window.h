#pragma once

#include "shell/podium_window.h"

#include <QPointer>
#include <QTimer>

#include <functional>

class QLabel;
class QScreen;
class PictureDrag;
class TAnyShape;

namespace platform {
class SoundPlayer;
}

// Countdown with a bell: a small panel cut to its picture near the upper
// right corner of the screen shows the seconds left in big yellow digits;
// at zero it slides down off the screen, the bell rings, and it closes.
class Tdj_Frm : public PodiumWindow {
    Q_OBJECT
public:
    Tdj_Frm();
    void FormCreate() override;

    // The countdown, every second.
    QTimer Timer1;
    // The slide off the screen, every 10 ms.
    QTimer Timer2;
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;

    qint64 SecondsLeft() const { return secondsLeft_; }
    // The bell is ringing (the panel has left the screen).
    bool Ringing() const;

    // Asks the teacher for the seconds when the window opens; tests put
    // their own answer here. The default is the input box.
    std::function<QString()> askSeconds;

    void Timer1Timer();
    void Timer2Timer();

protected:
    void FormShow() override;
    void FormClose();
    void closeEvent(QCloseEvent *event) override;
    // Mouse events that no child takes are the picture's.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString askWithInputBox();
    int screenBottom() const;

    TAnyShape *AnyShape1 = nullptr;
    platform::SoundPlayer *MediaPlayer1 = nullptr;
    qint64 secondsLeft_ = 0;
    PictureDrag *drag_ = nullptr;
    // A screen unplugged meanwhile leaves it null: then the primary one.
    QPointer<QScreen> screen_;
};

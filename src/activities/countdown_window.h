#pragma once

#include "shell/podium_window.h"

#include <QPointer>
#include <QTimer>

#include <functional>

class QLabel;
class QScreen;
class PictureDrag;
class AnyShape;

namespace platform {
class SoundPlayer;
}

// Countdown with a bell: a small panel cut to its picture near the upper
// right corner of the screen shows the seconds left in big yellow digits;
// at zero it slides down off the screen, the bell rings, and it closes.
class CountdownWindow : public PodiumWindow {
    Q_OBJECT
public:
    // The pointer picture floats above the countdown while it is up.
    explicit CountdownWindow(PodiumWindow *pointer = nullptr);
    void initialize() override;

    // The countdown, every second.
    QTimer secondTimer;
    // The slide off the screen, every 10 ms.
    QTimer slideTimer;
    QLabel *backgroundLabel = nullptr;
    QLabel *secondsLabel = nullptr;

    qint64 secondsLeft() const { return secondsLeft_; }
    // The bell is ringing (the panel has left the screen).
    bool ringing() const;

    // Asks the teacher for the seconds when the window opens; tests put
    // their own answer here. The default is the input box.
    std::function<QString()> askSeconds;

    void countSecond();
    void slideStep();

protected:
    void onShow() override;
    void onClose();
    void closeEvent(QCloseEvent *event) override;
    // Mouse events that no child takes are the picture's.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString askWithInputBox();
    int screenBottom() const;

    AnyShape *shape_ = nullptr;
    platform::SoundPlayer *bell_ = nullptr;
    qint64 secondsLeft_ = 0;
    PictureDrag *drag_ = nullptr;
    // A screen unplugged meanwhile leaves it null: then the primary one.
    QPointer<QScreen> screen_;
    PodiumWindow *pointer_;
};

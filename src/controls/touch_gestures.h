#pragma once

#include "controls/touch_gesture_recognizer.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>

class QTimer;
class QTouchEvent;
class QWidget;
class QWindow;

// The touch gestures of one widget (see TouchGestureRecognizer), for every
// window that takes fingers: the window connects what it does on a right
// click, a wheel notch or a left click to the signals.
class TouchGestures : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        // The toolkit still makes mouse events from one finger (a tap
        // clicks, a finger drags); long presses and pinches come on top.
        BesideMouse,
        // The widget takes the fingers itself: no mouse event is made from
        // them, and a tap comes only as tapped().
        InsteadOfMouse,
    };

    TouchGestures(QWidget *target, Mode mode);

    const TouchGestureRecognizer &recognizer() const { return recognizer_; }

signals:
    // `at` is in the target's coordinates.
    void tapped(QPointF at, int fingers);
    void longPressed(QPointF at);
    void pinched(int notches);
    // Every touch event the target gets while it takes the fingers itself,
    // after the gestures have seen it.
    void touched(QTouchEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();
    void handle(QTouchEvent *event);
    void longPressDue();

    QWidget *target_;
    Mode mode_;
    QPointer<QWindow> window_;
    TouchGestureRecognizer recognizer_;
    QElapsedTimer clock_;
    QTimer *longPressTimer_;
};

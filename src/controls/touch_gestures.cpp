/*
 * Turns touch events into tap, long press and pinch signals for a widget. Depending on the mode,
 * the filter either takes the touch on the widget or listens on its window and lets the events
 * pass. handle() feeds the contacts to the recognizer with times from one clock, then sets the
 * timer from its answer, because a finger held still may send no event when its long press falls
 * due. longPressDue() then asks the recognizer to decide.
 */
#include "controls/touch_gestures.h"

#include <QTimer>
#include <QTouchEvent>
#include <QWidget>
#include <QWindow>

TouchGestures::TouchGestures(QWidget *target, Mode mode)
    : QObject(target), target_(target), mode_(mode), longPressTimer_(new QTimer(this))
{
    clock_.start();
    longPressTimer_->setSingleShot(true);
    longPressTimer_->setTimerType(Qt::PreciseTimer);
    connect(longPressTimer_, &QTimer::timeout, this, &TouchGestures::longPressDue);
    if (mode_ == Mode::InsteadOfMouse) {
        target_->setAttribute(Qt::WA_AcceptTouchEvents);
        target_->installEventFilter(this);
        return;
    }
    // Beside the mouse the widget does not take the touch (or the toolkit
    // would make no mouse events from it); its window sees every touch event
    // before the widgets do, whoever takes it. The window is made when the
    // widget is first shown.
    target_->installEventFilter(this);
    // Does nothing if there is no window yet; the Show and WinIdChange events try again.
    watchWindow();
}

void TouchGestures::watchWindow()
{
    QWindow *window = target_->window()->windowHandle();
    if (!window || window == window_)
        return;
    // The filter leaves the old window first, so touches there no longer reach the recognizer.
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    window_->installEventFilter(this);
}

bool TouchGestures::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WinIdChange:
        if (watched == target_ && mode_ == Mode::BesideMouse)
            watchWindow();
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto *touch = static_cast<QTouchEvent *>(event);
        if (mode_ == Mode::BesideMouse) {
            // Both widget and window carry this filter; handling only the window's copy keeps a
            // contact from being counted twice.
            if (watched == window_)
                handle(touch);
            return false;
        }
        if (watched != target_)
            break;
        handle(touch);
        emit touched(touch);
        event->accept();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void TouchGestures::handle(QTouchEvent *event)
{
    const qint64 now = clock_.elapsed();
    if (event->type() == QEvent::TouchCancel) {
        recognizer_.cancelled();
        longPressTimer_->stop();
        return;
    }
    // Steps of all contacts are summed, so two fingers that each add a notch in one event give a
    // single pinched(2).
    int notches = 0;
    std::optional<TouchGestureRecognizer::Tap> tap;
    for (const QEventPoint &point : event->points()) {
        // The window's coordinates beside the mouse, the widget's own
        // otherwise; gestures report the widget's.
        const QPointF at = mode_ == Mode::BesideMouse ? target_->mapFromGlobal(point.globalPosition()) : point.position();
        switch (point.state()) {
        case QEventPoint::State::Pressed:
            recognizer_.pressed(point.id(), at, now);
            break;
        case QEventPoint::State::Updated:
            notches += recognizer_.moved(point.id(), at, now);
            break;
        case QEventPoint::State::Released:
            if (auto done = recognizer_.released(point.id(), at, now))
                tap = done;
            break;
        default:
            break;
        }
    }
    // Set anew after each event: a finger down at 1000 is due at 1600, so an event at 1250 starts
    // the timer with 350. A second finger, wandering or a lift leaves no due time and stops it.
    if (const std::optional<qint64> due = recognizer_.longPressDueAt())
        longPressTimer_->start(static_cast<int>(std::max<qint64>(0, *due - now)));
    else
        longPressTimer_->stop();
    if (notches != 0)
        emit pinched(notches);
    // Beside the mouse, a tap already arrives as mouse events, so no signal is sent for it.
    if (tap && mode_ == Mode::InsteadOfMouse)
        emit tapped(tap->at, tap->fingers);
}

void TouchGestures::longPressDue()
{
    const qint64 now = clock_.elapsed();
    if (const std::optional<QPointF> at = recognizer_.longPress(now)) {
        emit longPressed(*at);
        return;
    }
    // If the timer fires before the recognizer's due time, it waits for the rest, at least 1 ms so
    // that it doesn't spin.
    if (const std::optional<qint64> due = recognizer_.longPressDueAt())
        longPressTimer_->start(static_cast<int>(std::max<qint64>(1, *due - now)));
}

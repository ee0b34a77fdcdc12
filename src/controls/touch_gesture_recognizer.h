#pragma once

#include <QHash>
#include <QPointF>

#include <optional>

// What fingers on a touch screen mean where a mouse, a wheel or a key would
// act: a tap, a long press (the right click), a pinch (the wheel). Fed with
// the contacts of one touch sequence (from the first finger down to the last
// one up) and the time, in milliseconds on any steady clock; knows nothing of
// windows.
class TouchGestureRecognizer {
public:
    // A finger held this long without moving is a long press.
    static constexpr qint64 kLongPressMs = 600;
    // How far a finger may wander, in pixels, and still count as held still.
    static constexpr qreal kStillRadius = 16;
    // Two fingers spread (or closed) by this factor are one notch of the
    // wheel.
    static constexpr qreal kPinchStep = 1.18;
    // A contact at least this wide, in pixels, is a palm or the side of a
    // hand rather than a fingertip.
    static constexpr qreal kPalmDiameter = 56;

    struct Tap {
        QPointF at; // where the first finger touched
        int fingers = 1;
    };

    void pressed(int id, QPointF at, qint64 ms);
    // Wheel notches for the move: positive when two fingers spread apart,
    // negative when they close; 0 otherwise.
    int moved(int id, QPointF at, qint64 ms);
    // A tap when the last finger left and the sequence was one.
    std::optional<Tap> released(int id, QPointF at, qint64 ms);
    // The sequence was cut short (the window lost the touch).
    void cancelled();

    // When a long press will be due, if the sequence can still become one.
    std::optional<qint64> longPressDueAt() const;
    // The long press, once, when it is due at `ms`.
    std::optional<QPointF> longPress(qint64 ms);

    bool active() const { return !fingers_.isEmpty(); }
    // Whether the sequence became a gesture of its own (a long press or a
    // pinch): what the fingers did besides is then no tap.
    bool gestured() const { return longPressed_ || pinched_; }

    static bool isPalm(qreal contactDiameter) { return contactDiameter >= kPalmDiameter; }

private:
    struct Finger {
        QPointF start;
        QPointF at;
    };
    qreal spread() const;

    QHash<int, Finger> fingers_;
    QPointF firstAt_;
    qint64 startMs_ = 0;
    int mostFingers_ = 0;
    bool wandered_ = false;
    bool longPressed_ = false;
    bool pinched_ = false;
    // The two fingers' distance when the second came, and the notches given
    // for it so far.
    qreal pinchStart_ = 0;
    int pinchNotches_ = 0;
};

/*
 * Sorts the contacts of one touch sequence into taps, long presses and pinch notches. pressed(),
 * moved() and released() keep the table of fingers and set flags that last until the next
 * sequence; a pinch, a long press or a wandering finger rules out a tap. The caller must poll
 * longPress() itself, at the time longPressDueAt() gives.
 */
#include "controls/touch_gesture_recognizer.h"

#include <QLineF>
#include <QtMath>

void TouchGestureRecognizer::pressed(int id, QPointF at, qint64 ms)
{
    // The first finger clears every flag and count of the previous sequence.
    if (fingers_.isEmpty()) {
        *this = TouchGestureRecognizer();
        firstAt_ = at;
        startMs_ = ms;
    }
    fingers_.insert(id, {at, at});
    mostFingers_ = std::max(mostFingers_, static_cast<int>(fingers_.size()));
    // A third finger sets this to 0, which stops notches until a new press makes two fingers
    // again.
    pinchStart_ = fingers_.size() == 2 ? spread() : 0;
    pinchNotches_ = 0;
}

qreal TouchGestureRecognizer::spread() const
{
    if (fingers_.size() != 2)
        return 0;
    auto it = fingers_.cbegin();
    const QPointF a = it->at;
    ++it;
    return QLineF(a, it->at).length();
}

int TouchGestureRecognizer::moved(int id, QPointF at, qint64)
{
    auto finger = fingers_.find(id);
    if (finger == fingers_.end())
        return 0;
    finger->at = at;
    if (QLineF(finger->start, at).length() > kStillRadius)
        wandered_ = true;
    if (fingers_.size() != 2 || pinchStart_ <= 0)
        return 0;
    const qreal now = spread();
    if (now <= 0)
        return 0;
    // Whole notches since the second finger came, rounded towards none.
    const qreal notches = std::log(now / pinchStart_) / std::log(kPinchStep);
    // The cast cuts towards zero: from 100 to 150 pixels apart gives 2.45, so 2 notches; closing
    // to 130 gives 1.58, so 1, and the step is -1.
    const int whole = static_cast<int>(notches);
    const int step = whole - pinchNotches_;
    if (step != 0) {
        pinchNotches_ = whole;
        pinched_ = true;
    }
    return step;
}

std::optional<TouchGestureRecognizer::Tap> TouchGestureRecognizer::released(int id, QPointF at, qint64 ms)
{
    if (!fingers_.contains(id))
        return std::nullopt;
    // The lifting point counts as a move too, so a finger that lifts far from its start makes no
    // tap.
    moved(id, at, ms);
    fingers_.remove(id);
    // One finger of two left: what the other does next is no pinch.
    pinchStart_ = 0;
    if (!fingers_.isEmpty())
        return std::nullopt;
    if (gestured() || wandered_ || ms - startMs_ >= kLongPressMs)
        return std::nullopt;
    return Tap{firstAt_, mostFingers_};
}

void TouchGestureRecognizer::cancelled()
{
    *this = TouchGestureRecognizer();
}

std::optional<qint64> TouchGestureRecognizer::longPressDueAt() const
{
    if (fingers_.size() != 1 || mostFingers_ != 1 || wandered_ || gestured())
        return std::nullopt;
    return startMs_ + kLongPressMs;
}

std::optional<QPointF> TouchGestureRecognizer::longPress(qint64 ms)
{
    const std::optional<qint64> due = longPressDueAt();
    if (!due || ms < *due)
        return std::nullopt;
    longPressed_ = true;
    return firstAt_;
}

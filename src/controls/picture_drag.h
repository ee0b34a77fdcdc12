#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

// Drags a window by its picture: a press on a watched widget records where
// the mouse went down inside it, and moves while the left button is really
// held (as the mouse reports it at that moment, so a press that ended
// elsewhere drags nothing) move the window by the mouse's travel. Where the
// window may go is the owner's rule (an edge snap).
class PictureDrag : public QObject {
    Q_OBJECT
public:
    // Where the window goes: from its top-left corner, the mouse and the
    // press point (both in the pressed widget's coordinates).
    using Placement = std::function<QPoint(QPoint windowTopLeft, QPoint mouse, QPoint origin)>;

    // Each drag keeps its own press point: a drag starts with a press on
    // its own window, so nothing is gained by sharing one.
    PictureDrag(QWidget *window, Placement placement);

    // Drags start on this widget (the window itself or its background
    // picture). Its presses and moves are taken, not passed on.
    void watch(QWidget *picture);
    // Bring the window to the front and activate it at a press.
    void setActivateOnPress(bool activate) { activateOnPress_ = activate; }

    // The two steps, for callers that hold the events themselves;
    // `mouse` is in the pressed widget's coordinates.
    void press(QPoint mouse);
    void moveTo(QPoint mouse);

    QPoint origin() const { return origin_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window_;
    Placement placement_;
    QPoint origin_;
    bool activateOnPress_ = false;
};

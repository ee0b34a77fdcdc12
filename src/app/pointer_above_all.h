#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Keeps the pointer picture above every other window of Podium while it is
// up. A window that is shown or raised after it (a countdown, the settings
// dialog, a group character coming to the front) would otherwise cover the
// picture the class is following.
class PointerAboveAll : public QObject {
public:
    explicit PointerAboveAll(QWidget *pointer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> pointer_;
    bool raiseQueued_ = false;
};

/*
 * Two arrow buttons step a clamped position and mirror it into an optional line edit. A click goes
 * through step(), which reads the edit's text back before setPosition() clamps, stores and writes
 * the result. Nothing here listens to the edit, so typed text reaches position_ only with the next
 * step.
 */
#include "controls/up_down.h"

#include "controls/up_down_step.h"

#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

UpDown::UpDown(QWidget *parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDown::setAssociate(QLineEdit *edit)
{
    associate_ = edit;
    if (associate_)
        associate_->setText(QString::number(position_));
}

void UpDown::setRange(int min, int max)
{
    min_ = min;
    max_ = max;
    // Brings the current position inside the new bounds; std::clamp needs min to be no greater
    // than max.
    setPosition(position_);
}

void UpDown::setPosition(int position)
{
    position_ = std::clamp(position, min_, max_);
    if (associate_)
        associate_->setText(QString::number(position_));
}

void UpDown::step(int step)
{
    setPosition(upDownStep(associate_ ? associate_->text() : QString(), position_, step, min_, max_));
}

void UpDown::resizeEvent(QResizeEvent *)
{
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: a height of 21 gives 10 and 11.
    down_->setGeometry(0, half, width(), height() - half);
}

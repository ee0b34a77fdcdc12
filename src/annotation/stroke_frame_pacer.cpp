#include "annotation/stroke_frame_pacer.h"

#include "shell/trace.h"

#include <QCoreApplication>
#include <QTimer>

#include <utility>

namespace {

// Every move is kept while any drawing holds it (a shown drawing, a stroke);
// the toolkit's own setting comes back when the last hold goes.
int moveHolds = 0;
bool compressedMoves = true;

void holdEveryMove(bool hold)
{
    if (hold) {
        if (moveHolds++ == 0) {
            compressedMoves = QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents);
            QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
        }
        return;
    }
    if (moveHolds > 0 && --moveHolds == 0)
        QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, compressedMoves);
}

} // namespace

StrokeFramePacer::StrokeFramePacer(Target target, QObject *parent)
    : QObject(parent), target_(std::move(target)), frameTimer_(new QTimer(this))
{
    clock_.start();
    frameTimer_->setSingleShot(true);
    frameTimer_->setTimerType(Qt::PreciseTimer);
    connect(frameTimer_, &QTimer::timeout, this, &StrokeFramePacer::paintFrame);
}

void StrokeFramePacer::changed(const QRegion &area)
{
    if (area.isEmpty())
        return;
    if (!stroking_) {
        target_.paintLater(area);
        return;
    }
    frameRegion_ += area;
    if (frameTimer_->isActive())
        return;
    frameTimer_->start(static_cast<int>(schedule_.waitBeforePainting(clock_.elapsed(), target_.frameMs())));
}

bool StrokeFramePacer::frameWaiting() const
{
    return frameTimer_->isActive();
}

void StrokeFramePacer::paintFrame()
{
    frameTimer_->stop();
    const QRegion area = std::exchange(frameRegion_, QRegion());
    if (area.isEmpty() || !target_.shown())
        return;
    schedule_.painted(clock_.elapsed(), target_.frameMs());
    traceMark("ink: frame painting");
    target_.paintNow(area);
    traceMark("ink: frame flushed");
}

void StrokeFramePacer::strokeStarted()
{
    if (stroking_)
        return;
    stroking_ = true;
    // The toolkit drops moves that queue up while the program is busy and
    // keeps only the last; a stroke must pass through every point the mouse
    // reported, so they are all kept while it lasts.
    holdEveryMove(true);
}

void StrokeFramePacer::setShown(bool shown)
{
    if (shown_ == shown)
        return;
    shown_ = shown;
    holdEveryMove(shown);
}

StrokeFramePacer::~StrokeFramePacer()
{
    // Gives back its holds without painting: the drawing goes first.
    if (shown_)
        holdEveryMove(false);
    if (stroking_)
        holdEveryMove(false);
}

void StrokeFramePacer::strokeEnded()
{
    if (!stroking_)
        return;
    stroking_ = false;
    holdEveryMove(false);
    // The end of a stroke is shown at once.
    paintFrame();
}

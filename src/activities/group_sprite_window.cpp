#include "activities/group_sprite_window.h"

#include "shell/app_paths.h"
#include "shell/screens.h"
#include "shell/window_helpers.h"
#include "shell/window_roles.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

constexpr QRgb kSeeThrough = 0xFFFFFFFFu; // white

// The race is run on the screen the toolbar stands on, in that screen's own
// coordinates: dragged onto the projector, the toolbar takes the next walk
// (and the start and winning lines) there.
QSize screenSize()
{
    return toolbarScreenRect().size();
}

QString roleOf(int group)
{
    switch (group) {
    case 1:
        return QLatin1String(windowRole::kGroupOneSprite);
    case 2:
        return QLatin1String(windowRole::kGroupTwoSprite);
    default:
        return QLatin1String(windowRole::kGroupThreeSprite);
    }
}

} // namespace

GroupSpriteWindow::GroupSpriteWindow(int group, PodiumWindow *pointer)
    : PodiumWindow(roleOf(group), kOnTopToolFlags), group_(group), pointer_(pointer)
{
    // The characters come up with Podium and with every new round: they
    // must not take the keyboard from what the teacher is typing into.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFixedSize(kSpriteSize);
    // A character standing at the start shows its first frame only; the
    // others are read at its first walk (setAnimated()).
    art_ = readCutFrames(artPath(), kSeeThrough, 1);
    showFrame(0);

    victoryWalkTimer.setInterval(10);
    victoryWalkTimer.setTimerType(Qt::PreciseTimer);
    frameTimer_.setSingleShot(true);
    connect(&frameTimer_, &QTimer::timeout, this, &GroupSpriteWindow::nextFrame);
}

void GroupSpriteWindow::initialize()
{
    // Qt paints every window through a back buffer already: the walk's
    // moves never flicker.
    if (group_ != 1)
        showOrRaise();
}

void GroupSpriteWindow::onShow()
{
    setWindowOwner(this, nullptr);
    setWindowOwner(pointer_, this);
    moveTo(spriteStartPosition(screenSize()));
}

// The walks read the place they last gave, not the window's: moves every
// 10 ms outrun the window system's reports of earlier ones, and a stale
// report would cost the walk a step.
QPoint GroupSpriteWindow::position() const
{
    return at_ - origin_;
}

void GroupSpriteWindow::moveTo(const QPoint &topLeft)
{
    origin_ = toolbarScreenRect().topLeft();
    at_ = origin_ + topLeft;
    move(at_);
}

QString GroupSpriteWindow::artPath() const
{
    return appPath(QStringLiteral("art/sprites/group%1.gif").arg(group_));
}

void GroupSpriteWindow::setAnimated(bool on)
{
    if (on && !allFramesRead_) {
        // Every frame's cut-out is made here, once; a walking character then
        // only hands the ready shape to the window at each frame.
        allFramesRead_ = true;
        CutFrames all = readCutFrames(artPath(), kSeeThrough);
        if (!all.isEmpty())
            art_ = std::move(all);
    }
    // Called on every walk tick: a running animation keeps its pace.
    if (on == frameTimer_.isActive() || art_.frames.size() < 2)
        return;
    if (on)
        frameTimer_.start(art_.delays.at(current_));
    else
        frameTimer_.stop();
}

void GroupSpriteWindow::setVictoryWalking(bool on)
{
    if (!on)
        victoryWalkTimer.stop();
    else if (!victoryWalkTimer.isActive())
        victoryWalkTimer.start();
}

void GroupSpriteWindow::showFrame(qsizetype index)
{
    current_ = index;
    if (art_.isEmpty()) {
        // No picture: nothing of the window may show or take a click. An
        // empty region would mean no cut at all.
        setMask(QRegion(-1, -1, 1, 1));
        return;
    }
    setMask(art_.shapes.at(index));
    update();
}

void GroupSpriteWindow::nextFrame()
{
    showFrame((current_ + 1) % art_.frames.size());
    frameTimer_.start(art_.delays.at(current_));
}

void GroupSpriteWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (art_.isEmpty())
        p.fillRect(rect(), Qt::white);
    else
        p.drawImage(0, 0, art_.frames.at(current_));
}

void GroupSpriteWindow::grabAt(const QPoint &at)
{
    grab_ = at;
}

void GroupSpriteWindow::dragTo(const QPoint &at)
{
    // Only while the left button is really down; a character moves up and
    // down only, never sideways.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    const QPoint now = position();
    moveTo(QPoint(now.x(), draggedSpriteTop(now.y(), at.y(), grab_.y())));
}

void GroupSpriteWindow::startVictoryWalk()
{
    setVictoryWalking(true);
}

void GroupSpriteWindow::mousePressEvent(QMouseEvent *event)
{
    grabAt(event->position().toPoint());
}

void GroupSpriteWindow::mouseMoveEvent(QMouseEvent *event)
{
    // Where the mouse is on the picture as it stands now, even when the
    // window system has not caught up with the last move yet.
    dragTo(event->globalPosition().toPoint() - at_);
}

void GroupSpriteWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    grabAt(event->position().toPoint());
    startVictoryWalk();
}

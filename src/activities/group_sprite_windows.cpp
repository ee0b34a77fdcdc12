#include "activities/group_sprite_windows.h"

#include "shell/app_paths.h"
#include "shell/screens.h"
#include "shell/window_helpers.h"
#include "shell/window_set.h"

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
    return ToolbarScreenRect().size();
}

GroupRace race()
{
    return GroupRace({sp_frm, sp2_frm, sp3_frm}, screenSize());
}

} // namespace

TSpriteWindow::TSpriteWindow(const QString &instanceName, int group)
    : PodiumWindow(instanceName, kOnTopToolFlags), group_(group)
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

    Timer1.setInterval(10);
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, &TSpriteWindow::Timer1Timer);
    frameTimer_.setSingleShot(true);
    connect(&frameTimer_, &QTimer::timeout, this, &TSpriteWindow::nextFrame);
}

void TSpriteWindow::FormCreate()
{
    // Qt paints every window through a back buffer already: the walk's
    // moves never flicker.
}

void TSpriteWindow::FormShow()
{
    SetWindowOwner(this, nullptr);
    SetWindowOwner(JB_Frm.window(), this);
    moveTo(spriteStartPosition(screenSize()));
}

void TSpriteWindow::Timer1Timer()
{
    race().victoryTick(*this, TickCount);
}

bool TSpriteWindow::RewardWalkTick(int group, int &walkTickCount)
{
    return race().rewardTick(group, walkTickCount);
}

bool TSpriteWindow::PenaltyWalkTick(int group, int &walkTickCount)
{
    return race().penaltyTick(group, walkTickCount);
}

// The walks read the place they last gave, not the window's: moves every
// 10 ms outrun the window system's reports of earlier ones, and a stale
// report would cost the walk a step.
QPoint TSpriteWindow::position() const
{
    return at_ - origin_;
}

void TSpriteWindow::moveTo(const QPoint &topLeft)
{
    origin_ = ToolbarScreenRect().topLeft();
    at_ = origin_ + topLeft;
    move(at_);
}

QString TSpriteWindow::artPath() const
{
    return AppPath(QStringLiteral("art/sprites/group%1.gif").arg(group_));
}

void TSpriteWindow::setAnimated(bool on)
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

void TSpriteWindow::setVictoryWalking(bool on)
{
    if (!on)
        Timer1.stop();
    else if (!Timer1.isActive())
        Timer1.start();
}

void TSpriteWindow::showFrame(qsizetype index)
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

void TSpriteWindow::nextFrame()
{
    showFrame((current_ + 1) % art_.frames.size());
    frameTimer_.start(art_.delays.at(current_));
}

void TSpriteWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (art_.isEmpty())
        p.fillRect(rect(), Qt::white);
    else
        p.drawImage(0, 0, art_.frames.at(current_));
}

void TSpriteWindow::ImageMouseDown(const QPoint &at)
{
    grab_ = at;
}

void TSpriteWindow::ImageMouseMove(const QPoint &at)
{
    // Only while the left button is really down; a character moves up and
    // down only, never sideways.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    const QPoint now = position();
    moveTo(QPoint(now.x(), draggedSpriteTop(now.y(), at.y(), grab_.y())));
}

void TSpriteWindow::ImageDblClick()
{
    setVictoryWalking(true);
}

void TSpriteWindow::mousePressEvent(QMouseEvent *event)
{
    ImageMouseDown(event->position().toPoint());
}

void TSpriteWindow::mouseMoveEvent(QMouseEvent *event)
{
    // Where the mouse is on the picture as it stands now, even when the
    // window system has not caught up with the last move yet.
    ImageMouseMove(event->globalPosition().toPoint() - at_);
}

void TSpriteWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    ImageMouseDown(event->position().toPoint());
    ImageDblClick();
}

Tsp_frm::Tsp_frm() : TSpriteWindow(QStringLiteral("sp_frm"), 1) {}

Tsp2_frm::Tsp2_frm() : TSpriteWindow(QStringLiteral("sp2_frm"), 2) {}

void Tsp2_frm::FormCreate()
{
    TSpriteWindow::FormCreate();
    Show();
}

Tsp3_frm::Tsp3_frm() : TSpriteWindow(QStringLiteral("sp3_frm"), 3) {}

void Tsp3_frm::FormCreate()
{
    TSpriteWindow::FormCreate();
    Show();
}

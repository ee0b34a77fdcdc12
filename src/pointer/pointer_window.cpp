#include "pointer/pointer_window.h"

#include "platform/pointer_motion.h"
#include "platform/window_move.h"
#include "shell/app_paths.h"
#include "shell/trace.h"
#include "shell/window_helpers.h"

#include "platform/window_hints.h"
#include "shell/window_roles.h"

#include <QCloseEvent>
#include <QCursor>
#include <QHideEvent>

// The pointer must not take the focus from the slides or the annotation
// overlay, and it must never stand between the mouse and the window the
// teacher points at: the mouse runs ahead of the picture between two follow
// steps, and a click then must not land on the picture. Being transparent
// for input is not enough where a window manager frames windows, so the
// window system is asked to leave it alone altogether.
PointerWindow::PointerWindow(PodiumWindow *toolbar)
    : PodiumWindow(windowRole::kPointer, kOnTopToolFlags | Qt::WindowTransparentForInput |
                                             Qt::WindowDoesNotAcceptFocus | platform::unmanagedWindowFlags()),
      toolbar_(toolbar)
{
    // The native window needs its alpha channel from the start; other windows
    // may create it (to own the pointer) before its picture is first set.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    followTimer.setInterval(FollowPace::kStepMs);
    connect(&followTimer, &QTimer::timeout, this, &PointerWindow::followStep);
    // A resting pointer wakes at once when a device moves the mouse.
    motion_ = new platform::PointerMotionWatch(this);
    mover_ = std::make_unique<platform::QuickWindowMove>(this);
    connect(motion_, &platform::PointerMotionWatch::moved, this, [this] {
        if (followTimer.isActive())
            followStep();
    });
}

PointerWindow::~PointerWindow() = default;

void PointerWindow::initialize()
{
    pictures_ = PointerPictures::load(appPath(QStringLiteral("art/pointer")));
}

void PointerWindow::onShow()
{
    const PointerPictures::Choice choice = pictures_.choose(picture_);
    shown_ = choice.name;
    // The skin sets the window's size to the picture's and cuts away its
    // transparent pixels; it is applied here only, never while following.
    applyAlphaSkin(this, choice.picture);
    // Start on the mouse rather than wherever the pointer was last put away,
    // so it does not flash at an old place for one step.
    // The toolkit puts the window where it believes it stands when it maps
    // it, and the follow steps go around the toolkit, so the first place is
    // given to both.
    follower_.restart();
    const QPoint mouse = QCursor::pos();
    move(mouse);
    mover_->moveTo(mouse);
    follower_.step(mouse);
    pace_.restart();
    followTimer.setInterval(FollowPace::kStepMs);
    raise();
    followTimer.start();
    traceMark("pointer: looks every step");
    setWindowOwner(this, toolbar_);
}

void PointerWindow::followStep()
{
    // One read of the mouse gives both coordinates of the same moment. Each
    // read is a round trip to the display server, so a resting mouse is
    // read only now and then.
    const std::optional<QPoint> to = follower_.step(QCursor::pos());
    if (to)
        mover_->moveTo(*to);
    setNextLook(pace_.looked(to.has_value()));
}

void PointerWindow::followMouse(const QPoint &global)
{
    if (!followTimer.isActive())
        return;
    if (const std::optional<QPoint> to = follower_.step(global))
        mover_->moveTo(*to);
    setNextLook(pace_.told());
}

void PointerWindow::setNextLook(int ms)
{
    if (followTimer.interval() != ms) {
        followTimer.setInterval(ms);
        // The pace shows in the trace: a machine's load can hide it in the
        // number of wakeups, not in the decisions.
        traceMark(ms == FollowPace::kStepMs ? "pointer: looks every step" : "pointer: looks now and then");
    }
    if (resting())
        motion_->arm();
    else
        motion_->disarm();
}

void PointerWindow::stopFollowing()
{
    followTimer.stop();
    traceMark("pointer: stopped looking");
    motion_->disarm();
}

void PointerWindow::onClose()
{
    stopFollowing();
}

void PointerWindow::closeEvent(QCloseEvent *event)
{
    onClose();
    PodiumWindow::closeEvent(event);
}

void PointerWindow::hideEvent(QHideEvent *event)
{
    // Other tools put the pointer away by hiding it rather than closing it;
    // a hidden pointer has nothing to follow, so it stops polling too.
    if (!event->spontaneous())
        stopFollowing();
    PodiumWindow::hideEvent(event);
}

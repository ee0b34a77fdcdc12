#pragma once

#include "pointer/follow_pace.h"
#include "pointer/pointer_follower.h"
#include "pointer/pointer_pictures.h"
#include "shell/podium_window.h"

#include <QTimer>

#include <memory>

namespace platform {
class PointerMotionWatch;
class QuickWindowMove;
} // namespace platform

// The pointer picture that follows the mouse. Its whole look is the alpha
// skin of one of five pictures; its top-left corner, a transparent pixel,
// rides on the mouse position, so the picture's tip sits just beside the
// hot spot. The window never takes the mouse: clicks at the hot spot, and
// anywhere over the picture, go to whatever lies below.
class PointerWindow : public PodiumWindow {
    Q_OBJECT
public:
    // The pointer floats above the toolbar it is owned by while no other
    // tool has taken it.
    explicit PointerWindow(PodiumWindow *toolbar = nullptr);
    ~PointerWindow() override;
    void initialize() override;

    // The follow timer: 10 ms while the mouse moves, running from show to
    // close; slower while the mouse rests (see FollowPace).
    QTimer followTimer;

    // The picture the next show takes: JB_zz, JB_qb, JB_jt, JB_zc or JB_sz.
    void setPicture(const QString &name) { picture_ = name; }
    // The teacher chose the picture that replaces the cursor and has not
    // put it away. It stays chosen while a drawing tool closes the window
    // for a while, so that closing the palette brings it back.
    bool cursorPointerActive = false;

    // The picture shown by the last show (one of JB_zz, JB_qb, JB_jt,
    // JB_zc, JB_sz).
    const QString &shownPicture() const { return shown_; }

    void followStep();

    // The mouse is at `global`, as a window that sees its every movement
    // (the doodle overlay) tells: the pointer follows at once, without
    // asking the display server, and looks for itself only now and then.
    void followMouse(const QPoint &global);

    // Whether the pointer rests, waiting for the mouse to move.
    bool resting() const { return pace_.mode() == FollowPace::Mode::Resting; }

protected:
    void onShow() override;
    void onClose();
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    PointerPictures pictures_;
    void stopFollowing();
    void setNextLook(int ms);

    PointerFollower follower_;
    FollowPace pace_;
    platform::PointerMotionWatch *motion_ = nullptr;
    std::unique_ptr<platform::QuickWindowMove> mover_;
    QString picture_;
    QString shown_;
    PodiumWindow *toolbar_;
};

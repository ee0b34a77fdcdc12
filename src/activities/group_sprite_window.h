#pragma once

#include "activities/group_race.h"
#include "activities/keyed_frames.h"
#include "shell/podium_window.h"

#include <QTimer>

// The three group characters of the group competition, one window each. A
// character is its animated picture and nothing else: its white pixels are
// cut out of the window (they are neither drawn nor hit by the mouse), and
// the cut follows the picture from frame to frame. The characters stay on
// the screen for the whole run; the competition's walk timers move them, a drag
// moves one up or down, and a double click starts its victory walk.
class GroupSpriteWindow : public PodiumWindow, public RaceSprite {
    Q_OBJECT
public:
    // Group 1's character is shown by the toolbar whenever the toolbar is
    // shown; groups 2 and 3 are on the screen from the moment they are made.
    // The pointer picture floats above a character that is shown.
    explicit GroupSpriteWindow(int group, PodiumWindow *pointer = nullptr);

    void initialize() override;

    // The victory walk: 10 ms, off at start, with its own tick counter. The
    // group competition steps it, in the race of all three characters.
    QTimer victoryWalkTimer;
    int victoryWalkTicks = 0;

    // The mouse on the picture: a press takes hold of it, a move with the
    // left button down drags it up or down, a double click starts the
    // victory walk.
    void grabAt(const QPoint &at);
    void dragTo(const QPoint &at);
    void startVictoryWalk();

    int group() const { return group_; }
    bool animated() const { return frameTimer_.isActive(); }
    qsizetype currentFrame() const { return current_; }

    QPoint position() const override;
    void moveTo(const QPoint &topLeft) override;
    void setAnimated(bool on) override;
    void setVictoryWalking(bool on) override;

protected:
    void onShow() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void showFrame(qsizetype index);
    void nextFrame();
    QString artPath() const;

    int group_;
    PodiumWindow *pointer_;
    CutFrames art_;
    bool allFramesRead_ = false;
    qsizetype current_ = 0;
    QTimer frameTimer_;
    QPoint grab_;
    // Where the window stands on the desktop, and the top-left corner of the
    // screen its race place is counted from.
    QPoint at_;
    QPoint origin_;
};

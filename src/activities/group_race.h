#pragma once

#include <QPoint>
#include <QSize>

#include <array>

// The group competition's walks, free of any window: three characters that
// the teacher moves right (reward) or left (penalty) from the toolbar, and
// that walk to the middle of the screen on their own once past the winning
// line. The windows implement RaceSprite and run the timers; every decision
// about where a character goes and when a walk ends is made here.

// Size of every group character's picture and window.
inline constexpr QSize kSpriteSize(250, 182);
// Ticks of one reward or penalty walk (10 ms each).
inline constexpr int kWalkTicks = 100;
// Ticks of one victory walk.
inline constexpr int kVictoryTicks = 800;

// One group character as the walks see it.
class RaceSprite {
public:
    virtual ~RaceSprite() = default;
    virtual QPoint position() const = 0;
    virtual void moveTo(const QPoint &topLeft) = 0;
    // Walking picture on, or the picture standing still.
    virtual void setAnimated(bool on) = 0;
    // Starts or stops the character's own victory walk timer. Starting a
    // timer that runs already leaves it as it is.
    virtual void setVictoryWalking(bool on) = 0;
};

// Where every character stands at the start: mostly off the left edge, only
// its right-most 50 pixels on the screen, near the bottom.
QPoint spriteStartPosition(const QSize &screen);
// Where a victory walk heads: the screen's centre, 100 pixels higher.
QPoint victoryTarget(const QSize &screen);
// A character whose left is beyond this has crossed the winning line.
int winningLine(const QSize &screen);
// Left below which a penalty never pushes a character.
inline constexpr int kPenaltyFloor = -100;

// One step of a victory walk: one pixel towards the target on each axis, and
// one pixel back once there, so a character at the target steps to and fro.
QPoint victoryStep(const QPoint &from, const QPoint &target);

// Top of a character dragged with the mouse: the grabbed point follows the
// mouse vertically, and a top closer than 10 pixels to the screen's top edge
// (or above it) snaps to 0.
int draggedSpriteTop(int top, int mouseY, int grabY);

// The three characters (group 1, 2, 3) on one screen.
class GroupRace {
public:
    GroupRace(const std::array<RaceSprite *, 3> &sprites, const QSize &screen);

    // The character of group 1, 2 or 3; null for any other group.
    RaceSprite *spriteOf(int group) const;

    // One tick of the reward walk for `group`. The chosen character walks 2
    // pixels right, or starts its victory walk once past the winning line.
    // `walkTickCount` is shared with the penalty walk; true when this tick
    // ended the walk (its timer stops), which also stills every character.
    bool rewardTick(int group, int &walkTickCount) const;
    // One tick of the penalty walk: 1 pixel left, never below the floor.
    bool penaltyTick(int group, int &walkTickCount) const;
    // One tick of `walker`'s victory walk with its own counter. True when the
    // walk ended: then every character is back at the start, still, and the
    // walker's timer is stopped.
    bool victoryTick(RaceSprite &walker, int &ticks) const;

    void stillAll() const;
    void allToStart() const;

private:
    bool countWalkTick(int &walkTickCount) const;

    std::array<RaceSprite *, 3> sprites_;
    QSize screen_;
};

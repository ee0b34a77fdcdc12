#pragma once

#include "activities/group_race.h"

#include <QObject>
#include <QTimer>

#include <array>

class GroupSpriteWindow;

// The group competition's race over the three characters: the group the
// last roll call drew, the reward and penalty walks the toolbar's happy and
// sad buttons start for it, and each character's victory walk.
class GroupCompetition : public QObject {
    Q_OBJECT
public:
    explicit GroupCompetition(const std::array<GroupSpriteWindow *, 3> &sprites);

    // Walk timers (10 ms, off at start): the reward walk and the penalty
    // walk of the last drawn group's character.
    QTimer rewardWalkTimer;
    QTimer penaltyWalkTimer;
    void rewardWalkStep();
    void penaltyWalkStep();

    // A press during a walk leaves that walk as it is.
    void startRewardWalk();
    void startPenaltyWalk();

    // Group (1..3) drawn by the last roll call, 0 before the first.
    int calledGroup() const { return calledGroup_; }
    void setCalledGroup(int group) { calledGroup_ = group; }

    // The three characters on the screen the toolbar stands on now.
    GroupRace race() const;

private:
    std::array<GroupSpriteWindow *, 3> sprites_;
    int calledGroup_ = 0;
    // Shared by the reward and the penalty walk.
    int walkTicks_ = 0;
};

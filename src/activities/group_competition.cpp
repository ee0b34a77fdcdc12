/*
 * Drives the race from QTimer ticks: each timeout builds a GroupRace for the toolbar's current
 * screen and hands it the tick. The two button walks pass the same counter by reference and stop
 * their own timer when the tick returns true. Victory walks run on the sprites' own timers and
 * counters.
 */
#include "activities/group_competition.h"

#include "activities/group_sprite_window.h"
#include "shell/screens.h"

GroupCompetition::GroupCompetition(const std::array<GroupSpriteWindow *, 3> &sprites) : sprites_(sprites)
{
    rewardWalkTimer.setInterval(10);
    penaltyWalkTimer.setInterval(10);
    rewardWalkTimer.setTimerType(Qt::PreciseTimer);
    penaltyWalkTimer.setTimerType(Qt::PreciseTimer);
    connect(&rewardWalkTimer, &QTimer::timeout, this, &GroupCompetition::rewardWalkStep);
    connect(&penaltyWalkTimer, &QTimer::timeout, this, &GroupCompetition::penaltyWalkStep);
    // All three pointers must be non-null here, although GroupRace itself skips null sprites.
    for (GroupSpriteWindow *sprite : sprites_)
        connect(&sprite->victoryWalkTimer, &QTimer::timeout, this,
                [this, sprite] { race().victoryTick(*sprite, sprite->victoryWalkTicks); });
}

GroupRace GroupCompetition::race() const
{
    // Dragged onto the projector, the toolbar takes the next walk (and the
    // start and winning lines) there.
    return GroupRace({sprites_[0], sprites_[1], sprites_[2]}, toolbarScreenRect().size());
}

void GroupCompetition::startRewardWalk()
{
    if (!rewardWalkTimer.isActive())
        rewardWalkTimer.start();
}

void GroupCompetition::startPenaltyWalk()
{
    if (!penaltyWalkTimer.isActive())
        penaltyWalkTimer.start();
}

void GroupCompetition::rewardWalkStep()
{
    // The group is read anew at each tick, so a draw during a walk hands the remaining ticks to
    // the newly drawn character.
    if (race().rewardTick(calledGroup_, walkTicks_))
        rewardWalkTimer.stop();
}

void GroupCompetition::penaltyWalkStep()
{
    if (race().penaltyTick(calledGroup_, walkTicks_))
        penaltyWalkTimer.stop();
}

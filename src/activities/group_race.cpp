/*
 * Computes where characters go and when a walk ends, in coordinates counted from the screen's top
 * left corner. A GroupRace holds only sprite pointers and a screen size, so it can be rebuilt for
 * each tick: the counters stay with the caller and the positions with the sprites. A tick steps
 * one character and then counts itself.
 */
#include "activities/group_race.h"

QPoint spriteStartPosition(const QSize &screen)
{
    return {-200, screen.height() - 200};
}

QPoint victoryTarget(const QSize &screen)
{
    // Integer division rounds toward zero, also on a screen smaller than a
    // character.
    return {(screen.width() - kSpriteSize.width()) / 2, (screen.height() - kSpriteSize.height()) / 2 - 100};
}

int winningLine(const QSize &screen)
{
    // On a screen 1920 wide the line is at 1570; a character exactly there still steps to 1572,
    // and the next tick starts its victory walk.
    return screen.width() - kSpriteSize.width() - 100;
}

QPoint victoryStep(const QPoint &from, const QPoint &target)
{
    return {from.x() < target.x() ? from.x() + 1 : from.x() - 1, from.y() < target.y() ? from.y() + 1 : from.y() - 1};
}

int draggedSpriteTop(int top, int mouseY, int grabY)
{
    // With top 100, grabY 50 and mouseY 30 the new top is 80; a result of 9 becomes 0, while 10
    // stays.
    const int newTop = top + mouseY - grabY;
    return newTop < 10 ? 0 : newTop;
}

GroupRace::GroupRace(const std::array<RaceSprite *, 3> &sprites, const QSize &screen)
    : sprites_(sprites), screen_(screen)
{
}

RaceSprite *GroupRace::spriteOf(int group) const
{
    if (group < 1 || group > 3)
        return nullptr;
    return sprites_[static_cast<size_t>(group - 1)];
}

bool GroupRace::rewardTick(int group, int &walkTickCount) const
{
    // A group without a sprite, such as 0, moves nothing but still uses up the tick.
    if (RaceSprite *sprite = spriteOf(group)) {
        const QPoint at = sprite->position();
        if (at.x() <= winningLine(screen_)) {
            sprite->setAnimated(true);
            sprite->moveTo(at + QPoint(2, 0));
        } else {
            sprite->setVictoryWalking(true);
        }
    }
    return countWalkTick(walkTickCount);
}

bool GroupRace::penaltyTick(int group, int &walkTickCount) const
{
    if (RaceSprite *sprite = spriteOf(group)) {
        sprite->setAnimated(true);
        // A character at the start, x = -200, is already left of the floor, so a penalty animates
        // it without moving it.
        const QPoint at = sprite->position();
        if (at.x() > kPenaltyFloor)
            sprite->moveTo(at - QPoint(1, 0));
    }
    return countWalkTick(walkTickCount);
}

bool GroupRace::countWalkTick(int &walkTickCount) const
{
    // Both walks count on the one counter; whichever tick brings it to the
    // end stops its own walk and starts the count again for the other.
    if (++walkTickCount < kWalkTicks)
        return false;
    walkTickCount = 0;
    // This also stills a character on its victory walk, until that walk's next tick animates it
    // again.
    stillAll();
    return true;
}

bool GroupRace::victoryTick(RaceSprite &walker, int &ticks) const
{
    walker.setAnimated(true);
    walker.moveTo(victoryStep(walker.position(), victoryTarget(screen_)));
    if (++ticks < kVictoryTicks)
        return false;
    ticks = 0;
    stillAll();
    allToStart();
    walker.setVictoryWalking(false);
    return true;
}

void GroupRace::stillAll() const
{
    for (RaceSprite *sprite : sprites_)
        if (sprite)
            sprite->setAnimated(false);
}

void GroupRace::allToStart() const
{
    for (RaceSprite *sprite : sprites_)
        if (sprite)
            sprite->moveTo(spriteStartPosition(screen_));
}

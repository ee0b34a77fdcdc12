/*
 * Draws an integer between two inclusive bounds from Qt's global generator.
 */
#include "shell/random_range.h"

#include <QRandomGenerator>

int randomInRange(int low, int high)
{
    Q_ASSERT(low <= high);
    if (high <= low)
        return low;
    // bounded() excludes its upper end; qint64 keeps INT_MAX + 1 from overflowing.
    return static_cast<int>(QRandomGenerator::global()->bounded(qint64(low), qint64(high) + 1));
}

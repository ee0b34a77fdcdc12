/*
 * Holds the countdown's arithmetic apart from its window and timers, keeping no state.
 */
#include "activities/countdown_logic.h"

#include <limits>

qint64 countdownStartSeconds(const QString &typed)
{
    bool ok = false;
    const qlonglong value = typed.trimmed().toLongLong(&ok, 10);
    if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return kCountdownDefaultSeconds;
    return value;
}

std::optional<int> countdownSlideStep(int top, int screenBottom)
{
    // With screenBottom 1080, a top of 1079 still gives 1082; 1082 gives nothing.
    if (top < screenBottom)
        return top + 3;
    return std::nullopt;
}

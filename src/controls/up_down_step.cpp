/*
 * Works out the number an arrow press leads to, from the box's text or a fallback.
 */
#include "controls/up_down_step.h"

#include <algorithm>

int upDownStep(const QString &text, int lastPosition, int step, int min, int max)
{
    bool ok = false;
    const int typed = text.trimmed().toInt(&ok);
    // Widened to long long so that a step beyond INT_MAX is clamped instead of overflowing.
    const long long from = ok ? typed : lastPosition;
    return int(std::clamp<long long>(from + step, min, max));
}

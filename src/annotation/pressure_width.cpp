/*
 * Turns pen pressure into a width factor that eases toward its target.
 */
#include "annotation/pressure_width.h"

#include <algorithm>

qreal PressureWidth::factorFor(qreal pressure)
{
    return kThinnest + (kThickest - kThinnest) * std::clamp<qreal>(pressure, 0, 1);
}

qreal PressureWidth::follow(qreal pressure)
{
    // From 1.0 at full pressure, half of the missing 0.6 is 0.3, cut to 0.15: the factor becomes
    // 1.15.
    const qreal toward = (factorFor(pressure) - factor_) * kFollow;
    factor_ += std::clamp(toward, -kLargestStep, kLargestStep);
    return factor_;
}

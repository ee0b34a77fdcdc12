#pragma once

#include <QString>

// One press of an up-down arrow next to a number box: the box's number (or,
// when the text is no number, the last position) stepped by `step` and kept
// within min..max. A number typed into the box itself is never clamped; only
// the arrows keep to the range.
int upDownStep(const QString &text, int lastPosition, int step, int min, int max);

/*
 * Turns pen-width text and point sizes into whole pixels, with unparsable widths falling back to
 * the default.
 */
#include "annotation/shape_settings_source.h"

#include <algorithm>

int ShapeSettingsSource::currentPenWidth() const
{
    return penWidthFromText(currentPenWidthText());
}

int penWidthFromText(const QString &text)
{
    if (text.isEmpty())
        return kDefaultPenWidth;
    bool ok = false;
    const int width = text.toInt(&ok, 10);
    if (!ok)
        return kDefaultPenWidth;
    return std::max(width, 1);
}

int textPixelSize(int points)
{
    // Adding half the divisor rounds to nearest: 11 points give 1092 / 72 = 15.
    return (points * 96 + 36) / 72;
}

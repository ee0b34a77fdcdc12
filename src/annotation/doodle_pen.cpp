#include "annotation/doodle_pen.h"

#include "shell/color_notation.h"

QColor DoodleSettings::currentPenColor() const
{
    ColorValue value = 0;
    if (!parseColorText(colorName, &value))
        return kDefaultPenColor;
    return colorToQColor(value);
}

#include "annotation/doodle_pen.h"

#include "shell/colour_notation.h"

QColor DoodleSettings::PenColor() const
{
    ColourValue value = 0;
    if (!parseColourText(colourName, &value))
        return kDefaultPenColor;
    return colourToQColor(value);
}

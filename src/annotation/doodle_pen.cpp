/*
 * Keeps an unreadable colour text as given, while the pen takes the default.
 */
#include "annotation/doodle_pen.h"

#include "shell/color_notation.h"

void DoodleSettings::setColorName(const QString &text)
{
    colorName_ = text;
    ColorValue value = 0;
    penColor_ = parseColorText(text, &value) ? colorToQColor(value) : kDefaultPenColor;
}

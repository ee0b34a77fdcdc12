/*
 * Sets the pen width's text and number together, so they agree.
 */
#include "annotation/annotation_session.h"

void PaletteSettings::setPenWidthText(const QString &text)
{
    penWidthText_ = text;
    penWidth_ = penWidthFromText(text);
}

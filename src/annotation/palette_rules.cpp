#include "annotation/palette_rules.h"

#include "shell/window_placement.h"

bool WidthKeyAccepted(QChar c)
{
    return c.unicode() == 8 || c.unicode() == 13 || (c >= u'0' && c <= u'9');
}

QPoint PaletteDragTarget(QPoint paletteTopLeft, QPoint mouse, QPoint origin)
{
    return snapToLeftAndTopEdges(paletteTopLeft + mouse - origin);
}

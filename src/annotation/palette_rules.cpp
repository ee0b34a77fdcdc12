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

ToolCursor CursorForToolButton(const QString &buttonName)
{
    if (buttonName == u"pen_pbtn")
        return ToolCursor::Pen;
    if (buttonName == u"line_pbtn" || buttonName == u"yuan_pbtn" || buttonName == u"fang_pbtn" ||
        buttonName == u"duo_pbtn")
        return ToolCursor::Cross;
    if (buttonName == u"xp_pbtn")
        return ToolCursor::Eraser;
    if (buttonName == u"a_pbtn")
        return ToolCursor::IBeam;
    return ToolCursor::Default;
}

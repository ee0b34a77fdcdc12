/*
 * Filters what may stand in a number box and works out where a dragged window goes, keeping no
 * state between calls.
 */
#include "annotation/palette_rules.h"

#include "shell/window_placement.h"

bool widthKeyAccepted(QChar c)
{
    return c.unicode() == 8 || c.unicode() == 13 || (c >= u'0' && c <= u'9');
}

QValidator::State WidthTextValidator::validate(QString &input, int &pos) const
{
    QString digits;
    int newPos = 0;
    for (int i = 0; i < input.size(); ++i) {
        if (input.at(i) >= u'0' && input.at(i) <= u'9') {
            digits.append(input.at(i));
            // Only digits before the cursor count: "1a2" with the cursor at 2 becomes "12" with it
            // at 1.
            if (i < pos)
                ++newPos;
        }
    }
    input = digits;
    pos = newPos;
    return Acceptable;
}

QPoint paletteDragTarget(QPoint paletteTopLeft, QPoint mouse, QPoint origin)
{
    return snapToLeftAndTopEdges(paletteTopLeft + mouse - origin);
}

/*
 * Switches between a hidden and a shown text box, where place() records the corner at which a
 * later commit() draws.
 */
#include "annotation/shape_text_box.h"

#include "annotation/shape_engine.h"

void ShapeTextBox::place(QPoint at)
{
    topLeft_ = at;
    shown_ = true;
}

ShapeTextBox::ClickResult ShapeTextBox::click(QPoint at, const QString &boxText, ShapeEngine &engine, int points,
                                              QRegion *changed)
{
    if (!shown_) {
        place(at);
        // Emptied so that a reused variable does not report an earlier commit's area as changed.
        if (changed)
            *changed = QRegion();
        return ClickResult::Placed;
    }
    const QRegion drawn = commit(boxText, engine, points);
    if (changed)
        *changed = drawn;
    return ClickResult::Committed;
}

QRegion ShapeTextBox::commit(const QString &boxText, ShapeEngine &engine, int points)
{
    shown_ = false;
    return engine.drawText(boxText, topLeft_, points);
}

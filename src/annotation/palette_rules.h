#pragma once

#include <QChar>
#include <QPoint>
#include <QValidator>

// The drawing palette's small rules, kept apart from its window.

// The width box takes digits, backspace (8) and Enter (13); every other
// character is refused with a beep.
bool widthKeyAccepted(QChar c);

// Text that reaches the width box without a key press (pasted with the
// middle button or the context menu, committed by an input method) keeps
// only its digits, so the box holds digits whatever way text arrives.
class WidthTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

// Where a dragged palette goes: its top-left corner follows the mouse
// (`mouse` and `origin` in the palette's own coordinates), and a left or top
// below 20 becomes 0, so the palette snaps to the left and top screen edges
// and cannot pass them. Unlike the toolbar it has no limit at the right or
// bottom.
QPoint paletteDragTarget(QPoint paletteTopLeft, QPoint mouse, QPoint origin);

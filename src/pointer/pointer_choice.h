#pragma once

#include "shell/settings_choices.h"

#include <QString>

// The picture for a style name, or an empty text when the name is none of
// the five (names match as whole texts).
QString pointerPictureForStyle(const QString &styleName);

// What one press of the toolbar's pointer button does, decided from the
// settings read at that press and whether the cursor pointer is up.
struct PointerPress {
    enum class Action { OpenDoodle, CloseCursorPointer, ShowCursorPointer };
    Action action;
    QString picture; // for OpenDoodle and ShowCursorPointer
};
PointerPress decidePointerPress(const QString &kind, const QString &doodleStyle, const QString &cursorStyle,
                                bool cursorPointerUp);

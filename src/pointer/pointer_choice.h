#pragma once

#include <QString>

// The pointer style names a teacher picks from, in the order the settings
// dialog lists them, and the pointer picture shown for each.
struct PointerStyle {
    const char16_t *name;
    const char *picture;
};
inline constexpr PointerStyle kPointerStyles[] = {
    {u"竹子", "JB_zz"}, {u"铅笔", "JB_qb"}, {u"大箭头", "JB_jt"}, {u"执尺", "JB_zc"}, {u"手指", "JB_sz"},
};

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

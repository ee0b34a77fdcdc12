#pragma once

#include <QString>

// Settings values that more than one folder acts on. The first two switch a
// whole way of working; their file texts are compared exactly: case
// matters, so "TY" is not the doodle kind.

// The pointer kind "ty": the doodle pen on the annotation overlay rather
// than a picture that replaces the cursor.
inline bool isDoodleKind(const QString &kind)
{
    return kind == QLatin1String("ty");
}

// The class mode "fzjs": the happy and sad buttons walk the groups'
// characters instead of showing a picture.
inline bool isGroupCompetition(const QString &mode)
{
    return mode == QLatin1String("fzjs");
}

// The class mode as the program uses it; the file keeps its own text.
enum class ClassMode { GroupCompetition, Individual };

inline ClassMode classModeOf(const QString &mode)
{
    return isGroupCompetition(mode) ? ClassMode::GroupCompetition : ClassMode::Individual;
}

// The pointer style names a teacher picks from (tuya/mr and guangbiao/mr), in
// the order the settings dialog lists them, and the pointer picture shown for
// each. The settings dialog offers the names, the pointer shows the pictures.
struct PointerStyle {
    const char16_t *name;
    const char *picture;
};
inline constexpr PointerStyle kPointerStyles[] = {
    {u"竹子", "JB_zz"}, {u"铅笔", "JB_qb"}, {u"大箭头", "JB_jt"}, {u"执尺", "JB_zc"}, {u"手指", "JB_sz"},
};

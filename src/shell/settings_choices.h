#pragma once

#include <QString>

// Two settings values that switch a whole way of working. Their file texts
// are compared exactly: case matters, so "TY" is not the doodle kind.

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

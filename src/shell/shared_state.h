#pragma once

#include <QPoint>
#include <QString>

// The handful of application-wide values through which the windows
// coordinate. They live for the whole run; every window reads and writes them
// directly, so they are deliberately plain variables.

// Picture of the pointer window to show: JB_zz, JB_qb, JB_jt, JB_zc or JB_sz.
extern QString pointerPicture;
// "fzjs" turns group competition on; read from the settings file once at
// start, changed afterwards only by the settings dialog.
extern QString classMode;
// The doodle pointer is in use on the annotation overlay.
extern bool doodleActive;
// The cursor-replacement pointer window is up.
extern bool cursorPointerActive;
// When the magnifier closes, go back to the toolbar instead of the palette.
extern bool returnToToolbar;
// Which emoticon set the feedback window shows.
extern bool feedbackIsGood;
// Selected palette tool (pen_pbtn, line_pbtn, ...) or "no".
extern QString selectedToolButton;
// Group (1..3) drawn by the last roll call, 0 before the first.
extern int currentGroup;
// Mouse position inside the picture that was pressed, for dragging; only one
// window is dragged at a time, so the toolbar and the palette share it.
extern QPoint dragOrigin;
// Tick counter shared by the toolbar's reward and penalty walks.
extern int walkTicks;

// Exact-text tests: case matters, so "TY" is not the doodle kind.
inline bool isDoodleKind(const QString &kind)
{
    return kind == QLatin1String("ty");
}
inline bool isGroupCompetition(const QString &mode)
{
    return mode == QLatin1String("fzjs");
}

/*
 * Defines the windows' shared state once, with its starting values.
 */
#include "shell/shared_state.h"

QString pointerPicture;
// Starts empty, so isGroupCompetition is false until set.
QString classMode;
bool doodleActive = false;
bool cursorPointerActive = false;
bool returnToToolbar = false;
bool feedbackIsGood = false;
QString selectedToolButton;
int currentGroup = 0;
QPoint dragOrigin;
int walkTicks = 0;

#include "shell/shared_state.h"

QString CurPointerImage;
QString ClassMode;
bool DoodleActive = false;
bool CursorPointerActive = false;
bool ReturnToToolbar = false;
bool FeedbackIsGood = false;
QString CurDrawTool;
int CurGroup = 0;
QPoint DragOrigin;
int WalkTickCount = 0;

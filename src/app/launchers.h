#pragma once

#include <QString>

// What Podium starts and never waits for: the help document, the
// demonstration program and the teacher's own media files. Nothing is
// reported when a file is missing or nothing can open it; the desktop may
// say so itself.

// "使用帮助.doc" beside the program, or "Help.rtf" for an English Podium, in
// the program the desktop uses for it.
void openHelpDocument();

// The demonstration program among Podium's own programs (shell/app_paths.h,
// programsFolder), run as a program; Podium's own tour is told the language.
void startDemonstration();

// A file the teacher picked: a Flash movie (".swf") plays in the player
// "FPlayer" among Podium's own programs when it is there; everything else opens in the program the
// desktop uses for it.
void openExternalMedia(const QString &file);

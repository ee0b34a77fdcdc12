#pragma once

#include <QString>

// Which program opens a file the teacher picked with the external-media
// button.

// The text after the last dot of the file's name, without the dot; empty
// when the name has no dot. Dots in folder names do not count.
QString fileExtension(const QString &path);

// Flash movies go to Podium's own player, when there is one. Only
// the lower-case extension "swf" counts: "lesson.SWF" is opened like any
// other file.
bool opensInPlayer(const QString &path, bool playerPresent);

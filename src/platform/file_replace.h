#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Replaces the whole content of the file at `path` with `bytes` so that the
// file holds either its old or its new content whatever happens meanwhile:
// the program killed, the disk full, the power gone. The new file, and the
// temporary one it is written to, may be read and written by its owner only
// (0600) whatever the old file's mode and the umask: Podium writes the
// teacher's settings and class list with it. Returns an empty text on success, else the reason it failed
// (the old file is then untouched).
//
// A writer killed in the middle leaves no temporary file behind, except in
// the moment between giving the finished file a name and moving it into
// place; such a leftover is removed by the next replacement of the same file.
QString replaceFileContent(const QString &path, const QByteArray &bytes);

// Removes what replacements of the file at `path` left behind when their
// writer was killed; a writer that still runs keeps its own. For the start
// of the program, so that a leftover never waits for the next save.
void removeReplacementLeftovers(const QString &path);

} // namespace platform

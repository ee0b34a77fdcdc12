#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// Starts a file: a program runs directly with `arguments`, any other file
// opens in the desktop's application for it. The path and each argument
// reach the started process as separate values; no shell interprets them.
// Returns false when the file is missing or nothing could be started.
//
// While the started process runs, the event loop keeps running in slices of
// 100 ms; the wait ends when the process ends or `stopWaiting` returns true.
bool startFileAndWait(const QString &file, const QStringList &arguments, const std::function<bool()> &stopWaiting);

// Opens a document or program the way the desktop would on a double click,
// without waiting. Returns false when nothing could be started.
bool openFile(const QString &file);

// Runs a program with its arguments, without waiting. Each argument reaches
// the program as it is; no shell reads the command.
bool startProgram(const QString &program, const QStringList &arguments);

// The file name of a program called `name` on this system: "name.exe" on
// Windows, "name" elsewhere.
QString programFileName(const QString &name);

// Whether `file` is a program this system can run as it is.
bool isProgram(const QString &file);

} // namespace platform

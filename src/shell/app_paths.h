#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Every file Podium reads or writes is named by a path relative to the
// program, written "data\jbset.ini", "\data\jbset.ini" or with forward
// slashes; all forms name the same file, joined with exactly one separator,
// whatever the current directory is.
//
// Paths below "data" lie in the data folder (settings, the class list and the
// assets the tools read); every other path lies in the program folder (art,
// the help document).
QString appPath(const QString &relative);

// The same join against an explicit folder.
QString joinAppPath(const QString &folder, const QString &relative);

// The data folder's two written files.
inline QString settingsFilePath()
{
    return appPath(QStringLiteral("data/jbset.ini"));
}
inline QString nameListFilePath()
{
    return appPath(QStringLiteral("data/名单.txt"));
}

// Where the program's own read-only files are. A portable copy (and the
// build) has art/ beside the executable; an installed one keeps them in
// <prefix>/share/podium beside <prefix>/bin.
QString programFolderFor(const QString &executableFolder);

// Where an installed Podium keeps programs of its own (the demonstration,
// as "podium-demo"): <prefix>/lib/podium beside <prefix>/bin, as programs do
// not belong among shared data. Empty for a portable copy, whose programs
// lie beside its executable.
QString privateProgramFolderFor(const QString &executableFolder);
QString privateProgramFolder();
// The one folder Podium starts programs of its own from (the demonstration,
// the media player): the private program folder of an installed Podium, the
// executable's folder of a portable copy. Never the data folder.
QString programsFolder();

// The facts the data folder is chosen from, gathered by the caller so the
// rule can be checked without touching the disk.
struct DataFolderFacts {
    QString executableFolder;
    QString programFolder;   // programFolderFor(executableFolder)
    QString requestedFolder; // --data, empty when not given
    QString userDataFolder;  // the per-user data home ($XDG_DATA_HOME or ~/.local/share)
    std::function<bool(const QString &folder)> writable;
};

struct DataFolderChoice {
    QString folder;
    // Templates copied into `folder` when missing there; empty when the
    // folder is itself the one shipped with the program.
    QString templates;
};

// The data folder rule: --data when given; otherwise the data/ folder beside
// the executable of a portable copy that can write there; otherwise (an
// installed or read-only program) <user data home>/podium/data, filled from
// the program's data/ folder.
DataFolderChoice chooseDataFolder(const DataFolderFacts &facts);

// Whether files can be created in `folder`, tried for real: permission bits
// say nothing for root or read-only mounts.
bool folderIsWritable(const QString &folder);

// Why `folder` cannot be the data folder given on the command line, or an
// empty text when it can: it must exist, be a folder and be writable.
QString dataFolderOptionProblem(const QString &folder);

// Copies every file below `templates` into the same place below `folder`
// where there is none yet; an existing file is never touched. Copies may be
// read and written by their owner only (0600) whatever the template's mode
// and the umask, and so may `folder` (0700) when it is made here. Returns
// the paths that could not be copied. For an English Podium the class
// list's group headers are written in English ("Group 1" for "第一组").
QStringList seedDataFolder(const QString &templates, const QString &folder, bool englishClassList = false);

// A class list with its Chinese group header lines written in English;
// names, byte-order mark and line ends as they were.
QByteArray withEnglishGroupHeaders(const QByteArray &list);

// Takes read access from everyone but the owner on the class list in
// `folder` (and its kept damaged copy) where others have it.
void makeClassListPrivate(const QString &folder);

// Chooses and prepares the data folder for this run from the executable's
// place, the --data option (empty when not given) and the environment, and
// makes appPath use it. Problems filling it are returned, not fatal: the
// tools report missing files themselves. `language` is the --lang option
// (empty when not given), which with the folder's settings decides the
// language a class list made here is written in.
QStringList setUpDataFolder(const QString &requestedFolder, const QString &language = QString());

// The data folder appPath uses: the one set up for this run, or data/ beside
// the executable before any set-up (tests, tools).
QString dataFolderPath();
void setDataFolder(const QString &folder);

#pragma once

#include <QString>

// Every file Podium reads or writes lies below the folder of the running
// executable. `relative` may be written "data\jbset.ini", "\data\jbset.ini"
// or with forward slashes; all forms name the same file, joined with exactly
// one separator, whatever the current directory is.
QString AppPath(const QString &relative);

// The same join against an explicit folder (the executable's, in AppPath).
QString joinAppPath(const QString &folder, const QString &relative);

// The data folder's two written files.
inline QString SettingsFilePath()
{
    return AppPath(QStringLiteral("data/jbset.ini"));
}
inline QString NameListFilePath()
{
    return AppPath(QStringLiteral("data/名单.txt"));
}

/*
 * Decides from the path's text alone, without touching the disk, whether a file goes to Podium's
 * own player.
 */
#include "app/launch_rules.h"

QString fileExtension(const QString &path)
{
    const qsizetype slash = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot before the last slash belongs to a folder: "a.b/movie" has no extension.
    if (dot < 0 || dot < slash)
        return QString();
    return path.mid(dot + 1);
}

bool opensInPlayer(const QString &path, bool playerPresent)
{
    return playerPresent && fileExtension(path) == QLatin1String("swf");
}

#include "platform/desktop_instance.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString desktopInstanceKey()
{
    // ":0", ":0.0" and "unix:0" are one desktop; the screen number and the
    // local host name are not part of it.
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("none"));
    const qsizetype colon = display.lastIndexOf(u':');
    if (colon >= 0) {
        QString host = display.left(colon);
        QString number = display.mid(colon + 1);
        const qsizetype dot = number.indexOf(u'.');
        if (dot >= 0)
            number.truncate(dot);
        if (host == QLatin1String("unix") || host == QLatin1String("localhost"))
            host.clear();
        display = host + u'_' + number;
    }
    QString safe;
    for (const QChar c : display)
        safe += (c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.') ? c : QChar(u'_');
    return QStringLiteral("podium-%1-%2").arg(getuid()).arg(safe);
}

QString privateRuntimeFolder()
{
    // Not $XDG_RUNTIME_DIR: shells without a session make up a new one per
    // start, and two starts on one desktop must meet in the same place.
    const QString folder = QDir::tempPath() + QStringLiteral("/podium-%1").arg(getuid());
    const QByteArray path = QFile::encodeName(folder);
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    // A shared temporary folder: use it only if it is really ours and
    // closed to everyone else, never through a link someone else planted.
    struct stat st {};
    if (lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0)
        return QString();
    return folder;
}

} // namespace platform

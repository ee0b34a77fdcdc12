#include "platform/desktop_instance.h"

#include <QDir>
#include <QStandardPaths>

#include <windows.h>

namespace platform {

QString desktopInstanceKey()
{
    // One Windows session is one desktop: a second user signed in at the
    // same time, or a remote session, has a session of its own.
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    wchar_t name[257] = {};
    DWORD length = 257;
    QString user = GetUserNameW(name, &length) ? QString::fromWCharArray(name) : QStringLiteral("user");
    QString safe;
    for (const QChar c : user)
        safe += (c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.') ? c : QChar(u'_');
    return QStringLiteral("podium-%1-%2").arg(session).arg(safe);
}

QString privateRuntimeFolder()
{
    // Below the user's own local application data, which the default
    // access rules close to other users.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return QString();
    const QString folder = base + QStringLiteral("/Podium/run");
    return QDir().mkpath(folder) ? folder : QString();
}

} // namespace platform

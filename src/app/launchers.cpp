#include "app/launchers.h"

#include "app/launch_rules.h"
#include "platform/shell_launch.h"
#include "shell/app_paths.h"

#include <QFileInfo>

namespace {

// Programs are only ever taken from where Podium itself was installed or
// copied: a data folder may be shared or writable by others (a portable copy
// on a shared drive, --data), and a program planted there would run as the
// teacher.
QString ownProgram(const QString &name)
{
    return joinAppPath(programsFolder(), platform::programFileName(name));
}

} // namespace

void openHelpDocument()
{
    platform::openFile(appPath(QStringLiteral("使用帮助.doc")));
}

void startDemonstration()
{
    // A school's own tour under the program's name comes first, then the
    // one built with Podium.
    for (const QString &demo : {ownProgram(QStringLiteral("演示")), ownProgram(QStringLiteral("podium-demo"))}) {
        if (QFileInfo(demo).isFile()) {
            platform::startProgram(demo, {});
            return;
        }
    }
}

void openExternalMedia(const QString &file)
{
    const QString player = ownProgram(QStringLiteral("FPlayer"));
    if (opensInPlayer(file, platform::isProgram(player))) {
        // The movie is one argument of its own, never part of a command line.
        platform::startProgram(player, {QFileInfo(file).absoluteFilePath()});
        return;
    }
    platform::openFile(file);
}

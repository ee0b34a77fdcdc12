#include "app/launchers.h"

#include "app/launch_rules.h"
#include "platform/shell_launch.h"
#include "shell/app_paths.h"

#include <QFileInfo>

namespace {

QString dataProgram(const QString &name)
{
    return AppPath(QStringLiteral("data/") + platform::programFileName(name));
}

} // namespace

void OpenHelpDocument()
{
    platform::openFile(AppPath(QStringLiteral("使用帮助.doc")));
}

void StartDemonstration()
{
    const QString demo = dataProgram(QStringLiteral("演示"));
    if (QFileInfo(demo).isFile())
        platform::startProgram(demo, {});
}

void OpenExternalMedia(const QString &file)
{
    const QString player = dataProgram(QStringLiteral("FPlayer"));
    if (opensInPlayer(file, platform::isProgram(player))) {
        // The movie is one argument of its own, never part of a command line.
        platform::startProgram(player, {QFileInfo(file).absoluteFilePath()});
        return;
    }
    platform::openFile(file);
}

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
    // The data folder's program, as a portable copy has it (a school may
    // also put a tour of its own there), else the one installed with Podium.
    QStringList candidates = {dataProgram(QStringLiteral("演示"))};
    if (const QString installed = PrivateProgramFolder(); !installed.isEmpty())
        candidates.append(installed + QStringLiteral("/podium-demo"));
    for (const QString &demo : std::as_const(candidates)) {
        if (QFileInfo(demo).isFile()) {
            platform::startProgram(demo, {});
            return;
        }
    }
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

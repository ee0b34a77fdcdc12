#include "app/launchers.h"

#include "app/launch_rules.h"
#include "platform/shell_launch.h"
#include "shell/app_paths.h"
#include "shell/ui_language.h"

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
    platform::openFile(
        appPath(uiLanguage() == UiLanguage::English ? QStringLiteral("Help.rtf") : QStringLiteral("使用帮助.doc")));
}

void startDemonstration()
{
    // A school's own tour under the program's name comes first, then the
    // one built with Podium.
    const QString schoolsOwn = ownProgram(QStringLiteral("演示"));
    if (QFileInfo(schoolsOwn).isFile()) {
        platform::startProgram(schoolsOwn, {});
        return;
    }
    // Ours speaks Podium's language, whatever the system's.
    const QString ours = ownProgram(QStringLiteral("podium-demo"));
    if (QFileInfo(ours).isFile())
        platform::startProgram(ours, {QStringLiteral("--lang"), languageName(uiLanguage())});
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

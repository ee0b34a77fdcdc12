/*
 * Launch helpers shared across systems: a wait loop driven by callbacks, and two starts that
 * return without waiting for the program.
 */
#include "platform/shell_launch.h"
#include "platform/shell_launch_wait.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QUrl>

namespace platform {

bool waitResponsively(const std::function<bool(int sliceMs)> &ended, const std::function<bool()> &stopWaiting)
{
    constexpr int kSliceMs = 100;
    while (!ended(kSliceMs)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Checked only after a slice has timed out; an empty stopWaiting would throw if called.
        if (stopWaiting && stopWaiting())
            return false;
    }
    return true;
}

bool openFile(const QString &file)
{
    if (!QFileInfo::exists(file))
        return false;
    // Made absolute because a file URL carries no working directory.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

bool startProgram(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

} // namespace platform

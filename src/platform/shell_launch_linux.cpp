#include "platform/shell_launch.h"
#include "platform/shell_launch_wait.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {
namespace {

// A started program that may outlive our wait for it. Qt ends the program of
// a QProcess that is destroyed while it runs; once the wait is abandoned this
// one lets it run on (an installer the teacher started finishes even when
// Podium has ended).
class AbandonableProcess : public QProcess {
public:
    ~AbandonableProcess() override
    {
        if (abandoned_)
            setProcessState(QProcess::NotRunning);
    }
    void abandon() { abandoned_ = true; }

private:
    bool abandoned_ = false;
};

// How a file is started on this desktop: programs directly, everything else
// through the desktop's opener.
bool prepare(QProcess &process, const QString &file, const QStringList &arguments)
{
    const QFileInfo info(file);
    if (!info.exists())
        return false;
    if (info.isFile() && info.isExecutable()) {
        process.setProgram(info.absoluteFilePath());
        process.setArguments(arguments);
        return true;
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    process.setProgram(opener);
    process.setArguments({info.absoluteFilePath()});
    return true;
}

} // namespace

bool startFileAndWait(const QString &file, const QStringList &arguments, const std::function<bool()> &stopWaiting)
{
    // On the heap: when the wait is abandoned the process object must live on
    // until the program ends, or until Podium does.
    auto *process = new AbandonableProcess;
    // Its output goes where ours goes: nobody reads it here, and the pipe
    // would break under a talkative program once the wait is abandoned.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    if (!prepare(*process, file, arguments)) {
        delete process;
        return false;
    }
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    const bool ended = waitResponsively(
        [process](int sliceMs) {
            return process->waitForFinished(sliceMs) || process->state() == QProcess::NotRunning;
        },
        stopWaiting);
    if (ended) {
        delete process;
    } else {
        process->abandon();
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        // Taken down with the application when the program is still
        // running then; without an application it can only be left.
        process->setParent(QCoreApplication::instance());
    }
    return true;
}

QString programFileName(const QString &name)
{
    return name;
}

bool isProgram(const QString &file)
{
    const QFileInfo info(file);
    return info.isFile() && info.isExecutable();
}

} // namespace platform

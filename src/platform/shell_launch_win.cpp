#include "platform/shell_launch.h"
#include "platform/shell_launch_wait.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <windows.h>

#include <shellapi.h>

namespace platform {
namespace {

// One argument as the started program's command-line parser
// (CommandLineToArgvW and the C runtime) reads it back: quoted when it holds
// spaces, tabs or quotes, with the backslashes before a quote doubled. The
// command line is never handed to cmd.exe, so nothing else is special.
QString quoteArgument(const QString &argument)
{
    if (!argument.isEmpty() && !argument.contains(QRegularExpression(QStringLiteral("[ \t\"]"))))
        return argument;
    QString quoted = QStringLiteral("\"");
    int backslashes = 0;
    for (const QChar c : argument) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        if (c == u'"')
            quoted += QString(backslashes * 2 + 1, u'\\');
        else
            quoted += QString(backslashes, u'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted += QString(backslashes * 2, u'\\');
    quoted += u'"';
    return quoted;
}

} // namespace

bool startFileAndWait(const QString &file, const QStringList &arguments, const std::function<bool()> &stopWaiting)
{
    const QFileInfo info(file);
    if (!info.exists())
        return false;
    // The shell starts any file the way a double click would: a program
    // directly, an installer package (.msi) through msiexec, a document in
    // its application. Asking for the process handle gives the process that
    // does the work, so the wait lasts as long as the installation does.
    const std::wstring path = QDir::toNativeSeparators(info.absoluteFilePath()).toStdWString();
    QStringList quoted;
    for (const QString &argument : arguments)
        quoted << quoteArgument(argument);
    const std::wstring parameters = quoted.join(u' ').toStdWString();
    const std::wstring folder = QDir::toNativeSeparators(info.absolutePath()).toStdWString();

    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof(execute);
    execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    execute.lpVerb = nullptr; // the file's default action
    execute.lpFile = path.c_str();
    execute.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    execute.lpDirectory = folder.c_str();
    execute.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&execute))
        return false;
    if (!execute.hProcess) {
        // Handed to a program that was already running (DDE and the like):
        // there is nothing of ours to wait for.
        return true;
    }
    const HANDLE process = execute.hProcess;
    waitResponsively([process](int sliceMs) { return WaitForSingleObject(process, DWORD(sliceMs)) != WAIT_TIMEOUT; },
                     stopWaiting);
    CloseHandle(process);
    return true;
}

QString programFileName(const QString &name)
{
    return name + QStringLiteral(".exe");
}

// Windows runs any file by its extension; the execute bit does not exist.
bool isProgram(const QString &file)
{
    return QFileInfo(file).isFile();
}

} // namespace platform

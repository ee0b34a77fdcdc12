#include "app/command_line.h"
#include "app/single_instance.h"
#include "app/toolbar_commands.h"
#include "app/toolbar_window.h"
#include "app/window_set.h"
#include "platform/desktop_instance.h"
#include "platform/file_replace.h"
#include "platform/memory_use.h"
#include "platform/termination_request.h"
#include "shell/app_paths.h"
#include "shell/trace.h"
#include "shell/ui_language.h"
#include "shell/window_helpers.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <memory>

namespace {

QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Help, version and command-line mistakes are answered before anything
// needs a display, so they work from a plain terminal. Returns the exit
// status, or -1 to go on.
int answerCommandLine(const CommandLine &line)
{
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(qPrintable(helpText()), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::printf("%s\n", qPrintable(versionText()));
        return 0;
    case CommandLine::Action::Error:
        std::fprintf(stderr, "podium: %s\nTry 'podium --help' for more information.\n", qPrintable(line.error));
        return kUsageExitStatus;
    case CommandLine::Action::Run:
        break;
    }
    if (!line.dataFolder.isEmpty()) {
        const QString problem = dataFolderOptionProblem(line.dataFolder);
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "podium: %s\n", qPrintable(problem));
            return kUsageExitStatus;
        }
    }
    return -1;
}

} // namespace

// Marks the toolbar's first appearance on the screen for the start-up trace.
class FirstExposure : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose) {
            traceMark("toolbar exposed");
            watched->removeEventFilter(this);
        }
        return false;
    }
};

int main(int argc, char **argv)
{
    traceMark("main");
    platform::returnLargeBlocksWhenFreed();
    const CommandLine line = parseCommandLine(argumentsOf(argc, argv));
    if (const int status = answerCommandLine(line); status >= 0)
        return status;

    QApplication app(argc, argv);
    traceMark("application");
    QApplication::setApplicationName(QStringLiteral("Podium"));
    QGuiApplication::setDesktopFileName(QStringLiteral("podium"));

    SingleInstance instance(platform::privateRuntimeFolder(), platform::desktopInstanceKey());
    switch (instance.claim()) {
    case SingleInstance::Claim::AlreadyRunning:
        std::printf("Podium is already running on this desktop; its toolbar has been brought to the front.\n");
        return 0;
    case SingleInstance::Claim::NoAnswer:
        std::fprintf(stderr, "podium: another Podium holds this desktop but does not answer.\n");
        return 1;
    case SingleInstance::Claim::Unchecked:
        std::fprintf(stderr, "podium: no private folder for the instance lock; not checking for another Podium.\n");
        break;
    case SingleInstance::Claim::First:
        break;
    }

    for (const QString &path : setUpDataFolder(line.dataFolder, line.language))
        std::fprintf(stderr, "podium: could not fill in %s\n", qPrintable(path));
    // A save killed half way may have left its temporary file beside the
    // settings or the class list.
    for (const QString &path : {settingsFilePath(), nameListFilePath()})
        platform::removeReplacementLeftovers(path);

    // The icon of the menu entry, for the windows that have a title bar.
    // Small sizes only: every window carries them to the X server.
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addFile(appPath(QStringLiteral("art/icon/podium_%1.png").arg(size)), QSize(size, size));
    QApplication::setWindowIcon(icon);

    // The toolbar is the main window; tool windows closing must not end the
    // program, only the exit confirmation or the toolbar itself do.
    QApplication::setQuitOnLastWindowClosed(false);
    // Every window is made in one language, before the first of them: the
    // command line's, the teacher's saved choice, or the system's. Qt's own
    // dialogs and message box buttons follow it.
    const UiLanguage language = languageForStart(line.language, settingsFilePath());
    if (!applyUiLanguage(language))
        std::fprintf(stderr, "podium: could not load the texts for %s\n", qPrintable(languageName(language)));

    // Asked to end from outside (a logout, `kill`): the same way out as the
    // exit window's button, so everything is taken down in order.
    platform::onTerminationRequest(&app, [] { requestTerminate(); });

    traceMark("before windows");
    auto windows = std::make_unique<WindowSet>();
    ToolbarWindow *toolbar = windows->toolbar();
    // Owned by the toolbar, whose clicks it carries out.
    new ToolbarCommands(*windows);
    traceMark("windows created");
    // A second start on this desktop asks for the toolbar. While a tool
    // that hides the toolbar is open, that tool stays in front; it shows
    // the toolbar again when it closes.
    QObject::connect(&instance, &SingleInstance::showRequested, toolbar, [toolbar] {
        if (toolbar->isVisible()) {
            toolbar->showOrRaise();
            toolbar->activateWindow();
        }
    });
    // The toolbar appears once the event loop runs, as the main window does.
    FirstExposure firstExposure;
    QTimer::singleShot(0, toolbar, [toolbar, &firstExposure] {
        toolbar->showOrRaise();
        if (traceEnabled() && toolbar->windowHandle())
            toolbar->windowHandle()->installEventFilter(&firstExposure);
        traceMark("toolbar shown");
    });
    // A request to end that came while the windows were being made (an
    // error box at start was open) ends the program before it shows.
    if (!terminationRequested())
        app.exec();
    windows.reset();
    return 0;
}

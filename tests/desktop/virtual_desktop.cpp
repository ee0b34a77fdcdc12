#include "virtual_desktop.h"

#include "desktop_session.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace desktop {

namespace {
QList<QProcess *> services;

// What a crash of the test program must end, as kill() takes it: a
// service's group (negative) or an X server's process. Left running, they
// would hold the test's output open and CTest would wait for its timeout
// instead of reporting the crash.
constexpr int kMaxServices = 16;
pid_t endOnCrash[kMaxServices];
volatile sig_atomic_t endOnCrashCount = 0;
struct sigaction crashActions[NSIG];

void endServicesAndCrash(int signal)
{
    for (int i = 0; i < endOnCrashCount; ++i)
        ::kill(endOnCrash[i], SIGKILL);
    // The handler that stood before (a sanitizer's report) then runs.
    ::sigaction(signal, &crashActions[signal], nullptr);
    ::raise(signal);
}

void endOnCrashOf(pid_t target)
{
    static const bool installed = [] {
        for (int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL}) {
            struct sigaction action = {};
            action.sa_handler = endServicesAndCrash;
            sigemptyset(&action.sa_mask);
            ::sigaction(signal, &action, &crashActions[signal]);
        }
        return true;
    }();
    (void)installed;
    if (target != 0 && endOnCrashCount < kMaxServices) {
        endOnCrash[endOnCrashCount] = target;
        endOnCrashCount = endOnCrashCount + 1;
    }
}

void stopServices()
{
    for (auto it = services.rbegin(); it != services.rend(); ++it) {
        // The whole group: a service may have handed over to another copy
        // of itself and ended (tint2 does when it sees a compositor come or
        // go); the copy would outlive the desktop and hold the test's output
        // open. The group keeps the id of the process that was started.
        if (const qint64 group = (*it)->property("podiumGroup").toLongLong(); group > 0)
            ::kill(-pid_t(group), SIGKILL);
        (*it)->kill();
        (*it)->waitForFinished(2000);
        delete *it;
    }
    services.clear();
    endOnCrashCount = 0;
}

QProcess *startService(const QString &program, const QStringList &args,
                       const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    auto *p = new QProcess;
    p->setProcessEnvironment(environment);
    // A process group of its own, which stopServices() ends as a whole.
    p->setChildProcessModifier([] { ::setsid(); });
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setStandardOutputFile(QProcess::nullDevice());
    // What a service says lands in the test's log among Podium's own words;
    // each line carries the service's name, so that the compositor's
    // complaints about its own requests are not taken for Podium's. The
    // service keeps the process id (exec), for figures of its CPU time.
    const QString labelled = QStringLiteral("exec \"$0\" \"$@\" 2> >(exec sed -u 's/^/[%1] /' >&2)").arg(program);
    p->start(QStringLiteral("bash"), QStringList{QStringLiteral("-c"), labelled, program} + args);
    if (p->waitForStarted(5000)) {
        p->setProperty("podiumGroup", p->processId());
        endOnCrashOf(-pid_t(p->processId()));
    }
    services.append(p);
    return p;
}

// Starts an X server that picks a free display number itself and reports it
// when it is ready: tests run side by side, and two of them looking for a
// free number at the same moment would find the same one. -1 when it did not
// come up.
int startXServer(const QString &program, QStringList args)
{
    args << QStringLiteral("-displayfd") << QStringLiteral("1");
    auto *p = new QProcess;
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(program, args);
    if (p->waitForStarted(5000))
        endOnCrashOf(pid_t(p->processId()));
    services.append(p);
    QByteArray said;
    while (!said.contains('\n') && p->state() == QProcess::Running && p->waitForReadyRead(20000))
        said += p->readAllStandardOutput();
    bool ok = false;
    const int n = said.trimmed().toInt(&ok);
    return ok ? n : -1;
}
// Waits until a compositing manager owns the screen's _NET_WM_CM_S0, as
// xcompmgr does once it runs: Podium's see-through windows are drawn
// through it, and Podium asks that owner whether one runs.
bool compositorRuns()
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    bool owned = false;
    if (!xcb_connection_has_error(c)) {
        static const char name[] = "_NET_WM_CM_S0";
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        for (int i = 0; atom && i < 300 && !owned; ++i) {
            xcb_get_selection_owner_reply_t *owner =
                xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
            owned = owner && owner->owner != XCB_NONE;
            std::free(owner);
            if (!owned)
                QThread::msleep(50);
        }
        std::free(atom);
    }
    xcb_disconnect(c);
    return owned;
}
// A panel as classrooms have one, with the strut it reserves announced in
// the work area; false when none came up.
bool startPanel(QSize screen)
{
    static QTemporaryDir home;
    if (windowManager() == QLatin1String("xfwm4")) {
        // Its own default layout, in a home of its own: a panel along the
        // top and a dock at the bottom.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        startService(QStringLiteral("xfce4-panel"), {QStringLiteral("--disable-wm-check")}, environment);
    } else {
        // A 30 pixel bar along the bottom that keeps its strip free of
        // maximized windows, as a taskbar does.
        QFile config(home.filePath(QStringLiteral("tint2rc")));
        config.open(QIODevice::WriteOnly);
        config.write("panel_items = TC\npanel_size = 100% 30\npanel_position = bottom center horizontal\n"
                     "panel_layer = top\nstrut_policy = follow_size\npanel_background_id = 1\n"
                     "rounded = 0\nborder_width = 0\nbackground_color = #2a3340 100\n"
                     "border_color = #2a3340 100\ntime1_format = %H:%M\n");
        config.close();
        startService(QStringLiteral("tint2"), {QStringLiteral("-c"), config.fileName()});
    }
    const QRect whole(QPoint(0, 0), screen);
    for (int i = 0; i < 300; ++i) {
        const QRect area = workArea();
        if (area.isValid() && area != whole)
            return true;
        QThread::msleep(50);
    }
    return false;
}

} // namespace

bool startVirtualDesktop(QSize screen)
{
    int n = -1;
    if (twoScreens()) {
        // Xvfb shows Qt one screen however it is set up; Xorg's dummy
        // driver with RandR monitors shows it two, as a laptop with a
        // projector: "A" 1920 x 1080 at 0,0 and "B" 1280 x 720 beside it.
        static QTemporaryDir xorgDir;
        QFile conf(xorgDir.filePath(QStringLiteral("dummy.conf")));
        conf.open(QIODevice::WriteOnly);
        conf.write("Section \"Device\"\n  Identifier \"dummy\"\n  Driver \"dummy\"\n  VideoRam 256000\nEndSection\n"
                   "Section \"Monitor\"\n  Identifier \"monitor\"\n  HorizSync 5.0 - 1000.0\n"
                   "  VertRefresh 5.0 - 200.0\nEndSection\n"
                   "Section \"Screen\"\n  Identifier \"screen\"\n  Device \"dummy\"\n  Monitor \"monitor\"\n"
                   "  DefaultDepth 24\n  SubSection \"Display\"\n    Depth 24\n    Virtual 3200 1080\n"
                   "  EndSubSection\nEndSection\n");
        conf.close();
        n = startXServer(QStringLiteral("Xorg"),
                         {QStringLiteral("-config"), conf.fileName(), QStringLiteral("-noreset"),
                          QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-logfile"),
                          xorgDir.filePath(QStringLiteral("xorg.log"))});
    } else {
        n = startXServer(QStringLiteral("Xvfb"),
                         {QStringLiteral("-screen"), QStringLiteral("0"),
                          QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                          QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    }
    if (n < 0)
        return false;
    const QString disp = QStringLiteral(":%1").arg(n);
    qputenv("DISPLAY", disp.toLatin1());
    if (twoScreens()) {
        // One output mode across both screens, so that the mouse can reach
        // the second one too; the two monitors split it.
        const QString xrandr = QStringLiteral("xrandr");
        run(xrandr, {QStringLiteral("--newmode"), QStringLiteral("3200x1080"), QStringLiteral("290.69"),
                     QStringLiteral("3200"), QStringLiteral("3448"), QStringLiteral("3800"), QStringLiteral("4400"),
                     QStringLiteral("1080"), QStringLiteral("1081"), QStringLiteral("1084"), QStringLiteral("1101"),
                     QStringLiteral("-HSync"), QStringLiteral("+Vsync")});
        run(xrandr, {QStringLiteral("--addmode"), QStringLiteral("DUMMY0"), QStringLiteral("3200x1080")});
        run(xrandr, {QStringLiteral("--output"), QStringLiteral("DUMMY0"), QStringLiteral("--mode"),
                     QStringLiteral("3200x1080")});
        run(xrandr, {QStringLiteral("--setmonitor"), QStringLiteral("A"), QStringLiteral("1920/508x1080/286+0+0"),
                     QStringLiteral("DUMMY0")});
        run(xrandr, {QStringLiteral("--setmonitor"), QStringLiteral("B"), QStringLiteral("1280/339x720/190+1920+0"),
                     QStringLiteral("none")});
    }
    // Most tests run under openbox; a test registered for another window
    // manager gets that one.
    if (windowManager() == QLatin1String("xfwm4")) {
        // xfwm4 reads its settings over a session bus and will not run
        // without one; a private bus goes away with the desktop. Its socket
        // lies in a folder of its own that only we may enter: a fixed name
        // in /tmp could be taken, or listened on, by someone else.
        static QTemporaryDir busFolder;
        const QString bus = QStringLiteral("unix:path=%1/bus").arg(busFolder.path());
        startService(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--address=") + bus});
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.toUtf8());
        qputenv("NO_AT_BRIDGE", "1");
        startService(QStringLiteral("xfwm4"),
                     {QStringLiteral("--compositor=off"), QStringLiteral("--sm-client-disable")});
    } else {
        startService(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    }
    // Windows mapped before the window manager runs get adopted late and
    // jump; wait until it has announced itself.
    bool managed = false;
    for (int i = 0; i < 300 && !managed; ++i) {
        managed = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                      .contains(QLatin1String("window id"));
        if (!managed)
            QThread::msleep(50);
    }
    bool composited = true;
    if (!qEnvironmentVariableIsSet("PODIUM_NO_COMPOSITOR")) {
        startService(QStringLiteral("xcompmgr"), {});
        composited = compositorRuns();
    }
    // After the compositor: tint2 starts itself anew when one turns up, and
    // the new one would outlive the desktop.
    const bool panel = !withPanel() || startPanel(twoScreens() ? QSize(3200, 1080) : screen);
    return managed && composited && panel;
}

void stopVirtualDesktop()
{
    stopServices();
}

QList<qint64> desktopProcessIds()
{
    QList<qint64> ids;
    for (const QProcess *service : services)
        ids.append(service->processId());
    return ids;
}

int runOnDesktop(const ApplicationMaker &makeApplication, const std::function<int()> &body, QSize screen)
{
    if (!startVirtualDesktop(screen)) {
        std::fprintf(stderr, "could not start the virtual desktop\n");
        stopVirtualDesktop();
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        const std::unique_ptr<QGuiApplication> application = makeApplication();
        result = body();
    }
    stopVirtualDesktop();
    return result;
}

int runPodiumOnDesktop(const char *builtProgramFolder, const ApplicationMaker &makeApplication,
                       const std::function<int(PodiumRun &)> &body, const std::function<void(PodiumRun &)> &prepare,
                       QSize screen)
{
    if (qEnvironmentVariableIsEmpty("PODIUM_BIN_DIR"))
        qputenv("PODIUM_BIN_DIR", builtProgramFolder);
    return runOnDesktop(
        makeApplication,
        [&] {
            PodiumRun podium;
            if (prepare)
                prepare(podium);
            int result = 1;
            if (podium.start())
                result = body(podium);
            else
                std::fprintf(stderr, "Podium did not start\n");
            podium.stop();
            return result;
        },
        screen);
}

qint64 processCpuNs(qint64 pid)
{
    qint64 total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(tid) + QStringLiteral("/schedstat"));
        if (f.open(QIODevice::ReadOnly))
            total += f.readAll().split(' ').value(0).toLongLong();
    }
    return total;
}

std::unique_ptr<QProcess> startMovingMouse(double seconds)
{
    QStringList args;
    const int moves = int(seconds * 100) + 50;
    for (int i = 0; i < moves; ++i) {
        const int x = 400 + (i * 7) % 900;
        const int y = 200 + (i * 3) % 500;
        args << QStringLiteral("mousemove") << QString::number(x) << QString::number(y) << QStringLiteral("sleep")
             << QStringLiteral("0.01");
    }
    auto p = std::make_unique<QProcess>();
    p->start(QStringLiteral("xdotool"), args);
    p->waitForStarted();
    return p;
}

} // namespace desktop

// Ink latency and the pen's CPU per mouse move, on the real program.
//
// Latency: from a mouse move's arrival in Podium to the frame that holds its
// ink handed to the display server, over --moves moves (1000 by default) of
// one drag each for the doodle pen, the line, the rectangle and the ellipse.
// Podium runs with PODIUM_TRACE set and marks each move of a stroke as its
// handler starts ("ink: move <server time>") and each frame of a stroke as
// it is flushed ("ink: frame flushed"); a move's latency is the time to the
// first frame after it. The server's own time of the move (milliseconds)
// gives a second figure that includes the way from the server into Podium's
// event loop. Each figure is split into the wait for the next frame (a
// stroke is painted at most once per frame of the display) and the frame's
// own painting and flush.
//
// CPU: Podium without the trace draws the same moves with the doodle pen;
// its CPU time over the drag, per move. Gromit-MPX, another program that
// draws over the screen, draws the same moves in the same run when it is
// installed (Debian: gromit-mpx); otherwise it is skipped with a message.
//
// Burst: the press and --burst moves (200 by default) of a doodle stroke
// arrive together, as after a quick check mark or while the machine is busy:
// Podium is held still (SIGSTOP) while the mouse makes them. Its CPU from
// the moment it goes on to the frame with all of them, per move, and that
// time itself.
//
// Touch and two fingers: the whiteboard's canvas made in this process on the
// same desktop, fed a touch screen's events (one or two fingers, one report
// every 10 ms) through the toolkit, as its touch screen driver would. This
// process's CPU per report (the canvas's work; feeding the reports is a
// small part of it), and each report's latency to the canvas's next
// painting.
//
// The mouse moves every 10 ms (a 100 Hz mouse), along a zigzag over the
// middle of the screen. Each screen size runs on its own virtual desktop
// (Xvfb, openbox, xcompmgr): 1920 x 1080 and 3840 x 2160 by default, or
// --screen=WxH for one. --keep-trace=FOLDER writes each drag's trace there
// (<tool>-<W>x<H>.trace), to see what a late frame waited for.
#include "desktop_benchmark.h"
#include "desktop_session.h"
#include "palette_map.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"
#include "virtual_desktop.h"

#include "annotation/drawing_canvas.h"
#include "annotation/whiteboard_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointingDevice>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>

using namespace desktop;

namespace {

// Starts Podium and lets it settle; what it printed meanwhile is dropped.
bool startSettled(PodiumRun &podium)
{
    if (!podium.start()) {
        std::fprintf(stderr, "Podium did not start\n");
        return false;
    }
    pause(1000);
    podium.output();
    return true;
}

int moveCount = 1000;
int burstCount = 200;
QString traceFolder;

// The drag's trace as it came, for a closer look.
void keepTrace(const char *tool, QSize screen, const QString &output)
{
    if (traceFolder.isEmpty())
        return;
    QDir().mkpath(traceFolder);
    QFile file(
        QDir(traceFolder)
            .filePath(
                QStringLiteral("%1-%2x%3.trace").arg(QLatin1String(tool)).arg(screen.width()).arg(screen.height())));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(output.toUtf8());
}

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = std::min<qsizetype>(values.size() - 1, qsizetype(p / 100.0 * double(values.size())));
    return values[at];
}

// Where the toolbar's top-left corner stands now (it sits near the lower
// right corner of any screen).
QPoint toolbarShift()
{
    const QList<QRect> toolbar = visibleWindows(windowRole::kToolbar);
    return toolbar.isEmpty() ? QPoint() : toolbar.first().topLeft() - toolbar::kStart;
}

// The moves of one drag: a zigzag of 40-pixel steps across the middle.
QStringList dragMoves(QPoint from)
{
    QStringList args;
    for (int i = 1; i <= moveCount; ++i) {
        const int x = from.x() + (i * 37) % 1000;
        const int y = from.y() + (i % 2 ? 0 : 300) + (i * 13) % 200;
        args << QStringLiteral("mousemove") << QString::number(x) << QString::number(y) << QStringLiteral("sleep")
             << QStringLiteral("0.01");
    }
    return args;
}

// xdotool through the whole drag (the session's helper gives up after 10 s).
// The event loop runs meanwhile, so that Podium's trace is read as it comes:
// a pipe left full (64 KB, some 450 moves of marks) stops Podium at its next
// mark until the drag ends, and the moves queued meanwhile then come in one
// burst.
void moveAlong(const QStringList &moves)
{
    QProcess xdotool;
    QEventLoop loop;
    QObject::connect(&xdotool, &QProcess::finished, &loop, &QEventLoop::quit);
    xdotool.start(QStringLiteral("xdotool"), moves);
    if (xdotool.waitForStarted())
        loop.exec();
}

QByteArray loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    f.open(QIODevice::ReadOnly);
    return f.readAll().split(' ').mid(0, 3).join(' ');
}

void drawDrag(QPoint from)
{
    mouseMove(from);
    mouseDown();
    pause(300);
    moveAlong(dragMoves(from));
    pause(100);
    mouseUp();
    pause(300);
}

struct Latency {
    QList<double> fromHandler; // ms
    QList<double> fromServer;  // ms
    QList<double> waited;      // for the frame's start, ms
    QList<double> painting;    // the frame's painting and flush, ms
    double firstMove = -1;     // the stroke's first move -> its frame flushed, ms
    int moves = 0;
    int frames = 0;
    int oldServerTimes = 0;
};

// Pairs each traced move with the first frame flushed after it.
Latency latencyOf(const QString &output)
{
    enum Kind { Move, Painting, Flushed };
    struct Mark {
        qint64 us;
        Kind kind;
        qint64 serverMs;
    };
    QList<Mark> marks;
    for (const QString &line : output.split(u'\n')) {
        if (!line.startsWith(QLatin1String("podium-trace ")))
            continue;
        const QStringList parts = line.split(u' ');
        if (parts.size() >= 5 && parts[2] == QLatin1String("ink:") && parts[3] == QLatin1String("move"))
            marks.append({parts[1].toLongLong(), Move, parts[4].toLongLong()});
        else if (line.endsWith(QLatin1String("ink: frame painting")))
            marks.append({parts[1].toLongLong(), Painting, 0});
        else if (line.endsWith(QLatin1String("ink: frame flushed")))
            marks.append({parts[1].toLongLong(), Flushed, 0});
    }
    Latency result;
    for (qsizetype i = 0; i < marks.size(); ++i) {
        if (marks[i].kind == Flushed) {
            ++result.frames;
            if (i > 0 && marks[i - 1].kind == Painting)
                result.painting.append(double(marks[i].us - marks[i - 1].us) / 1000.0);
            continue;
        }
        if (marks[i].kind != Move)
            continue;
        ++result.moves;
        qint64 painting = -1;
        for (qsizetype j = i + 1; j < marks.size(); ++j) {
            if (marks[j].kind == Painting && painting < 0)
                painting = marks[j].us;
            if (marks[j].kind != Flushed)
                continue;
            result.fromHandler.append(double(marks[j].us - marks[i].us) / 1000.0);
            if (result.firstMove < 0)
                result.firstMove = result.fromHandler.last();
            // Some moves reach the handler with a server time seconds old
            // (the toolkit's own moves repeat the time of an earlier event);
            // those are counted, not timed.
            const double fromServer = double(marks[j].us) / 1000.0 - double(marks[i].serverMs);
            if (fromServer < 1000)
                result.fromServer.append(fromServer);
            else
                ++result.oldServerTimes;
            if (painting >= 0)
                result.waited.append(double(painting - marks[i].us) / 1000.0);
            break;
        }
    }
    return result;
}

void printLatency(const char *tool, const Latency &l)
{
    const auto line = [](const char *what, const QList<double> &v) {
        std::printf("      %-44s p50 %6.2f  p95 %6.2f  p99 %6.2f ms\n", what, percentile(v, 50), percentile(v, 95),
                    percentile(v, 99));
    };
    std::printf("  %s: %d moves, %d frames\n", tool, l.moves, l.frames);
    line("move handled -> its frame flushed", l.fromHandler);
    std::printf("      %-44s %6.2f ms\n", "the stroke's first move -> its frame flushed", l.firstMove);
    line("move's server time -> its frame flushed", l.fromServer);
    if (l.oldServerTimes > 0)
        std::printf("      (%d moves carried a server time over a second old and are left out of that line)\n",
                    l.oldServerTimes);
    line("  of which waiting for the next frame", l.waited);
    line("  a frame's painting and flush", l.painting);
}

bool waitOverlay()
{
    return waitUntil([] { return isVisible(windowRole::kAnnotationOverlay); }) && (pause(500), true);
}

void closeOverlay()
{
    key(QStringLiteral("Escape"));
    waitUntil([] { return !isVisible(windowRole::kAnnotationOverlay); });
    pause(500);
}

struct Cpu {
    double ownUs = -1;     // the drawing program's, per move
    double desktopUs = -1; // the X server's, window manager's and compositor's
};

Cpu perMove(const bench::CpuSpent &spent)
{
    return {double(spent.ownNs) / 1000.0 / moveCount, double(spent.desktopNs) / 1000.0 / moveCount};
}

// Podium's CPU per move of a doodle drag, without the trace.
Cpu podiumCpuPerMove(QPoint from)
{
    qunsetenv("PODIUM_TRACE");
    PodiumRun podium;
    if (!podium.start())
        return {};
    pause(1000);
    click(toolbar::kPointer + toolbarShift());
    if (!waitOverlay())
        return {};
    mouseMove(from);
    mouseDown();
    pause(300);
    const QStringList moves = dragMoves(from);
    const bench::CpuClock clock(podium.processId());
    moveAlong(moves);
    const bench::CpuSpent spent = clock.spent();
    mouseUp();
    closeOverlay();
    podium.stop();
    return perMove(spent);
}

// Gromit-MPX's CPU per move of the same drag; none when it is not installed.
Cpu peerCpuPerMove(QPoint from)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gromit-mpx"));
    if (program.isEmpty())
        return {};
    QTemporaryDir config;
    QDir(config.path()).mkpath(QStringLiteral("gromit-mpx"));
    QFile ini(config.filePath(QStringLiteral("gromit-mpx.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write("[General]\nShowIntroOnStartup=false\n");
    ini.close();
    QProcess peer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    peer.setProcessEnvironment(env);
    peer.setStandardOutputFile(QProcess::nullDevice());
    peer.setStandardErrorFile(QProcess::nullDevice());
    peer.start(program, {QStringLiteral("-a")}); // drawing from the start
    if (!peer.waitForStarted())
        return {};
    pause(3000);
    mouseMove(from);
    mouseDown();
    pause(300);
    const QStringList moves = dragMoves(from);
    const bench::CpuClock clock(peer.processId());
    moveAlong(moves);
    const bench::CpuSpent spent = clock.spent();
    mouseUp();
    peer.terminate();
    if (!peer.waitForFinished(5000))
        peer.kill();
    peer.waitForFinished(2000);
    return perMove(spent);
}

// The burst: the press and the moves reach a held Podium together. Its CPU
// from going on to the frame after the last move, per move, and that time.
void burstCase(PodiumRun &podium, QPoint from)
{
    mouseMove(from);
    pause(300);
    podium.output();
    QStringList burst{QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int i = 1; i <= burstCount; ++i)
        burst << QStringLiteral("mousemove") << QString::number(from.x() + (i * 37) % 1000)
              << QString::number(from.y() + (i % 2 ? 0 : 300));
    const auto pid = static_cast<pid_t>(podium.processId());
    ::kill(pid, SIGSTOP);
    run(QStringLiteral("xdotool"), burst);
    const bench::CpuClock clock(podium.processId());
    const qint64 resumedUs = QDeadlineTimer::current().deadlineNSecs() / 1000;
    ::kill(pid, SIGCONT);
    // Done when a frame follows the last move Podium handled and nothing
    // more comes for a while.
    QString output;
    qint64 lastFlushUs = -1;
    qsizetype handled = 0;
    waitUntil(
        [&] {
            output += podium.output();
            qint64 lastMoveUs = -1;
            handled = 0;
            lastFlushUs = -1;
            for (const QString &line : output.split(u'\n')) {
                const QStringList parts = line.split(u' ');
                if (parts.size() < 4 || parts[0] != QLatin1String("podium-trace"))
                    continue;
                if (parts[3] == QLatin1String("move")) {
                    lastMoveUs = parts[1].toLongLong();
                    ++handled;
                } else if (line.endsWith(QLatin1String("ink: frame flushed")) && lastMoveUs >= 0) {
                    lastFlushUs = parts[1].toLongLong();
                }
            }
            return lastFlushUs > lastMoveUs && lastMoveUs >= 0 &&
                   QDeadlineTimer::current().deadlineNSecs() / 1000 - lastFlushUs > 300000;
        },
        20000);
    const bench::CpuSpent spent = clock.spent();
    mouseUp();
    pause(300);
    keepTrace("burst", screenSize(), output);
    std::printf("  burst: %d moves queued with the press, %lld reached the handler as moves of their own\n", burstCount,
                static_cast<long long>(handled));
    std::printf("      %-44s %6.2f ms\n", "going on -> the frame with every move", double(lastFlushUs - resumedUs) / 1000.0);
    std::printf("      %-44s %6.1f us (desktop %.1f us)\n", "CPU per move", double(spent.ownNs) / 1000.0 / burstCount,
                double(spent.desktopNs) / 1000.0 / burstCount);
}

// A touch screen the toolkit knows, for the in-process cases.
QPointingDevice *touchScreen()
{
    static QPointingDevice *device = [] {
        auto *d = new QPointingDevice(QStringLiteral("bench touch screen"), 4801, QInputDevice::DeviceType::TouchScreen,
                                      QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 10, 0);
        QWindowSystemInterface::registerInputDevice(d);
        return d;
    }();
    return device;
}

qint64 processCpuNsNow()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// One or two fingers drawing on the whiteboard's canvas in this process:
// a report every 10 ms, each finger on a zigzag of its own.
void touchCase(int fingers, QPoint from)
{
    WhiteboardWindow board;
    board.initialize();
    board.showOrRaise();
    if (!waitUntil([&] { return board.windowHandle() && board.windowHandle()->isExposed(); })) {
        std::fprintf(stderr, "the whiteboard did not show\n");
        return;
    }
    pause(500);
    DrawingCanvas *canvas = board.canvas;
    QElapsedTimer clock;
    clock.start();
    QList<qint64> paints; // ns on `clock`
    struct PaintWatch : QObject {
        QElapsedTimer *clock;
        QList<qint64> *paints;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                paints->append(clock->nsecsElapsed());
            return false;
        }
    } watch;
    watch.clock = &clock;
    watch.paints = &paints;
    canvas->installEventFilter(&watch);

    QWindow *window = board.windowHandle();
    const auto report = [&](int i, QEventPoint::State state) {
        QList<QWindowSystemInterface::TouchPoint> points;
        for (int f = 0; f < fingers; ++f) {
            QWindowSystemInterface::TouchPoint p;
            p.id = f;
            p.state = state;
            p.pressure = state == QEventPoint::State::Released ? 0 : 1;
            const QPointF global = canvas->mapToGlobal(
                QPointF(from.x() + (i * 37) % 1000, from.y() + f * 400 + (i % 2 ? 0 : 200) + (i * 13) % 100));
            p.area = QRectF(global - QPointF(1, 1), QSizeF(2, 2));
            points.append(p);
        }
        QWindowSystemInterface::handleTouchEvent(window, touchScreen(), points);
    };
    QList<qint64> sent;
    report(0, QEventPoint::State::Pressed);
    pause(100);
    const qint64 cpuStart = processCpuNsNow();
    int i = 1;
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        sent.append(clock.nsecsElapsed());
        report(i, QEventPoint::State::Updated);
        if (++i > moveCount)
            loop.quit();
    });
    tick.start();
    loop.exec();
    tick.stop();
    pause(100);
    const qint64 cpuNs = processCpuNsNow() - cpuStart;
    report(i, QEventPoint::State::Released);
    pause(300);
    QList<double> latency;
    for (const qint64 at : std::as_const(sent)) {
        const auto paint = std::lower_bound(paints.cbegin(), paints.cend(), at);
        if (paint != paints.cend())
            latency.append(double(*paint - at) / 1e6);
    }
    std::printf("  %s: %d reports, %lld paintings\n", fingers == 1 ? "touch" : "two fingers", moveCount,
                static_cast<long long>(paints.size()));
    std::printf("      %-44s p50 %6.2f  p95 %6.2f  p99 %6.2f ms\n", "report delivered -> the canvas painted",
                percentile(latency, 50), percentile(latency, 95), percentile(latency, 99));
    std::printf("      %-44s %6.1f us\n", "CPU per report (this process)", double(cpuNs) / 1000.0 / moveCount);
}

int runOneScreen(int argc, char **argv, QSize size)
{
    if (!startVirtualDesktop(size)) {
        std::fprintf(stderr, "could not start the virtual desktop at %dx%d\n", size.width(), size.height());
        stopVirtualDesktop();
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("PODIUM_TRACE", "1");
    int result = 0;
    {
        // Widgets: the touch cases make the whiteboard in this process.
        QApplication app(argc, argv);
        const QPoint from(size.width() / 2 - 500, size.height() / 2 - 250);
        std::printf("Screen %dx%d, %d moves per drag, one every 10 ms; load average %s\n", size.width(), size.height(),
                    moveCount, loadAverage().constData());
        std::fflush(stdout);
        {
            PodiumRun podium;
            if (!startSettled(podium)) {
                stopVirtualDesktop();
                return 1;
            }
            const QPoint shift = toolbarShift();

            // The doodle pen, from the toolbar's pointer button.
            click(toolbar::kPointer + shift);
            if (waitOverlay()) {
                podium.output();
                drawDrag(from);
                const QString output = podium.output();
                keepTrace("pen", size, output);
                printLatency("pen", latencyOf(output));
                burstCase(podium, from);
                closeOverlay();
            } else {
                std::fprintf(stderr, "the doodle overlay did not open\n");
                result = 1;
            }

            podium.stop();
        }
        {
            // The palette's shapes, each opening the overlay in palette mode,
            // from a Podium of their own.
            PodiumRun podium;
            if (!startSettled(podium)) {
                stopVirtualDesktop();
                return 1;
            }
            const QPoint shift = toolbarShift();
            click(toolbar::kDrawing + shift);
            if (!waitUntil([] { return !paletteWindow().isNull(); })) {
                std::fprintf(stderr, "the palette did not open (screen: %s)\n",
                             qPrintable(saveScreenshot(QStringLiteral("ink-latency-no-palette"))));
                result = 1;
            } else {
                pause(300);
                const struct {
                    const char *name;
                    QPoint button;
                } shapes[] = {{"line", palette::kLineTool},
                              {"rectangle", palette::kRectangleTool},
                              {"ellipse", palette::kEllipseTool}};
                for (const auto &shape : shapes) {
                    click(paletteWindow().topLeft() + shape.button);
                    if (!waitOverlay()) {
                        std::fprintf(stderr, "%s: the overlay did not open\n", shape.name);
                        result = 1;
                        continue;
                    }
                    podium.output();
                    drawDrag(from);
                    const QString output = podium.output();
                    keepTrace(shape.name, size, output);
                    printLatency(shape.name, latencyOf(output));
                    closeOverlay();
                }
            }
            podium.stop();
        }

        const Cpu podiumCpu = podiumCpuPerMove(from);
        std::printf("  pen CPU per move: Podium %.0f us (desktop %.0f us)", podiumCpu.ownUs, podiumCpu.desktopUs);
        const Cpu peerCpu = peerCpuPerMove(from);
        if (peerCpu.ownUs < 0)
            std::printf("; Gromit-MPX not installed, peer skipped (apt-get install gromit-mpx)");
        else
            std::printf(", Gromit-MPX %.0f us (desktop %.0f us); Podium / Gromit-MPX %.2f", peerCpu.ownUs,
                        peerCpu.desktopUs, podiumCpu.ownUs / peerCpu.ownUs);
        std::printf("; load average now %s\n", loadAverage().constData());

        qunsetenv("PODIUM_TRACE");
        touchCase(1, from);
        touchCase(2, from);
    }
    stopVirtualDesktop();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QList<QSize> sizes;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--moves="))
            moveCount = qMax(10, a.mid(8).toInt());
        else if (a.startsWith("--burst="))
            burstCount = qMax(10, a.mid(8).toInt());
        else if (a.startsWith("--keep-trace="))
            traceFolder = QString::fromLocal8Bit(a.mid(13));
        else if (a.startsWith("--screen=")) {
            const QList<QByteArray> wh = a.mid(9).split('x');
            sizes.append(QSize(wh.value(0).toInt(), wh.value(1).toInt()));
        }
    }
    if (qEnvironmentVariableIsEmpty("PODIUM_BIN_DIR"))
        qputenv("PODIUM_BIN_DIR", PODIUM_BIN_DIR_DEFAULT);
    if (sizes.size() == 1)
        return runOneScreen(argc, argv, sizes.first());
    // Each screen size on a desktop of its own, in a process of its own (a
    // Qt application keeps its display for life).
    int result = 0;
    for (const QSize size : {QSize(1920, 1080), QSize(3840, 2160)}) {
        QProcess one;
        one.setProcessChannelMode(QProcess::ForwardedChannels);
        QStringList args{QStringLiteral("--moves=%1").arg(moveCount), QStringLiteral("--burst=%1").arg(burstCount),
                         QStringLiteral("--screen=%1x%2").arg(size.width()).arg(size.height())};
        if (!traceFolder.isEmpty())
            args << QStringLiteral("--keep-trace=") + traceFolder;
        one.start(QString::fromLocal8Bit(argv[0]), args);
        one.waitForFinished(-1);
        result |= one.exitCode();
    }
    return result;
}

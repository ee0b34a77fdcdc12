// CPU cost of the pointer following the mouse, measured on the real program.
//
// The benchmark starts its own virtual desktop (Xvfb 1920 x 1080, openbox,
// xcompmgr), runs Podium with the cursor-replacement pointer, brings the
// arrow up with the toolbar's pointer button and then reads how much CPU
// time Podium's process (all its threads) spends while
//   - the pointer is down (the baseline of an idle Podium),
//   - the pointer is up and the mouse stands still,
//   - the pointer is up and the mouse moves to a new place every 10 ms.
// Each case runs for --window seconds (10 by default) and is scaled to one
// minute; the per-step figure divides by the number of 10 ms follow steps
// in the window. The mouse is driven by a separate xdotool process, whose
// own CPU time is not counted.
#include "desktop_session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace desktop;

namespace {

const QPoint kToolbarStart(1770, 800);
double windowSeconds = 10.0;
qint64 podiumPid = 0;

QList<QProcess *> services;

QProcess *startService(const QString &program, const QStringList &args)
{
    auto *p = new QProcess;
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    p->start(program, args);
    p->waitForStarted(5000);
    services.append(p);
    return p;
}

void stopServices()
{
    for (auto it = services.rbegin(); it != services.rend(); ++it) {
        (*it)->kill();
        (*it)->waitForFinished(2000);
        delete *it;
    }
    services.clear();
}

bool startDesktop()
{
    int n = 400 + getpid() % 300;
    while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) ||
           QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
        ++n;
    startService(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                                          QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                                          QStringLiteral("tcp"), QStringLiteral("-noreset")});
    for (int i = 0; i < 100 && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)); ++i)
        QThread::msleep(50);
    qputenv("DISPLAY", QStringLiteral(":%1").arg(n).toLatin1());
    startService(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    QThread::msleep(500);
    startService(QStringLiteral("xcompmgr"), {});
    QThread::msleep(300);
    return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n));
}

// CPU time of every thread of the process so far, in nanoseconds.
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

QRect pointerGeometry()
{
    const QList<QRect> windows = visibleWindows(QStringLiteral("JB_Frm"));
    return windows.isEmpty() ? QRect() : windows.first();
}

void pressPointerButton()
{
    if (visibleWindows(QStringLiteral("Main_Frm")).value(0).width() != 120) {
        click(kToolbarStart + QPoint(60, 20));
        waitUntil([] { return visibleWindows(QStringLiteral("Main_Frm")).value(0).width() == 120; });
    }
    click(kToolbarStart + QPoint(71, 67));
}

// A mouse that moves to a new place every 10 ms for the whole window, on a
// loop over the middle of the screen.
std::unique_ptr<QProcess> startMovingMouse()
{
    QStringList args;
    const int moves = int(windowSeconds * 100) + 50;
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

void measure(benchmark::State &state, bool pointerUp, bool mouseMoving)
{
    const bool up = isVisible(QStringLiteral("JB_Frm"));
    if (up != pointerUp) {
        mouseMove(QPoint(700, 400));
        pressPointerButton();
        waitUntil([&] { return isVisible(QStringLiteral("JB_Frm")) == pointerUp; });
    }
    mouseMove(QPoint(700, 400));
    pause(500);
    for (auto _ : state) {
        std::unique_ptr<QProcess> mover = mouseMoving ? startMovingMouse() : nullptr;
        QElapsedTimer wall;
        wall.start();
        const qint64 before = processCpuNs(podiumPid);
        // Sleep rather than spin, so this process does not compete with
        // Podium for the CPU.
        QThread::usleep(static_cast<unsigned long>(windowSeconds * 1e6));
        const qint64 cpu = processCpuNs(podiumPid) - before;
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        if (mover) {
            mover->kill();
            mover->waitForFinished(2000);
        }
        const double cpuMsPerMinute = double(cpu) / 1e6 * 60.0 / seconds;
        state.counters["cpu_ms_per_minute"] = cpuMsPerMinute;
        state.counters["cpu_percent"] = cpuMsPerMinute / 600.0;
        // One follow step every 10 ms.
        state.counters["cpu_us_per_step"] = double(cpu) / 1e3 / (seconds * 100.0);
    }
    if (pointerUp && mouseMoving && pointerGeometry().isNull())
        state.SkipWithError("the pointer was not up");
}

void BM_PointerDown_Idle(benchmark::State &state)
{
    measure(state, false, false);
}
void BM_PointerUp_MouseStill(benchmark::State &state)
{
    measure(state, true, false);
}
void BM_PointerUp_MouseMoving(benchmark::State &state)
{
    measure(state, true, true);
}

} // namespace

BENCHMARK(BM_PointerDown_Idle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PointerUp_MouseStill)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PointerUp_MouseMoving)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--window="))
            windowSeconds = a.mid(9).toDouble();
    }
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("PODIUM_BIN_DIR"))
        qputenv("PODIUM_BIN_DIR", PODIUM_BIN_DIR_DEFAULT);
    if (!startDesktop()) {
        std::fprintf(stderr, "could not start Xvfb\n");
        stopServices();
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QGuiApplication app(argc, argv);
        PodiumRun podium;
        podium.writeDataFile(QStringLiteral("jbset.ini"), QByteArray("[leixing]\r\nlx=gb\r\n"));
        if (!podium.start()) {
            std::fprintf(stderr, "Podium did not start\n");
            result = 1;
        } else {
            const QString id = run(QStringLiteral("xdotool"),
                                   {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^Main_Frm$")})
                                   .split(u'\n', Qt::SkipEmptyParts)
                                   .value(0);
            podiumPid = run(QStringLiteral("xdotool"), {QStringLiteral("getwindowpid"), id}).trimmed().toLongLong();
            benchmark::RunSpecifiedBenchmarks();
        }
        podium.stop();
    }
    benchmark::Shutdown();
    stopServices();
    return result;
}

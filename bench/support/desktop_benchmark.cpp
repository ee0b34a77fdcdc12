/*
 * Runs the registered benchmarks against a live Podium on a virtual desktop and takes CPU time as
 * the difference between two readings. runDesktopBenchmark keeps the measuring window and the
 * process id in two file-wide variables, which benchmark bodies read back through windowSeconds
 * and podiumPid. The id is 0 except while the benchmarks run.
 */
#include "desktop_benchmark.h"

#include "desktop_session.h"
#include "virtual_desktop.h"

#include <QApplication>
#include <QByteArray>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

namespace bench {

namespace {
double measuringWindow = 10.0;
qint64 runningPodium = 0;

qint64 desktopCpuNs(const QList<qint64> &pids)
{
    qint64 total = 0;
    for (const qint64 pid : pids)
        total += desktop::processCpuNs(pid);
    return total;
}
} // namespace

CpuClock::CpuClock(qint64 pid) : pid_(pid), desktopPids_(desktop::desktopProcessIds())
{
    // The wall clock starts before the first CPU reading and spent() reads it last, so the CPU
    // shares err low rather than high.
    wall_.start();
    ownStart_ = desktop::processCpuNs(pid_);
    desktopStart_ = desktopCpuNs(desktopPids_);
}

CpuSpent CpuClock::spent() const
{
    CpuSpent spent;
    spent.ownNs = desktop::processCpuNs(pid_) - ownStart_;
    // Sums the same process list as the constructor did, so the two totals can be subtracted.
    spent.desktopNs = desktopCpuNs(desktopPids_) - desktopStart_;
    spent.seconds = double(wall_.nsecsElapsed()) / 1e9;
    return spent;
}

CpuSpent cpuWhileAsleep(qint64 pid, double seconds)
{
    const CpuClock clock(pid);
    QThread::usleep(static_cast<unsigned long>(seconds * 1e6));
    return clock.spent();
}

double windowSeconds()
{
    return measuringWindow;
}

qint64 podiumPid()
{
    return runningPodium;
}

int runDesktopBenchmark(int argc, char **argv, const DesktopBenchmark &options)
{
    measuringWindow = options.windowSeconds;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--window="))
            measuringWindow = a.mid(9).toDouble();
    }
    // Takes Google Benchmark's own flags out of argv before the application object is made from
    // it.
    benchmark::Initialize(&argc, argv);
    const desktop::ApplicationMaker makeApplication = [&]() -> std::unique_ptr<QGuiApplication> {
        if (options.widgets)
            return std::make_unique<QApplication>(argc, argv);
        return std::make_unique<QGuiApplication>(argc, argv);
    };
    const int result = desktop::runPodiumOnDesktop(
        PODIUM_BIN_DIR_DEFAULT, makeApplication,
        [&](desktop::PodiumRun &podium) {
            if (options.setUp && !options.setUp(podium))
                return 1;
            runningPodium = podium.processId();
            benchmark::RunSpecifiedBenchmarks();
            runningPodium = 0;
            return 0;
        },
        options.prepare);
    benchmark::Shutdown();
    return result;
}

} // namespace bench

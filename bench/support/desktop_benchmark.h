#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QtGlobal>

#include <functional>

namespace desktop {
class PodiumRun;
}

// The frame the benchmarks on the real program share: their main, and the
// CPU time they measure.
namespace bench {

// CPU time spent over a stretch of wall time.
struct CpuSpent {
    double seconds = 0;
    // The measured process, all its threads.
    qint64 ownNs = 0;
    // The desktop's own processes (the X server, the window manager, the
    // compositor), where the work a program asks of the X server shows.
    qint64 desktopNs = 0;

    // Shares of one core.
    double ownPercent() const { return double(ownNs) / 1e7 / seconds; }
    double allPercent() const { return double(ownNs + desktopNs) / 1e7 / seconds; }
    double ownMsPerMinute() const { return double(ownNs) / 1e6 * 60.0 / seconds; }
    // Per step of a loop that takes a step every 10 ms.
    double ownUsPerTenMsStep() const { return double(ownNs) / 1e3 / (seconds * 100.0); }
};

// Counts the CPU time of a process and of the desktop from its making on.
class CpuClock {
public:
    explicit CpuClock(qint64 pid);
    CpuSpent spent() const;

private:
    qint64 pid_;
    QList<qint64> desktopPids_;
    qint64 ownStart_ = 0;
    qint64 desktopStart_ = 0;
    QElapsedTimer wall_;
};

// What `pid` and the desktop spend over `seconds`, while this process
// sleeps rather than spins, so that it does not compete with them.
CpuSpent cpuWhileAsleep(qint64 pid, double seconds);

struct DesktopBenchmark {
    // How long each case measures unless --window=SECONDS says otherwise.
    double windowSeconds = 10.0;
    // A QApplication rather than a QGuiApplication, for benchmarks that make
    // widgets of their own.
    bool widgets = false;
    // Writes Podium's data files before it starts.
    std::function<void(desktop::PodiumRun &)> prepare;
    // Runs once Podium's toolbar stands, before the benchmarks; false (having
    // said why) ends the run with 1.
    std::function<bool(desktop::PodiumRun &)> setUp;
};

// The main of a benchmark on the real program: reads --window=SECONDS,
// hands the other arguments to Google Benchmark, starts the virtual desktop
// and Podium, runs the registered benchmarks and ends Podium through its own
// exit path.
int runDesktopBenchmark(int argc, char **argv, const DesktopBenchmark &options);

// While runDesktopBenchmark runs: the measuring window and Podium's process.
double windowSeconds();
qint64 podiumPid();

} // namespace bench

// CPU cost of the magnifier following the mouse, measured on the real
// program: a virtual desktop (see tests/desktop), Podium, the palette from
// the toolbar's drawing button and the magnifier from the palette; then the
// CPU time of Podium's process (all its threads) while
//   - the magnifier is up and the mouse stands still,
//   - the magnifier is up and the mouse moves to a new place every 10 ms.
// Each case runs for --window seconds (10 by default); the figures are CPU
// per second of wall time and per 10 ms step. The mouse is driven by a
// separate xdotool process, whose own CPU time is not counted.
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"
#include "virtual_desktop.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace desktop;

namespace {

double windowSeconds = 10.0;
qint64 podiumPid = 0;

// The palette's magnifier button, inside the palette.
const QPoint kMagnifierTool(11 + 61 + 15, 8 + 92 + 19);

void measure(benchmark::State &state, bool mouseMoving)
{
    mouseMove(QPoint(700, 400));
    pause(500);
    for (auto _ : state) {
        std::unique_ptr<QProcess> mover = mouseMoving ? startMovingMouse(windowSeconds) : nullptr;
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
        state.counters["cpu_ms_per_second"] = double(cpu) / 1e6 / seconds;
        state.counters["cpu_percent"] = double(cpu) / 1e7 / seconds;
        state.counters["cpu_us_per_step"] = double(cpu) / 1e3 / (seconds * 100.0);
    }
    if (!isVisible(windowRole::kMagnifier))
        state.SkipWithError("the magnifier was not up");
}

void BM_Magnifier_MouseStill(benchmark::State &state)
{
    measure(state, false);
}
void BM_Magnifier_MouseMoving(benchmark::State &state)
{
    measure(state, true);
}

bool openMagnifier()
{
    click(toolbar::kDrawing);
    if (!waitUntil([] { return isVisible(windowRole::kDrawingPalette); }))
        return false;
    pause(300);
    const QRect palette = visibleWindows(windowRole::kDrawingPalette).value(0);
    click(palette.topLeft() + kMagnifierTool);
    return waitUntil([] { return isVisible(windowRole::kMagnifier); });
}

} // namespace

BENCHMARK(BM_Magnifier_MouseStill)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Magnifier_MouseMoving)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--window="))
            windowSeconds = a.mid(9).toDouble();
    }
    benchmark::Initialize(&argc, argv);
    const int result = runPodiumOnDesktop(
        PODIUM_BIN_DIR_DEFAULT, [&] { return std::make_unique<QGuiApplication>(argc, argv); },
        [](PodiumRun &podium) {
            if (!openMagnifier()) {
                std::fprintf(stderr, "the magnifier did not open\n");
                return 1;
            }
            podiumPid = podium.processId();
            benchmark::RunSpecifiedBenchmarks();
            return 0;
        });
    benchmark::Shutdown();
    return result;
}

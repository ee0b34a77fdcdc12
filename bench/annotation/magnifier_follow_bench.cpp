// CPU cost of the magnifier following the mouse, measured on the real
// program: a virtual desktop (see tests/desktop), Podium, the palette from
// the toolbar's drawing button and the magnifier from the palette; then the
// CPU time of Podium's process (all its threads) while
//   - the magnifier is up and the mouse stands still,
//   - the magnifier is up and the mouse moves to a new place every 10 ms.
// Each case runs for --window seconds (10 by default); the figures are CPU
// per second of wall time and per 10 ms step. The mouse is driven by a
// separate xdotool process, whose own CPU time is not counted.
#include "desktop_benchmark.h"
#include "desktop_session.h"
#include "palette_map.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"
#include "virtual_desktop.h"

#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace desktop;

namespace {

void measure(benchmark::State &state, bool mouseMoving)
{
    mouseMove(QPoint(700, 400));
    pause(500);
    for (auto _ : state) {
        std::unique_ptr<QProcess> mover = mouseMoving ? startMovingMouse(bench::windowSeconds()) : nullptr;
        const bench::CpuSpent cpu = bench::cpuWhileAsleep(bench::podiumPid(), bench::windowSeconds());
        state.SetIterationTime(cpu.seconds);
        if (mover) {
            mover->kill();
            mover->waitForFinished(2000);
        }
        state.counters["cpu_ms_per_second"] = double(cpu.ownNs) / 1e6 / cpu.seconds;
        state.counters["cpu_percent"] = cpu.ownPercent();
        state.counters["cpu_us_per_step"] = cpu.ownUsPerTenMsStep();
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
    click(palette.topLeft() + palette::kMagnifierTool);
    return waitUntil([] { return isVisible(windowRole::kMagnifier); });
}

} // namespace

BENCHMARK(BM_Magnifier_MouseStill)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Magnifier_MouseMoving)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    bench::DesktopBenchmark frame;
    frame.setUp = [](PodiumRun &) {
        if (openMagnifier())
            return true;
        std::fprintf(stderr, "the magnifier did not open\n");
        return false;
    };
    return bench::runDesktopBenchmark(argc, argv, frame);
}

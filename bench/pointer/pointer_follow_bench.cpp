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
// own CPU time is not counted. Beside Podium's own share, the share of the
// whole desktop (Podium, the X server, the window manager and the
// compositor together) is given, as work Podium asks of the X server shows
// there.
//
// Two last cases measure how soon a resting pointer catches up: the mouse
// rests for a second, jumps, and the time from the jump to the pointer
// window standing at the new place is taken, as the median and the worst of
// ten jumps. A device's move (XTEST's relative motion, which raises a raw
// event as a real mouse does) wakes the pointer through XInput 2; a move
// no device reports (an absolute XTEST move, a warp) waits for the slow look.
#include "desktop_benchmark.h"
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"
#include "virtual_desktop.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace desktop;

namespace {

QRect pointerGeometry()
{
    const QList<QRect> windows = visibleWindows(windowRole::kPointer);
    return windows.isEmpty() ? QRect() : windows.first();
}

void pressPointerButton()
{
    if (visibleWindows(windowRole::kToolbar).value(0).width() != 120) {
        click(toolbar::kPlate);
        waitUntil([] { return visibleWindows(windowRole::kToolbar).value(0).width() == 120; });
    }
    click(toolbar::kPointer);
}

void measure(benchmark::State &state, bool pointerUp, bool mouseMoving)
{
    const bool up = isVisible(windowRole::kPointer);
    if (up != pointerUp) {
        mouseMove(QPoint(700, 400));
        pressPointerButton();
        waitUntil([&] { return isVisible(windowRole::kPointer) == pointerUp; });
    }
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
        state.counters["cpu_ms_per_minute"] = cpu.ownMsPerMinute();
        state.counters["cpu_percent"] = cpu.ownPercent();
        state.counters["all_cpu_percent"] = cpu.allPercent();
        // One follow step every 10 ms.
        state.counters["cpu_us_per_step"] = cpu.ownUsPerTenMsStep();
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

// Where the top-left corner of window `id` stands on the screen, asked of
// the X server directly (a few hundred microseconds, unlike xwininfo).
QPoint windowPlace(xcb_connection_t *c, xcb_window_t id)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_translate_coordinates_reply_t *r =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr);
    const QPoint p = r ? QPoint(r->dst_x, r->dst_y) : QPoint(-100000, -100000);
    std::free(r);
    return p;
}

// The mouse rests for a second, then jumps; the time from the jump to the
// pointer window standing at the new place. A relative jump comes from
// XTEST's pointer device as a real mouse's would, with a raw motion event;
// an absolute one reports no motion, like a program warping the pointer.
void restToFirstStep(benchmark::State &state, bool reported)
{
    if (!isVisible(windowRole::kPointer)) {
        mouseMove(QPoint(700, 400));
        pressPointerButton();
        waitUntil([] { return isVisible(windowRole::kPointer); });
    }
    const xcb_window_t id = visibleWindowIds(windowRole::kPointer).value(0).toUInt();
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!id || !c) {
        state.SkipWithError("no pointer window");
        return;
    }
    QList<double> latencies;
    for (auto _ : state) {
        for (int jump = 0; jump < 10; ++jump) {
            const QPoint from(500 + 40 * jump, 300 + 20 * jump);
            const QPoint by(37, 23);
            mouseMove(from);
            QThread::msleep(1000); // the pointer goes to rest
            QProcess mover;
            if (reported)
                mover.start(QStringLiteral("xdotool"),
                            {QStringLiteral("mousemove_relative"), QString::number(by.x()), QString::number(by.y())});
            else
                mover.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(from.x() + by.x()),
                                                        QString::number(from.y() + by.y())});
            mover.waitForFinished(5000);
            QElapsedTimer t;
            t.start();
            while (windowPlace(c, id) != from + by && t.elapsed() < 2000)
                QThread::usleep(500);
            latencies.append(double(t.nsecsElapsed()) / 1e6);
        }
        state.SetIterationTime(1.0);
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["median_ms"] = latencies.value(latencies.size() / 2);
    state.counters["worst_ms"] = latencies.value(latencies.size() - 1);
}

void BM_PointerUp_RestToFirstStep_DeviceMove(benchmark::State &state)
{
    restToFirstStep(state, true);
}
void BM_PointerUp_RestToFirstStep_UnreportedMove(benchmark::State &state)
{
    restToFirstStep(state, false);
}

} // namespace

BENCHMARK(BM_PointerDown_Idle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PointerUp_MouseStill)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PointerUp_MouseMoving)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PointerUp_RestToFirstStep_DeviceMove)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PointerUp_RestToFirstStep_UnreportedMove)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    bench::DesktopBenchmark frame;
    frame.prepare = [](PodiumRun &podium) {
        podium.writeDataFile(QStringLiteral("jbset.ini"), QByteArray("[leixing]\r\nlx=gb\r\n"));
    };
    return bench::runDesktopBenchmark(argc, argv, frame);
}

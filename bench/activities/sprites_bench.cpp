// CPU cost of the group characters, measured on the real program, and the
// cost of one animation frame against the walks' 10 ms tick.
//
// The benchmark starts its own virtual desktop (Xvfb 1920 x 1080, openbox,
// xcompmgr) and runs Podium in group competition mode. It reads how much CPU
// time Podium's process (all its threads) spends while
//   - the three characters stand still at the start (the idle program),
//   - one character is on its victory walk (a step and a frame change every
//     10 ms tick; the walk is started by a double click and lasts 8 s).
// Each case runs for --window seconds (6 by default, within one victory walk)
// and is scaled to one minute.
//
// In this process, on the same desktop, a character-sized window then shows
// the walking character's frames one after another: the cost of cutting a
// frame's shape (done once when the art loads) and of handing a ready shape
// to the window and moving it (done on every frame).
#include "activities/group_race.h"
#include "activities/keyed_frames.h"
#include "controls/shape_region.h"
#include "desktop_benchmark.h"
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "virtual_desktop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace desktop;

namespace {

const QPoint kStart(-200, 880);
void measureCpu(benchmark::State &state)
{
    for (auto _ : state) {
        const bench::CpuSpent cpu = bench::cpuWhileAsleep(bench::podiumPid(), bench::windowSeconds());
        state.SetIterationTime(cpu.seconds);
        state.counters["cpu_ms_per_minute"] = cpu.ownMsPerMinute();
        state.counters["cpu_percent"] = cpu.ownPercent();
        state.counters["cpu_us_per_tick"] = cpu.ownUsPerTenMsStep();
    }
}

QPoint spriteCorner(const char *title)
{
    return visibleWindows(QString::fromLatin1(title)).value(0).topLeft();
}

void BM_CharactersAtRest(benchmark::State &state)
{
    pause(1000);
    measureCpu(state);
}

void BM_OneCharacterOnItsVictoryWalk(benchmark::State &state)
{
    // A double click on the flag of the character on top (in the strip that
    // shows at the start).
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("20"), QStringLiteral("920"),
                                    QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                    QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    mouseMove(QPoint(900, 100));
    const bool walking = waitUntil(
        [] {
            for (const char *t :
                 {windowRole::kGroupOneSprite, windowRole::kGroupTwoSprite, windowRole::kGroupThreeSprite})
                if (spriteCorner(t) != kStart)
                    return true;
            return false;
        },
        3000);
    measureCpu(state);
    if (!walking)
        state.SkipWithError("no character walked");
}

CutFrames characterArt()
{
    return readCutFrames(qEnvironmentVariable("PODIUM_BIN_DIR") + QStringLiteral("/art/sprites/group1.gif"),
                         qRgb(255, 255, 255));
}

// Cutting one frame's shape: what a window would pay per frame if it cut
// the shape at every frame change instead of once at load.
void BM_CutOneFrameShape(benchmark::State &state)
{
    const CutFrames art = characterArt();
    if (art.isEmpty()) {
        state.SkipWithError("no art");
        return;
    }
    const QImage opaque = art.frames.first().convertToFormat(QImage::Format_RGB32);
    for (auto _ : state)
        benchmark::DoNotOptimize(bitmapToRegion(opaque, qRgb(255, 255, 255)));
}

// One walk tick with a frame change on a real window: the ready shape, the
// frame's paint and a 2-pixel move, flushed to the X server.
void BM_FrameChangeAndMoveOnScreen(benchmark::State &state)
{
    const CutFrames art = characterArt();
    if (art.isEmpty()) {
        state.SkipWithError("no art");
        return;
    }
    struct Frame : QWidget {
        const CutFrames &art;
        qsizetype current = 0;
        explicit Frame(const CutFrames &a)
            : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), art(a)
        {
            setAttribute(Qt::WA_OpaquePaintEvent);
            setFixedSize(kSpriteSize);
        }
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            p.drawImage(0, 0, art.frames.at(current));
        }
    } window(art);
    window.move(0, 300);
    window.show();
    pause(500);
    int x = 0;
    QElapsedTimer spent;
    spent.start();
    for (auto _ : state) {
        window.current = (window.current + 1) % art.frames.size();
        window.setMask(art.shapes.at(window.current));
        window.move(x = (x + 2) % 1600, 300);
        window.repaint();
        QCoreApplication::processEvents();
    }
    state.counters["share_of_10ms_tick"] = double(spent.nsecsElapsed()) / double(state.iterations()) / 1e7;
}

} // namespace

BENCHMARK(BM_CharactersAtRest)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_OneCharacterOnItsVictoryWalk)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_CutOneFrameShape)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameChangeAndMoveOnScreen)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    bench::DesktopBenchmark frame;
    frame.windowSeconds = 6.0;
    frame.widgets = true;
    return bench::runDesktopBenchmark(argc, argv, frame);
}

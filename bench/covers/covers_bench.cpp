// What the countdown and the spotlight cost while they run.
//
// The benchmark starts its own virtual desktop (the shared one of the
// desktop tests: Xvfb 1920 x 1080, openbox, xcompmgr) and runs Podium. It
// reads how much CPU time Podium's process (all its threads) spends while
//   - nothing is open but the toolbar (the baseline),
//   - the countdown panel counts down (one tick a second),
//   - the spotlight is up and the wheel turns over it, ten notches down and
//     ten up again, one notch every 50 ms, from an xdotool process of its
//     own (whose CPU time is its own).
// Each case runs for --window seconds (6 by default) and is scaled to one
// minute.
//
// Then a spotlight window of this process, on the same desktop, takes
// wheel notches (ten down, ten up), and every area it paints is added up.
// The band is cut out of the window's shape, so no notch should paint
// anything: a thicker band only cuts a wider hole, and the strip a thinner
// one gives back to the cover is shown from the black already drawn. The
// time per iteration is that of twenty notches, each with its trip to the X
// server.
#include "covers/spotlight_window.h"
#include "desktop_benchmark.h"
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"
#include "virtual_desktop.h"

#include <QApplication>
#include <QPaintEvent>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace desktop;

namespace {

void measureCpu(benchmark::State &state)
{
    for (auto _ : state) {
        const bench::CpuSpent cpu = bench::cpuWhileAsleep(bench::podiumPid(), bench::windowSeconds());
        state.SetIterationTime(cpu.seconds);
        state.counters["cpu_ms_per_minute"] = cpu.ownMsPerMinute();
        state.counters["cpu_percent"] = cpu.ownPercent();
    }
}

void BM_ToolbarOnly(benchmark::State &state)
{
    pause(1000);
    measureCpu(state);
}

void BM_CountdownTicking(benchmark::State &state)
{
    showFullToolbar();
    click(toolbar::kCountdown);
    if (!waitUntil([] { return isVisible(QStringLiteral("请输入倒计的秒数")); })) {
        state.SkipWithError("no input box");
        return;
    }
    key(QStringLiteral("Return")); // 300 seconds
    if (!waitUntil([] { return isVisible(windowRole::kCountdown); })) {
        state.SkipWithError("no countdown panel");
        return;
    }
    pause(500);
    measureCpu(state);
    const QRect panel = visibleWindows(windowRole::kCountdown).value(0);
    click(panel.topLeft() + QPoint(30, 110), 3);
    waitUntil([] { return !isVisible(windowRole::kCountdown); });
}

void BM_SpotlightFollowingTheWheel(benchmark::State &state)
{
    waitUntil([] { return isVisible(windowRole::kToolbar); });
    showFullToolbar();
    click(toolbar::kSpotlight);
    if (!waitUntil([] { return isVisible(windowRole::kSpotlight); })) {
        state.SkipWithError("no spotlight");
        return;
    }
    mouseMove({900, 500});
    pause(300);
    QStringList args;
    const int rounds = int(bench::windowSeconds() / 1.0) + 2;
    for (int i = 0; i < rounds; ++i) {
        for (const char *button : {"5", "4"})
            args << QStringLiteral("click") << QStringLiteral("--repeat") << QStringLiteral("10")
                 << QStringLiteral("--delay") << QStringLiteral("50") << QString::fromLatin1(button);
    }
    QProcess wheel;
    wheel.start(QStringLiteral("xdotool"), args);
    wheel.waitForStarted();
    pause(200);
    measureCpu(state);
    wheel.kill();
    wheel.waitForFinished();
    key(QStringLiteral("Escape"));
    waitUntil([] { return !isVisible(windowRole::kSpotlight); });
}

// Adds up the area of every paint the watched window gets.
class PaintCounter : public QObject {
public:
    qint64 pixels = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            for (const QRect &r : static_cast<QPaintEvent *>(event)->region())
                pixels += qint64(r.width()) * r.height();
        }
        return false;
    }
};

void BM_BandRepaintPerWheelNotch(benchmark::State &state)
{
    SpotlightWindow spotlight;
    PaintCounter counter;
    spotlight.installEventFilter(&counter);
    spotlight.showOrRaise();
    pause(500);
    const QPointF at(900, 500);
    const auto notch = [&](int delta) {
        QWheelEvent wheel(at, spotlight.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&spotlight, &wheel);
        // The repaint and its flush to the X server.
        QCoreApplication::processEvents();
    };
    qint64 thinner = 0, thicker = 0, notches = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            const qint64 before = counter.pixels;
            notch(-120);
            thicker += counter.pixels - before;
        }
        for (int i = 0; i < 10; ++i) {
            const qint64 before = counter.pixels;
            notch(120);
            thinner += counter.pixels - before;
        }
        notches += 20;
    }
    const double screen = double(spotlight.width()) * spotlight.height();
    state.counters["repainted_px_per_thicker_notch"] = double(thicker) / double(notches / 2);
    state.counters["repainted_px_per_thinner_notch"] = double(thinner) / double(notches / 2);
    state.counters["share_of_screen_per_notch"] = double(thicker + thinner) / double(notches) / screen;
    state.counters["notches"] = double(notches);
    spotlight.close();
}

} // namespace

BENCHMARK(BM_ToolbarOnly)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_CountdownTicking)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_SpotlightFollowingTheWheel)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_BandRepaintPerWheelNotch)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    bench::DesktopBenchmark frame;
    frame.windowSeconds = 6.0;
    frame.widgets = true;
    return bench::runDesktopBenchmark(argc, argv, frame);
}

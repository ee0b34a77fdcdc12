// A lesson-long soak of the real program: Podium runs on its own virtual
// desktop (Xvfb 1920 x 1080, openbox, xcompmgr) and is driven through a
// simulated lesson, scaled to the chosen length (45 minutes by default):
//   - 200 roll calls,
//   - 100 rounds of annotation, each with a few rectangles and a scribble,
//     changing the palette's tool in between,
//   - the doodle pointer on and off every other round,
//   - the whiteboard (a few strokes, a cleared page), the spotlight (a few
//     wheel notches) and the blank screen every other round,
//   - a save from the settings dialog every fifth round.
// Like a teacher it first clicks the toolbar's plate when the toolbar is
// compact (Podium is not the active program), so that its buttons are there.
// Every minute it reports Podium's resident memory, its open file
// descriptors and its X resources (pixmaps and the total that xrestop
// counts for the client), and any error: a message box, Podium's death, or
// a step whose window never came.
//
// Goal: after the first five minutes resident memory grows by less than
// 5 MB, and descriptors and X resources do not grow at all. The exit code is
// 0 when the goal is met.
//
//   build/bench/soak_bench                 the whole lesson, 45 minutes
//   build/bench/soak_bench --minutes 3     a quick run (the goal is then
//                                          measured after the first minute)
#include "desktop_session.h"
#include "palette_map.h"
#include "settings_dialog_map.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"
#include "virtual_desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

using namespace desktop;

namespace {

const QPoint kPointerButton = toolbar::kPointer;
const QPoint kDrawingButton = toolbar::kDrawing;
const QPoint kRollCallButton = toolbar::kRollCall;
const QPoint kSettingsButton = toolbar::kSettings;
const QPoint kWhiteboardButton = toolbar::kWhiteboard;
const QPoint kSpotlightButton = toolbar::kSpotlight;
const QPoint kBlankScreenButton = toolbar::kBlankScreen;
const int kFullToolbarWidth = 120;

struct Sample {
    int minute = 0;
    qint64 rssKb = 0;
    int descriptors = 0;
    int pixmaps = 0;
    qint64 xBytes = 0;
};

int openDescriptors(qint64 pid)
{
    return int(QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

// The X server's account of the client: pixmaps and all its resources'
// bytes, from xrestop's batch mode.
void xResources(qint64 pid, Sample *sample)
{
    const QString out =
        run(QStringLiteral("xrestop"), {QStringLiteral("-b"), QStringLiteral("-m"), QStringLiteral("1")});
    // One block per client, each starting "<n> - <name> ( PID: <pid> ):".
    // Xvfb often cannot tell a local client's process ("PID:  ?"); Podium is
    // then the client named after it ("Qt Selection Owner for podium"), the
    // only one on this private display.
    const QStringList blocks = out.split(QRegularExpression(QStringLiteral("\n(?=\\d+ - )")));
    for (const QString &block : blocks) {
        const QString title = block.section(QLatin1Char('\n'), 0, 0);
        const bool byPid = title.contains(QRegularExpression(QStringLiteral("PID:\\s*%1\\b").arg(pid)));
        const bool byName =
            title.contains(QStringLiteral("PID:  ?")) && title.contains(QStringLiteral("podium"), Qt::CaseInsensitive);
        if (!byPid && !byName)
            continue;
        const QRegularExpressionMatch pixmaps =
            QRegularExpression(QStringLiteral("pixmaps\\s*:\\s*(\\d+)")).match(block);
        const QRegularExpressionMatch bytes =
            QRegularExpression(QStringLiteral("total bytes\\s*:\\s*~?(\\d+)")).match(block);
        sample->pixmaps += pixmaps.hasMatch() ? pixmaps.captured(1).toInt() : 0;
        sample->xBytes += bytes.hasMatch() ? bytes.captured(1).toLongLong() : 0;
    }
}

class Lesson {
public:
    explicit Lesson(PodiumRun &podium) : podium_(podium) {}

    int errors() const { return errors_; }

    void rollCall()
    {
        pressToolbar(kRollCallButton);
        expect(QStringLiteral("roll call shows a name"), [] { return isVisible(windowRole::kRollCall); });
        expect(
            QStringLiteral("roll call closes by itself"), [] { return !isVisible(windowRole::kRollCall); }, 8000);
        backToToolbar();
    }

    void annotation(int round)
    {
        pressToolbar(kDrawingButton);
        if (!expect(QStringLiteral("palette opens"), [] { return isVisible(windowRole::kDrawingPalette); }))
            return;
        pause(200);
        const QPoint paletteCorner = visibleWindows(windowRole::kDrawingPalette).value(0).topLeft();
        click(paletteCorner + palette::kRectangleTool);
        if (!expect(QStringLiteral("overlay opens"), [] { return isVisible(windowRole::kAnnotationOverlay); }))
            return;
        pause(300);
        for (int i = 0; i < 3; ++i) {
            const QPoint from(150 + 120 * i + (round % 7) * 20, 150 + 90 * i);
            drag(from, from + QPoint(300, 200), 6);
        }
        click(paletteCorner + palette::kPenTool);
        pause(150);
        drag({300, 700}, {900, 760 + (round % 5) * 10}, 12);
        key(QStringLiteral("Escape"));
        expect(QStringLiteral("overlay closes"), [] { return !isVisible(windowRole::kAnnotationOverlay); });
        pause(200);
        click(paletteCorner + palette::kCloseButton);
        backToToolbar();
    }

    void pointer()
    {
        // The doodle pointer (the settings' default kind): up, a stroke,
        // down with a right click.
        pressToolbar(kPointerButton);
        if (!expect(QStringLiteral("pointer comes up"), [] { return isVisible(windowRole::kAnnotationOverlay); }))
            return;
        pause(300);
        drag({600, 300}, {1000, 500}, 8);
        click({800, 600}, 3);
        expect(QStringLiteral("pointer goes down"), [] { return !isVisible(windowRole::kAnnotationOverlay); });
        backToToolbar();
    }

    void settingsSave()
    {
        pressToolbar(kSettingsButton);
        if (!expect(QStringLiteral("settings dialog opens"), [] { return isVisible(windowRole::kSettingsDialog); }))
            return;
        pause(300);
        click(settingsDialogWindow().topLeft() + settingsDialog::kCloseButton);
        expect(QStringLiteral("settings dialog saves and closes"),
               [] { return !isVisible(windowRole::kSettingsDialog); });
        backToToolbar();
    }

    void whiteboard(int round)
    {
        pressToolbar(kWhiteboardButton);
        if (!expect(QStringLiteral("whiteboard opens"), [] { return isVisible(windowRole::kWhiteboard); }))
            return;
        pause(300);
        for (int i = 0; i < 3; ++i) {
            const QPoint from(300 + (round % 5) * 40, 150 + 120 * i);
            drag(from, from + QPoint(500, 60), 10);
        }
        // A right click clears the page; then Esc puts the board away.
        click({1200, 500}, 3);
        pause(200);
        drag({400, 700}, {900, 650}, 10);
        key(QStringLiteral("Escape"));
        expect(QStringLiteral("whiteboard closes"), [] { return !isVisible(windowRole::kWhiteboard); });
        backToToolbar();
    }

    void covers()
    {
        pressToolbar(kSpotlightButton);
        if (expect(QStringLiteral("spotlight opens"), [] { return isVisible(windowRole::kSpotlight); })) {
            pause(300);
            // The wheel widens the band and narrows it again.
            for (int i = 0; i < 4; ++i)
                click({900, 500}, 5);
            for (int i = 0; i < 4; ++i)
                click({900, 500}, 4);
            key(QStringLiteral("Escape"));
            expect(QStringLiteral("spotlight closes"), [] { return !isVisible(windowRole::kSpotlight); });
        }
        backToToolbar();
        pressToolbar(kBlankScreenButton);
        if (expect(QStringLiteral("blank screen opens"), [] { return isVisible(windowRole::kBlankScreen); })) {
            pause(500);
            click({900, 500});
            expect(QStringLiteral("blank screen ends with a click"),
                   [] { return !isVisible(windowRole::kBlankScreen); });
        }
        backToToolbar();
    }

    int compactToolbars() const { return compactToolbars_; }

private:
    // While another program is active the toolbar is compact and has no
    // buttons: one click on its plate brings the full toolbar first.
    void pressToolbar(const QPoint &button)
    {
        const QRect toolbar = visibleWindows(windowRole::kToolbar).value(0);
        if (toolbar.isValid() && toolbar.width() != kFullToolbarWidth) {
            ++compactToolbars_;
            click(toolbar.topLeft() + toolbar::offset(toolbar::kPlate));
            expect(QStringLiteral("full toolbar after a click on its plate"),
                   [] { return visibleWindows(windowRole::kToolbar).value(0).width() == kFullToolbarWidth; });
        }
        click(button);
    }

    bool expect(const QString &what, const std::function<bool()> &condition, int timeoutMs = 5000)
    {
        if (isVisible(QStringLiteral("Podium"))) {
            fail(QStringLiteral("a message box is up"));
            key(QStringLiteral("Return"));
        }
        if (waitUntil(condition, timeoutMs))
            return true;
        fail(what + QStringLiteral(": did not happen"));
        return false;
    }

    void backToToolbar()
    {
        if (!expect(QStringLiteral("toolbar is back"), [] { return isVisible(windowRole::kToolbar); })) {
            // Put things right for the next step: Esc and a right click
            // close whatever tool is open.
            key(QStringLiteral("Escape"));
            click({10, 10}, 3);
        }
        mouseMove({960, 540});
        pause(300);
    }

    void fail(const QString &what)
    {
        ++errors_;
        std::printf("  error: %s%s\n", qPrintable(what), podium_.running() ? "" : " (Podium is gone)");
        // The screen of the first few errors, to see what stood in the way.
        if (errors_ <= 3)
            std::printf("         screen: %s\n",
                        qPrintable(saveScreenshot(QStringLiteral("soak-error-%1").arg(errors_))));
        std::fflush(stdout);
    }

    PodiumRun &podium_;
    int errors_ = 0;
    int compactToolbars_ = 0;
};

} // namespace

int main(int argc, char **argv)
{
    double minutes = 45;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--minutes")
            minutes = QByteArray(argv[i + 1]).toDouble();
    }
    if (minutes <= 0) {
        std::fprintf(stderr, "usage: %s [--minutes N]\n", argv[0]);
        return 2;
    }
    return runPodiumOnDesktop(
        PODIUM_BIN_DIR_DEFAULT, [&] { return std::make_unique<QGuiApplication>(argc, argv); },
        [&](PodiumRun &podium) {
            const qint64 pid = podium.processId();
            Lesson lesson(podium);

            // The whole lesson's steps, spread evenly over its length.
            const int rounds = qMax(1, int(100 * minutes / 45));
            const qint64 roundMs = qint64(minutes * 60000 / rounds);
            const int rollCallsPerRound = 2;
            const int settleMinute = minutes >= 10 ? 5 : 1;
            std::printf("soak: %.1f minutes, %d rounds of %d roll calls, annotation, pointer, whiteboard, covers and "
                        "settings\n",
                        minutes, rounds, rollCallsPerRound);
            std::printf("%6s %10s %6s %8s %12s\n", "minute", "RSS (kB)", "fds", "pixmaps", "X bytes");

            QList<Sample> samples;
            QElapsedTimer clock;
            clock.start();
            const auto sampleIfDue = [&] {
                const int minute = int(clock.elapsed() / 60000);
                if (!samples.isEmpty() && samples.last().minute >= minute)
                    return;
                Sample s;
                s.minute = minute;
                s.rssKb = podium.memoryKb("VmRSS");
                s.descriptors = openDescriptors(pid);
                xResources(pid, &s);
                samples.append(s);
                std::printf("%6d %10lld %6d %8d %12lld\n", s.minute, s.rssKb, s.descriptors, s.pixmaps, s.xBytes);
                std::fflush(stdout);
            };
            sampleIfDue();
            for (int round = 0; round < rounds && podium.running(); ++round) {
                for (int i = 0; i < rollCallsPerRound; ++i)
                    lesson.rollCall();
                lesson.annotation(round);
                if (round % 2 == 0)
                    lesson.pointer();
                if (round % 2 == 1) {
                    lesson.whiteboard(round);
                    lesson.covers();
                }
                if (round % 5 == 4)
                    lesson.settingsSave();
                while (clock.elapsed() < (round + 1) * roundMs) {
                    sampleIfDue();
                    pause(500);
                }
                sampleIfDue();
            }
            const bool alive = podium.running();
            podium.stop();

            // The verdict, from the first sample after the program has settled.
            // (A sample may come late when the machine is busy: the first
            // one at or after the settling minute.)
            Sample settled = samples.first();
            for (const Sample &s : samples) {
                if (s.minute >= settleMinute) {
                    settled = s;
                    break;
                }
            }
            Sample peak = settled;
            for (const Sample &s : samples) {
                if (s.minute >= settled.minute && s.rssKb > peak.rssKb)
                    peak = s;
            }
            const qint64 growthKb = peak.rssKb - settled.rssKb;
            // The X resources go up and down with what is open at the
            // moment of a sample (a window's pixmap, say): growth is a
            // highest value later that the settling minutes never reached.
            Sample before{}, after{};
            for (const Sample &s : samples) {
                if (s.minute < 1)
                    continue; // at start, before any tool was opened
                Sample &side = s.minute <= settled.minute ? before : after;
                side.descriptors = std::max(side.descriptors, s.descriptors);
                side.pixmaps = std::max(side.pixmaps, s.pixmaps);
                side.xBytes = std::max(side.xBytes, s.xBytes);
            }
            std::printf(
                "after minute %d: RSS grew by %lld kB at most (goal < 5120); highest until then / after: fds %d / "
                "%d, pixmaps %d / %d, X bytes %lld / %lld; %d errors%s\n",
                settleMinute, growthKb, before.descriptors, after.descriptors, before.pixmaps, after.pixmaps,
                before.xBytes, after.xBytes, lesson.errors(), alive ? "" : "; Podium died");
            std::printf("the toolbar was compact (Podium not active) before %d of its button presses\n",
                        lesson.compactToolbars());
            const bool met = alive && lesson.errors() == 0 && growthKb < 5120 &&
                             after.descriptors <= before.descriptors && after.pixmaps <= before.pixmaps &&
                             after.xBytes <= before.xBytes;
            std::printf("%s\n", met ? "goal met" : "goal missed");
            return met ? 0 : 3;
        });
}

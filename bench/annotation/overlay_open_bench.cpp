// From a click on the toolbar to the annotation overlay's first frame on the
// screen, where that time goes, and the memory the overlay keeps.
//
// The benchmark starts its own virtual desktop (Xvfb 1920 x 1080 or --screen, openbox,
// xcompmgr) and Podium with PODIUM_TRACE set, so that Podium marks the
// steps of each opening on the monotonic clock (see src/shell/trace.h).
// It then opens the overlay --openings times (10 by default) with a click
// on the toolbar's pointer button (the doodle pointer, the default kind)
// and closes it with Esc. The first opening builds what later ones reuse, so
// it is given on its own; the later ones as medians. Resident memory is read
// while idle before the first opening, with the overlay open, after the
// first closing and after the last: after the first cycle it should not
// grow. --screen=3840x2160 runs the same on a 4K screen.
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"
#include "virtual_desktop.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMap>

#include <algorithm>
#include <cstdio>

using namespace desktop;

namespace {

const QByteArray kFirstFrame = "overlay: first frame flushed";
const QString kClicked = QStringLiteral("toolbar: pointer button clicked");

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double residentMb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

qint64 nowUs()
{
    return QDeadlineTimer::current().deadlineNSecs() / 1000;
}

// One opening's marks: name -> microseconds on the monotonic clock.
using Marks = QList<QPair<QString, qint64>>;

Marks parseMarks(const QString &output)
{
    Marks marks;
    for (const QString &line : output.split(u'\n')) {
        if (!line.startsWith(QLatin1String("podium-trace ")))
            continue;
        const qsizetype space = line.indexOf(u' ', 13);
        marks.append({line.mid(space + 1), line.mid(13, space - 13).toLongLong()});
    }
    return marks;
}

qint64 markAt(const Marks &marks, const QString &what)
{
    for (const auto &[name, at] : marks)
        if (name == what)
            return at;
    return -1;
}

void printBreakdown(const char *title, const QList<Marks> &openings)
{
    std::printf("\n%s (ms after the click reached Podium; step = since the mark before):\n", title);
    QMap<QString, QList<double>> after;
    QStringList order;
    for (const Marks &marks : openings) {
        const qint64 clicked = markAt(marks, kClicked);
        for (const auto &[name, at] : marks) {
            if (!order.contains(name))
                order.append(name);
            after[name].append(double(at - clicked) / 1000.0);
        }
    }
    double before = 0;
    for (const QString &name : order) {
        const double at = median(after.value(name));
        std::printf("  %8.1f  %+8.1f  %s\n", at, at - before, qPrintable(name));
        before = at;
    }
}

} // namespace

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

int main(int argc, char **argv)
{
    int openings = 10;
    QSize screen(1920, 1080);
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--openings="))
            openings = qMax(1, a.mid(11).toInt());
        if (a.startsWith("--screen=")) {
            const QList<QByteArray> size = a.mid(9).split('x');
            screen = QSize(size.value(0).toInt(), size.value(1).toInt());
        }
    }
    if (!screen.isValid() || screen.width() < 1920 || screen.height() < 1080) {
        std::fprintf(stderr, "usage: %s [--openings=N] [--screen=WIDTHxHEIGHT, at least 1920x1080]\n", argv[0]);
        return 2;
    }
    qputenv("PODIUM_TRACE", "1");
    const auto body = [openings](PodiumRun &podium) {
        const QString loadBefore = loadAverage();
        // The toolbar starts 150 and 280 pixels in from the lower right
        // corner whatever the screen; the map is for 1920 x 1080.
        const QPoint pointerButton =
            toolbar::kPointer + QPoint(screenSize().width() - 1920, screenSize().height() - 1080);
        pause(1500);
        podium.output(); // the start-up's marks
        const double idleMb = residentMb(podium.processId());
        double openMb = 0, afterFirstMb = 0;
        QList<Marks> runs;
        QList<double> fromClick; // the benchmark's click to the first frame
        for (int n = 0; n < openings; ++n) {
            const qint64 sent = nowUs();
            click(pointerButton);
            QString output;
            const bool shown = waitUntil(
                [&] {
                    output += podium.output();
                    return output.contains(QLatin1String(kFirstFrame));
                },
                10000);
            if (!shown) {
                std::fprintf(stderr, "opening %d: no first frame\n", n + 1);
                return 1;
            }
            const Marks marks = parseMarks(output);
            runs.append(marks);
            fromClick.append(double(markAt(marks, QString::fromLatin1(kFirstFrame)) - sent) / 1000.0);
            pause(300);
            if (n == 0)
                openMb = residentMb(podium.processId());
            key(QStringLiteral("Escape"));
            if (!waitUntil(
                    [] { return isVisible(windowRole::kToolbar) && !isVisible(windowRole::kAnnotationOverlay); })) {
                std::fprintf(stderr, "opening %d: the overlay did not close\n", n + 1);
                return 1;
            }
            pause(500);
            podium.output();
            if (n == 0)
                afterFirstMb = residentMb(podium.processId());
        }
        const double afterMb = residentMb(podium.processId());
        QList<double> total;
        for (const Marks &marks : runs)
            total.append(double(markAt(marks, QString::fromLatin1(kFirstFrame)) - markAt(marks, kClicked)) / 1000.0);
        std::printf("Load average (1, 5, 15 min) before: %s, after: %s\n", qPrintable(loadBefore),
                    qPrintable(loadAverage()));
        std::printf("Click -> overlay's first frame flushed, %lld openings at %dx%d:\n",
                    static_cast<long long>(runs.size()), screenSize().width(), screenSize().height());
        std::printf("  first opening: %.1f ms (%.1f ms from the benchmark starting xdotool for the click)\n",
                    total.first(), fromClick.first());
        if (runs.size() > 1) {
            const QList<double> later = total.mid(1);
            std::printf("  later openings: median %.1f ms, best %.1f ms, worst %.1f ms (median %.1f ms from "
                        "starting xdotool)\n",
                        median(later), *std::min_element(later.begin(), later.end()),
                        *std::max_element(later.begin(), later.end()), median(fromClick.mid(1)));
        }
        std::printf("RSS: idle %.1f MB, overlay open %.1f MB, after the first closing %.1f MB, after %lld openings "
                    "and closings %.1f MB (%+.1f MB since the first)\n",
                    idleMb, openMb, afterFirstMb, static_cast<long long>(runs.size()), afterMb, afterMb - afterFirstMb);
        printBreakdown("First opening", runs.mid(0, 1));
        if (runs.size() > 1)
            printBreakdown("Later openings, medians", runs.mid(1));
        return 0;
    };
    return runPodiumOnDesktop(
        PODIUM_BIN_DIR_DEFAULT, [&] { return std::make_unique<QGuiApplication>(argc, argv); }, body, {}, screen);
}

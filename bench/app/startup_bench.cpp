// Start-up of the real program: from starting the process to the toolbar
// standing on the screen (its first expose), where that time goes, and how
// much memory an idle Podium holds.
//
// The benchmark starts its own virtual desktop (Xvfb 1920 x 1080, openbox,
// xcompmgr) and starts Podium --runs times (10 by default), each in a fresh
// copy of the program folder, with PODIUM_TRACE set: Podium then marks its
// steps on the monotonic clock (see src/shell/trace.h), which this program
// sets against the moment it started the process, and Podium's own CPU time
// up to its toolbar (steadier than the wall time on a loaded machine). After
// each start Podium stays idle for two seconds and its resident memory is
// read, by what holds it (the heap, libraries, font files). The load average
// is printed with the figures: they mean little without it.
#include "desktop_session.h"
#include "virtual_desktop.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>

using namespace desktop;

namespace {

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

// Resident memory of a process in MB by what it holds: the heap and other
// private memory, Qt's libraries, the other libraries, font files, and the
// rest (caches, shared memory); "total" is their sum.
QMap<QString, double> residentByKind(qint64 pid)
{
    QMap<QString, double> kb;
    QFile f(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString kind;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        // A mapping's first line, "start-end perms offset dev inode [path]",
        // then its fields, "Name: value".
        const QByteArray first = line.left(line.indexOf(' '));
        if (!first.endsWith(':') && first.contains('-')) {
            const QByteArray path = line.simplified().split(' ').mid(5).join(' ');
            if (path.isEmpty() || path.startsWith('['))
                kind = QStringLiteral("heap and other private memory");
            else if (path.contains("/libQt6"))
                kind = QStringLiteral("Qt libraries");
            else if (path.contains(".so"))
                kind = QStringLiteral("other libraries and the program");
            else if (path.startsWith("/usr/share/fonts/"))
                kind = QStringLiteral("font files");
            else
                kind = QStringLiteral("other files");
            continue;
        }
        if (line.startsWith("Rss:"))
            kb[kind] += line.mid(4).trimmed().split(' ').value(0).toDouble();
    }
    QMap<QString, double> mb;
    double total = 0;
    for (auto it = kb.cbegin(); it != kb.cend(); ++it) {
        mb[it.key()] = it.value() / 1024.0;
        total += it.value() / 1024.0;
    }
    mb[QStringLiteral("total")] = total;
    return mb;
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 10;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--runs="))
            runs = qMax(1, a.mid(7).toInt());
    }
    if (qEnvironmentVariableIsEmpty("PODIUM_BIN_DIR"))
        qputenv("PODIUM_BIN_DIR", PODIUM_BIN_DIR_DEFAULT);
    // Podium is started here, again and again, rather than by
    // runPodiumOnDesktop: its start is the figure.
    return runOnDesktop(
        [&] { return std::make_unique<QGuiApplication>(argc, argv); },
        [runs] {
            const QString loadBefore = loadAverage();
            QList<QString> order;
            QMap<QString, QList<double>> marks; // ms after the start, per mark
            QList<double> exposed, cpu;
            QMap<QString, QList<double>> resident;
            for (int run = 0; run < runs; ++run) {
                PodiumRun copy;
                QProcess podium;
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.remove(QStringLiteral("QT_QPA_PLATFORM"));
                env.insert(QStringLiteral("PODIUM_TRACE"), QStringLiteral("1"));
                podium.setProcessEnvironment(env);
                const qint64 startUs = QDeadlineTimer::current().deadlineNSecs() / 1000;
                podium.start(copy.programPath(), {});
                QByteArray trace;
                bool up = false;
                for (QDeadlineTimer limit(20000); !up && !limit.hasExpired();) {
                    podium.waitForReadyRead(20);
                    trace += podium.readAllStandardError();
                    up = trace.contains(" toolbar exposed\n");
                }
                if (!up) {
                    std::fprintf(stderr, "run %d: the toolbar did not appear\n", run + 1);
                    podium.kill();
                    podium.waitForFinished(3000);
                    return 1;
                }
                // Read as soon as the mark is seen; the toolbar is idle by then,
                // so the little time since adds next to nothing.
                cpu.append(double(processCpuNs(podium.processId())) / 1e6);
                for (const QByteArray &line : trace.split('\n')) {
                    if (!line.startsWith("podium-trace "))
                        continue;
                    const QList<QByteArray> parts = line.split(' ');
                    const QString what = QString::fromUtf8(parts.mid(2).join(' '));
                    if (!order.contains(what))
                        order.append(what);
                    marks[what].append(double(parts.value(1).toLongLong() - startUs) / 1000.0);
                }
                exposed.append(marks.value(QStringLiteral("toolbar exposed")).last());
                QThread::msleep(2000);
                const QMap<QString, double> byKind = residentByKind(podium.processId());
                for (auto it = byKind.cbegin(); it != byKind.cend(); ++it)
                    resident[it.key()].append(it.value());
                podium.terminate();
                if (!podium.waitForFinished(3000)) {
                    podium.kill();
                    podium.waitForFinished(3000);
                }
            }
            std::printf("Load average (1, 5, 15 min) before: %s, after: %s\n", qPrintable(loadBefore),
                        qPrintable(loadAverage()));
            std::printf("Start -> toolbar exposed over %lld runs: median %.1f ms, best %.1f ms, worst %.1f ms\n",
                        static_cast<long long>(exposed.size()), median(exposed),
                        *std::min_element(exposed.begin(), exposed.end()),
                        *std::max_element(exposed.begin(), exposed.end()));
            std::printf("Podium's CPU time until then (all threads): median %.1f ms, best %.1f ms\n", median(cpu),
                        *std::min_element(cpu.begin(), cpu.end()));
            std::printf("Idle RSS after 2 s: median %.1f MB\n", median(resident.value(QStringLiteral("total"))));
            for (auto it = resident.cbegin(); it != resident.cend(); ++it) {
                if (it.key() != QLatin1String("total"))
                    std::printf("  %6.1f MB  %s\n", median(it.value()), qPrintable(it.key()));
            }
            std::printf("\nWhere the time goes (median ms after the process was started; step = since the mark "
                        "before):\n");
            double before = 0;
            for (const QString &what : order) {
                const double at = median(marks.value(what));
                std::printf("  %8.1f  %+8.1f  %s\n", at, at - before, qPrintable(what));
                before = at;
            }
            return 0;
        });
}

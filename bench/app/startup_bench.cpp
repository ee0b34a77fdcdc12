// Start-up of the real program: from starting the process to the toolbar
// standing on the screen (its first expose), where that time goes, and how
// much memory an idle Podium holds.
//
// The benchmark starts its own virtual desktop (Xvfb 1920 x 1080, openbox,
// xcompmgr) and starts Podium --runs times (10 by default), each in a fresh
// copy of the program folder, with PODIUM_TRACE set: Podium then marks its
// steps on the monotonic clock (see src/shell/trace.h), which this program
// sets against the moment it started the process. After each start Podium
// stays idle for two seconds and its resident memory is read.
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

long residentKb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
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
    if (!startVirtualDesktop()) {
        std::fprintf(stderr, "could not start Xvfb\n");
        stopVirtualDesktop();
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QGuiApplication app(argc, argv);
        QList<QString> order;
        QMap<QString, QList<double>> marks; // ms after the start, per mark
        QList<double> exposed, rss;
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
                podium.waitForReadyRead(50);
                trace += podium.readAllStandardError();
                up = trace.contains(" toolbar exposed\n");
            }
            if (!up) {
                std::fprintf(stderr, "run %d: the toolbar did not appear\n", run + 1);
                result = 1;
                podium.kill();
                podium.waitForFinished(3000);
                break;
            }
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
            rss.append(double(residentKb(podium.processId())) / 1024.0);
            podium.terminate();
            if (!podium.waitForFinished(3000)) {
                podium.kill();
                podium.waitForFinished(3000);
            }
        }
        if (!exposed.isEmpty()) {
            std::printf("Start -> toolbar exposed over %lld runs: median %.1f ms, best %.1f ms, worst %.1f ms\n",
                        static_cast<long long>(exposed.size()), median(exposed),
                        *std::min_element(exposed.begin(), exposed.end()),
                        *std::max_element(exposed.begin(), exposed.end()));
            std::printf("Idle RSS after 2 s: median %.1f MB\n", median(rss));
            std::printf("\nWhere the time goes (median ms after the process was started; step = since the mark "
                        "before):\n");
            double before = 0;
            for (const QString &what : order) {
                const double at = median(marks.value(what));
                std::printf("  %8.1f  %+8.1f  %s\n", at, at - before, qPrintable(what));
                before = at;
            }
        }
    }
    stopVirtualDesktop();
    return result;
}

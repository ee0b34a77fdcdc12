#include "virtual_desktop.h"

#include "desktop_session.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <unistd.h>

namespace desktop {

namespace {
QList<QProcess *> services;

void stopServices()
{
    for (auto it = services.rbegin(); it != services.rend(); ++it) {
        (*it)->kill();
        (*it)->waitForFinished(2000);
        delete *it;
    }
    services.clear();
}

QProcess *startService(const QString &program, const QStringList &args)
{
    auto *p = new QProcess;
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setStandardOutputFile(QProcess::nullDevice());
    p->start(program, args);
    p->waitForStarted(5000);
    services.append(p);
    return p;
}

// A free display number: no lock file and no socket for it.
int freeDisplay()
{
    for (int n = 90 + getpid() % 300;; ++n) {
        if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) &&
            !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            return n;
    }
}
} // namespace

bool startVirtualDesktop()
{
    const int n = freeDisplay();
    const QString disp = QStringLiteral(":%1").arg(n);
    startService(QStringLiteral("Xvfb"),
                 {disp, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1920x1080x24"),
                  QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    for (int i = 0; i < 100 && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)); ++i)
        QThread::msleep(50);
    if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
        return false;
    qputenv("DISPLAY", disp.toLatin1());
    startService(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    // Windows mapped before the window manager runs get adopted late and
    // jump; wait until it has announced itself.
    bool managed = false;
    for (int i = 0; i < 200 && !managed; ++i) {
        managed = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                      .contains(QLatin1String("window id"));
        if (!managed)
            QThread::msleep(50);
    }
    startService(QStringLiteral("xcompmgr"), {});
    QThread::msleep(300);
    return managed;
}

void stopVirtualDesktop()
{
    stopServices();
}

qint64 processCpuNs(qint64 pid)
{
    qint64 total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(tid) + QStringLiteral("/schedstat"));
        if (f.open(QIODevice::ReadOnly))
            total += f.readAll().split(' ').value(0).toLongLong();
    }
    return total;
}

std::unique_ptr<QProcess> startMovingMouse(double seconds)
{
    QStringList args;
    const int moves = int(seconds * 100) + 50;
    for (int i = 0; i < moves; ++i) {
        const int x = 400 + (i * 7) % 900;
        const int y = 200 + (i * 3) % 500;
        args << QStringLiteral("mousemove") << QString::number(x) << QString::number(y) << QStringLiteral("sleep")
             << QStringLiteral("0.01");
    }
    auto p = std::make_unique<QProcess>();
    p->start(QStringLiteral("xdotool"), args);
    p->waitForStarted();
    return p;
}

} // namespace desktop

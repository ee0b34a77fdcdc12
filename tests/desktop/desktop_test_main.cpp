// Starts the virtual desktop, then Qt on it, then the tests.
#include "desktop_session.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <unistd.h>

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

bool startDesktop()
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
        managed =
            desktop::run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QLatin1String("window id"));
        if (!managed)
            QThread::msleep(50);
    }
    startService(QStringLiteral("xcompmgr"), {});
    QThread::msleep(300);
    return managed;
}
} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing tests must not need a desktop.
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]).startsWith("--gtest_list_tests"))
            return RUN_ALL_TESTS();
    }
    if (!startDesktop()) {
        std::fprintf(stderr, "could not start Xvfb\n");
        stopServices();
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QGuiApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    stopServices();
    return result;
}

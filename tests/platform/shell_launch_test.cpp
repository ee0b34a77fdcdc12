#include "platform/shell_launch.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
QString writeScript(const QTemporaryDir &dir, const QString &name, const QByteArray &body)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path;
}
} // namespace

TEST(RunAndWait, MissingFileReturnsFalseAtOnce)
{
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(platform::startFileAndWait(QStringLiteral("/nonexistent/ttscn.msi"), {}, {}));
    EXPECT_LT(t.elapsed(), 1000);
}

TEST(RunAndWait, WaitsForTheProcessAndPassesArgumentsUntouched)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    // A name with shell syntax in it must reach the program as it is.
    const QString tricky = QStringLiteral("a b;$(touch %1/pwned)'\"").arg(dir.path());
    const QString script = writeScript(dir, QStringLiteral("run me.sh"), "sleep 0.3\nprintf '%s' \"$1\" > \"$2\"\n");
    bool eventsRan = false;
    QTimer::singleShot(50, [&] { eventsRan = true; });
    EXPECT_TRUE(platform::startFileAndWait(script, {tricky, out}, {}));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the wait returned before the program ended";
    EXPECT_EQ(QString::fromUtf8(f.readAll()), tricky);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pwned"))));
    EXPECT_TRUE(eventsRan) << "the event loop must keep running while waiting";
}

TEST(RunAndWait, ATerminateRequestEndsTheWait)
{
    QTemporaryDir dir;
    // The program outlives the wait (ending the wait does not end it); it
    // lets go of the test's output, which CTest would otherwise wait on.
    const QString script =
        writeScript(dir, QStringLiteral("long.sh"), "exec sleep 30 </dev/null >/dev/null 2>&1\n");
    bool terminate = false;
    QTimer::singleShot(200, [&] { terminate = true; });
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(platform::startFileAndWait(script, {}, [&] { return terminate; }));
    EXPECT_LT(t.elapsed(), 5000);
}

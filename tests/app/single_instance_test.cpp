// One Podium per desktop: the lock and socket handshake, in one process.
#include "app/single_instance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Claims the desktop from another thread, as a second start would from
// another process, while this thread answers.
SingleInstance::Claim claimElsewhere(const QString &folder, const QString &key, int timeoutMs = 5000)
{
    // Set last by the worker and polled below; result itself is a plain variable, so it is read
    // only after the join.
    std::atomic<bool> done = false;
    SingleInstance::Claim result = SingleInstance::Claim::Unchecked;
    std::thread second([&] {
        // Built and destroyed inside the worker, so whatever this instance holds is gone before
        // the helper returns and cannot affect a later claim.
        SingleInstance other(folder, key);
        result = other.claim(timeoutMs);
        done = true;
    });
    QElapsedTimer t;
    t.start();
    // The first instance lives in the calling thread and can answer only while events are
    // processed here; a plain join would leave the claim waiting until it timed out. With the
    // default 5000 ms the loop gives up after 10000 ms, leaving the claim 5 s beyond its own
    // limit.
    while (!done && t.elapsed() < timeoutMs + 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    second.join();
    return result;
}

} // namespace

TEST(SingleInstance, SecondStartAsksTheFirstToComeForward)
{
    QTemporaryDir folder;
    SingleInstance first(folder.path(), QStringLiteral("podium-1-_0"));
    int requests = 0;
    QObject::connect(&first, &SingleInstance::showRequested, [&] { ++requests; });
    ASSERT_EQ(first.claim(), SingleInstance::Claim::First);

    EXPECT_EQ(claimElsewhere(folder.path(), QStringLiteral("podium-1-_0")), SingleInstance::Claim::AlreadyRunning);
    QCoreApplication::processEvents();
    EXPECT_EQ(requests, 1);
    // A second round shows that the holder goes on answering after its first request, and that
    // each claim adds exactly one.
    EXPECT_EQ(claimElsewhere(folder.path(), QStringLiteral("podium-1-_0")), SingleInstance::Claim::AlreadyRunning);
    EXPECT_EQ(requests, 2);

    // Another desktop is another Podium.
    SingleInstance elsewhere(folder.path(), QStringLiteral("podium-1-_1"));
    EXPECT_EQ(elsewhere.claim(), SingleInstance::Claim::First);
}

TEST(SingleInstance, DesktopIsFreeAgainWhenTheFirstEnds)
{
    QTemporaryDir folder;
    {
        // The inner scope matters: the destructor must run before next claims the same key in the
        // same folder.
        SingleInstance first(folder.path(), QStringLiteral("k"));
        ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    }
    SingleInstance next(folder.path(), QStringLiteral("k"));
    EXPECT_EQ(next.claim(), SingleInstance::Claim::First);
}

TEST(SingleInstance, SocketLeftByAKilledPodiumDoesNotBlockTheNext)
{
    QTemporaryDir folder;
    // What a killed process leaves: a bound socket file nobody listens on.
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("k.socket")));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    qstrncpy(addr.sun_path, path.constData(), sizeof addr.sun_path);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    // Closing the descriptor does not remove the file that bind created, so the path stays
    // occupied with no listener behind it.
    close(fd);

    SingleInstance next(folder.path(), QStringLiteral("k"));
    int requests = 0;
    QObject::connect(&next, &SingleInstance::showRequested, [&] { ++requests; });
    ASSERT_EQ(next.claim(), SingleInstance::Claim::First);
    // Being First is not enough: next must also be reachable through its socket despite the
    // leftover file, which a second claim and its single request prove.
    EXPECT_EQ(claimElsewhere(folder.path(), QStringLiteral("k")), SingleInstance::Claim::AlreadyRunning);
    EXPECT_EQ(requests, 1);
}

TEST(SingleInstance, HolderThatNeverAnswersIsReportedAndNotReplaced)
{
    QTemporaryDir folder;
    SingleInstance first(folder.path(), QStringLiteral("k"));
    ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    // This thread does not run its event loop: the first cannot answer.
    SingleInstance second(folder.path(), QStringLiteral("k"));
    // The first is still in scope and holds the key, so silence must not be taken for a free
    // desktop. The short 300 ms limit keeps the blocked wait brief.
    EXPECT_EQ(second.claim(300), SingleInstance::Claim::NoAnswer);
}

TEST(SingleInstance, WithoutAPrivateFolderNothingIsChecked)
{
    SingleInstance unchecked(QString(), QStringLiteral("k"));
    // Unchecked differs from First, so a caller can tell a skipped check from a claim that was
    // won.
    EXPECT_EQ(unchecked.claim(), SingleInstance::Claim::Unchecked);
}

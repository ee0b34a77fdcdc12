// Sound files played on a real audio output: a sound server with a null
// sink stands in for the sound card, and takes the audio at the pace a
// card would.
#include "platform/sound_player.h"

#include "platform/sound_test_support.h"
#include "support/wait_until.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#include <sanitizer/lsan_interface.h>
#endif
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using platform::SoundPlayer;

namespace {

// The socket file appears before the server listens on it; a client that
// comes in between is refused.
bool acceptsConnections(const QString &socketPath)
{
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    const bool accepted = ::connect(probe, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(probe);
    return accepted;
}

// A private sound server with one null sink, for the whole test program. It
// must be up before the program first asks for audio devices, and it must
// outlive the program: Qt's sound system disconnects from it only while the
// libraries unload, after every destructor the tests could run, and a server
// that goes away under a connected client makes the client's sound thread
// race the unloading (libpulse then aborts the finished program). So a shell
// watches a pipe from this program and stops the server once the pipe closes,
// which happens only when the program has fully ended.
class NullSinkServer : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (server.isEmpty())
            return;
        // Never deleted (deleting it would kill the watcher before the end),
        // but kept where a leak check still finds it.
        watcher_ = new QProcess;
        QProcess *watcher = watcher_;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        watcher->setProcessEnvironment(env);
        watcher->setProgram(QStringLiteral("/bin/sh"));
        watcher->setArguments({QStringLiteral("-c"),
                               QStringLiteral("\"$0\" \"$@\" & server=$!; read -r _; "
                                              "kill -TERM $server; wait $server"),
                               server, QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                               QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disallow-exit"),
                               QStringLiteral("--load=module-null-sink sink_name=nullsink"),
                               QStringLiteral("--load=module-native-protocol-unix")});
        watcher->setStandardOutputFile(QProcess::nullDevice());
        watcher->setStandardErrorFile(QProcess::nullDevice());
        watcher->start();
        if (!watcher->waitForStarted())
            return;
        const QString socket = runtime_.filePath(QStringLiteral("pulse/native"));
        if (!support::waitUntil([&] { return acceptsConnections(socket); }, 20000))
            return;
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        running_ = true;
    }
    static bool running() { return running_; }

private:
    QTemporaryDir runtime_;
    static inline bool running_ = false;
    static inline QProcess *watcher_ = nullptr;
};

const auto *const kServer = ::testing::AddGlobalTestEnvironment(new NullSinkServer);

// Qt tears its PulseAudio engines down while its library unloads, after
// main(), and libpulse now and then aborts there on a race between the
// engine's sound thread and that teardown (an assertion in its main loop's
// cleanup), long after every test has passed. The program therefore ends
// once the results are printed, without running the library teardown; a
// leak check, where one is built in, runs first.
class EndWithoutTeardown : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest &unitTest) override
    {
        std::fflush(stdout);
        std::fflush(stderr);
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
        if (__lsan_do_recoverable_leak_check() != 0)
            std::_Exit(1);
#endif
#endif
        std::_Exit(unitTest.Passed() ? 0 : 1);
    }
};

const bool kEndsWithoutTeardown = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndWithoutTeardown);
    return true;
}();

} // namespace

TEST(SoundPlayerOnADevice, PlaysAHalfSecondSoundAndReportsTheEndAfterHalfASecond)
{
    if (!NullSinkServer::running())
        GTEST_SKIP() << "pulseaudio could not be started";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(sound_test::writeFile(file, sound_test::toneWav(500)));
    EXPECT_EQ(SoundPlayer::duration(file), 500);

    SoundPlayer player;
    int finished = 0;
    QObject::connect(&player, &SoundPlayer::finished, [&] { ++finished; });
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(player.play(file));
    EXPECT_TRUE(player.isPlaying());
    bool heardOnDevice = false;
    ASSERT_TRUE(support::waitUntil([&] {
        heardOnDevice = heardOnDevice || player.isAudible();
        return finished > 0;
    }));
    const qint64 took = clock.elapsed();
    EXPECT_TRUE(heardOnDevice);
    EXPECT_GE(took, 450);
    EXPECT_LE(took, 1200);
    EXPECT_FALSE(player.isPlaying());
    support::letTimePass(200);
    EXPECT_EQ(finished, 1);
}

TEST(SoundPlayerOnADevice, StopEndsTheSoundWithoutAnEnd)
{
    if (!NullSinkServer::running())
        GTEST_SKIP() << "pulseaudio could not be started";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(sound_test::writeFile(file, sound_test::toneWav(500)));
    SoundPlayer player;
    int finished = 0;
    QObject::connect(&player, &SoundPlayer::finished, [&] { ++finished; });
    ASSERT_TRUE(player.play(file));
    support::letTimePass(200);
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    support::letTimePass(1500);
    EXPECT_EQ(finished, 0);
}

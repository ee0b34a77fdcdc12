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

#include <csignal>

using platform::SoundPlayer;

namespace {

// A private sound server with one null sink, for the whole test program. It
// must be up before the program first asks for audio devices, and it stays
// up until the program's end: Qt's sound system is still connected to it
// when the tests are over.
class NullSinkServer : public ::testing::Environment {
public:
    ~NullSinkServer() override
    {
        if (pid_ > 0)
            ::kill(pid_t(pid_), SIGKILL);
    }
    void SetUp() override
    {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (server.isEmpty())
            return;
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        process.setProcessEnvironment(env);
        process.setProgram(server);
        process.setArguments({QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                              QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disallow-exit"),
                              QStringLiteral("--load=module-null-sink sink_name=nullsink"),
                              QStringLiteral("--load=module-native-protocol-unix")});
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        if (!process.startDetached(&pid_))
            return;
        const QString socket = runtime_.filePath(QStringLiteral("pulse/native"));
        if (!support::waitUntil([&] { return QFile::exists(socket); }, 20000))
            return;
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        running_ = true;
    }
    static bool running() { return running_; }

private:
    QTemporaryDir runtime_;
    qint64 pid_ = 0;
    static inline bool running_ = false;
};

const auto *const kServer = ::testing::AddGlobalTestEnvironment(new NullSinkServer);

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

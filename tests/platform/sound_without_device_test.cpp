// Sound files on a machine without an audio device: the sound plays
// silently on a clock, so its end still comes after its length, and a file
// that cannot be played at all ends too, so that nothing waits forever.
#include "platform/sound_player.h"

#include "platform/sound_test_support.h"
#include "support/wait_until.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::SoundPlayer;

namespace {

// No sound server at all: a socket that is not there.
const bool kNoServer = [] {
    qputenv("PULSE_SERVER", "unix:/nonexistent/podium-no-sound");
    return true;
}();

// Plays a file and says after how many milliseconds it ended (-1: never).
qint64 playUntilTheEnd(SoundPlayer &player, const QString &file, bool expectReadable)
{
    int finished = 0;
    const auto connection = QObject::connect(&player, &SoundPlayer::finished, [&] { ++finished; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(player.play(file), expectReadable);
    EXPECT_FALSE(player.isAudible());
    const bool ended = support::waitUntil([&] { return finished > 0; }, 5000);
    QObject::disconnect(connection);
    return ended ? clock.elapsed() : -1;
}

} // namespace

TEST(SoundPlayerWithoutADevice, EveryFileEndsAfterItsLengthOrAtOnce)
{
    QTemporaryDir dir;
    const QString tone = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(sound_test::writeFile(tone, sound_test::toneWav(500)));
    // ADPCM: a length of 600 ms in the header, samples Podium cannot read.
    const QString adpcm = dir.filePath(QStringLiteral("adpcm.wav"));
    QByteArray bytes = sound_test::wavFile(2, 1, 8000, 4, QByteArray(600, '\0'));
    qToLittleEndian<quint32>(1000, bytes.data() + 28);
    ASSERT_TRUE(sound_test::writeFile(adpcm, bytes));
    const QString broken = dir.filePath(QStringLiteral("broken.wav"));
    ASSERT_TRUE(sound_test::writeFile(broken, "RIFF....junk"));

    SoundPlayer player;
    const qint64 toneTook = playUntilTheEnd(player, tone, true);
    EXPECT_GE(toneTook, 480);
    EXPECT_LE(toneTook, 800);
    const qint64 adpcmTook = playUntilTheEnd(player, adpcm, false);
    EXPECT_GE(adpcmTook, 580);
    EXPECT_LE(adpcmTook, 900);
    for (const QString &file : {broken, dir.filePath(QStringLiteral("missing.wav"))}) {
        const qint64 took = playUntilTheEnd(player, file, false);
        EXPECT_GE(took, 0);
        EXPECT_LE(took, 200);
    }
}

TEST(SoundPlayerWithoutADevice, AnotherPlayCutsOffTheFirstWithoutItsEnd)
{
    QTemporaryDir dir;
    const QString tone = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(sound_test::writeFile(tone, sound_test::toneWav(300)));
    SoundPlayer player;
    int finished = 0;
    QObject::connect(&player, &SoundPlayer::finished, [&] { ++finished; });
    QElapsedTimer clock;
    clock.start();
    player.play(tone);
    support::letTimePass(150);
    player.play(tone);
    ASSERT_TRUE(support::waitUntil([&] { return finished > 0; }));
    EXPECT_GE(clock.elapsed(), 430);
    support::letTimePass(300);
    EXPECT_EQ(finished, 1);
}

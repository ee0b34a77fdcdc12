// Sound files as the countdown's bell and anything else that plays a file
// reads them: every plain encoding comes out as the same 16-bit samples, and
// a file that cannot be played still tells its length where it can.
#include "platform/wav_file.h"

#include "platform/sound_test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;
using sound_test::wavFile;

namespace {

QByteArray le(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out.append(char(b));
    return out;
}

} // namespace

TEST(WavFile, EveryPlainEncodingReadsAsTheSameSixteenBitSamples)
{
    struct Case {
        const char *name;
        quint16 format;
        int bits;
        QByteArray data; // the samples 0, full positive, full negative
    };
    const Case cases[] = {
        {"8-bit", 1, 8, le({0x80, 0xFF, 0x00})},
        {"16-bit", 1, 16, le({0, 0, 0xFF, 0x7F, 0x00, 0x80})},
        {"24-bit", 1, 24, le({0, 0, 0, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x80})},
        {"32-bit", 1, 32, le({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x80})},
        {"float", 3, 32, le({0, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0xBF})},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".wav"));
        ASSERT_TRUE(sound_test::writeFile(path, wavFile(c.format, 1, 8000, c.bits, c.data)));
        const std::optional<PcmSound> sound = readWav(path);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->sampleRate, 8000);
        EXPECT_EQ(sound->channels, 1);
        ASSERT_EQ(sound->samples.size(), 3u);
        EXPECT_EQ(sound->samples[0], 0);
        EXPECT_GE(sound->samples[1], 32510);
        EXPECT_LE(sound->samples[2], -32512);
    }
}

TEST(WavFile, LengthComesFromTheHeaderEvenWhenTheSamplesCannotBeRead)
{
    QTemporaryDir dir;
    const QString tone = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(sound_test::writeFile(tone, sound_test::toneWav(500)));
    ASSERT_TRUE(readWavInfo(tone));
    EXPECT_EQ(readWavInfo(tone)->durationMs, 500);
    EXPECT_EQ(readWav(tone)->frames(), 22050);

    // ADPCM (format 2), 1000 bytes a second for 1500 bytes.
    const QString adpcm = dir.filePath(QStringLiteral("adpcm.wav"));
    QByteArray bytes = wavFile(2, 1, 8000, 4, QByteArray(1500, '\0'));
    qToLittleEndian<quint32>(1000, bytes.data() + 28); // bytes a second
    ASSERT_TRUE(sound_test::writeFile(adpcm, bytes));
    ASSERT_TRUE(readWavInfo(adpcm));
    EXPECT_FALSE(readWavInfo(adpcm)->decodable);
    EXPECT_EQ(readWavInfo(adpcm)->durationMs, 1500);
    EXPECT_FALSE(readWav(adpcm));

    // A data chunk cut short gives what is there.
    const QString cut = dir.filePath(QStringLiteral("cut.wav"));
    ASSERT_TRUE(sound_test::writeFile(cut, sound_test::toneWav(500).left(44 + 2000)));
    EXPECT_EQ(readWav(cut)->frames(), 1000);

    const QString text = dir.filePath(QStringLiteral("text.wav"));
    ASSERT_TRUE(sound_test::writeFile(text, "not a sound at all"));
    EXPECT_FALSE(readWavInfo(text));
    EXPECT_FALSE(readWav(text));
    EXPECT_FALSE(readWavInfo(dir.filePath(QStringLiteral("missing.wav"))));
}

/*
 * Parses RIFF WAVE files by hand and turns their samples into interleaved 16-bit values. Both
 * public readers open the file and let readLayout walk the chunks; readWavInfo hands back just the
 * header facts, while readWav goes on to seek to the data and convert it through sampleAt. The
 * decodable flag set by readLayout is what permits that second step, since it also vouches for the
 * block size used as divisor and stride.
 */
#include "platform/wav_file.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

constexpr quint16 kFormatPcm = 1;
constexpr quint16 kFormatFloat = 3;
constexpr quint16 kFormatExtensible = 0xFFFE;

struct Layout {
    WavInfo info;
    quint16 format = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
    // Stays -1 until a data chunk is met, which is how a file without one is told apart.
    qint64 dataOffset = -1;
    qint64 dataSize = 0;
};

// Walks the chunks of a RIFF WAVE file for "fmt " and "data".
std::optional<Layout> readLayout(QFile &file)
{
    const QByteArray riff = file.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return std::nullopt;
    Layout layout;
    bool haveFormat = false;
    qint64 avgBytesPerSecond = 0;
    while (!file.atEnd()) {
        const QByteArray header = file.read(8);
        if (header.size() < 8)
            break;
        const QByteArray id = header.left(4);
        // Widened to 64 bits so that adding a size near 4 GiB to the offset cannot overflow.
        const qint64 size = qFromLittleEndian<quint32>(header.constData() + 4);
        const qint64 start = file.pos();
        if (id == "fmt ") {
            // Reading at most 64 bytes is enough for the fields below; the seek at the loop's end
            // counts from start, not from where this read stopped.
            const QByteArray fmt = file.read(std::min<qint64>(size, 64));
            if (fmt.size() < 16)
                return std::nullopt;
            const char *d = fmt.constData();
            layout.format = qFromLittleEndian<quint16>(d);
            layout.info.channels = qFromLittleEndian<quint16>(d + 2);
            layout.info.sampleRate = int(qFromLittleEndian<quint32>(d + 4));
            avgBytesPerSecond = qFromLittleEndian<quint32>(d + 8);
            layout.blockAlign = qFromLittleEndian<quint16>(d + 12);
            layout.bitsPerSample = qFromLittleEndian<quint16>(d + 14);
            // 26 bytes is the least that holds the two bytes at offset 24.
            if (layout.format == kFormatExtensible && fmt.size() >= 26)
                layout.format = qFromLittleEndian<quint16>(d + 24); // the sub-format GUID's first two bytes
            haveFormat = true;
        } else if (id == "data") {
            layout.dataOffset = start;
            // A writer that never came back to fill in the size leaves 0 or
            // 0xFFFFFFFF; the data then runs to the end of the file.
            const qint64 rest = file.size() - start;
            layout.dataSize = (size == 0 || size > rest) ? rest : size;
            // With the data ahead of the format, the walk must go on to find "fmt ".
            if (haveFormat)
                break;
        }
        // Chunks are padded to an even length.
        if (!file.seek(start + size + (size & 1)))
            break;
    }
    // A rate above the int range turns negative in the cast and is refused here too, so the
    // division by it below is sound.
    if (!haveFormat || layout.dataOffset < 0 || layout.info.channels <= 0 || layout.info.sampleRate <= 0)
        return std::nullopt;
    const int bits = layout.bitsPerSample;
    layout.info.decodable = (layout.format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                            (layout.format == kFormatFloat && (bits == 32 || bits == 64));
    // Samples must be packed without padding: 24-bit stereo needs a block of 6 bytes, and one of 8
    // is not decoded. This also rules out a zero block size.
    if (layout.info.decodable && layout.blockAlign != layout.info.channels * bits / 8)
        layout.info.decodable = false;
    // Whole frames first, then time: 352800 bytes in blocks of 4 are 88200 frames, at 44100 Hz
    // 2000 ms. Other encodings rely on the header's byte rate, and keep -1 when that is zero.
    if (layout.info.decodable)
        layout.info.durationMs = layout.dataSize / layout.blockAlign * 1000 / layout.info.sampleRate;
    else if (avgBytesPerSecond > 0)
        layout.info.durationMs = layout.dataSize * 1000 / avgBytesPerSecond;
    return layout;
}

qint16 fromFloat(double value)
{
    return qint16(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
}

// One sample of the data as 16 bits.
qint16 sampleAt(const uchar *p, quint16 format, int bits)
{
    if (format == kFormatFloat) {
        if (bits == 32) {
            float f;
            std::memcpy(&f, p, 4);
            return fromFloat(double(qFromLittleEndian(f)));
        }
        double f;
        std::memcpy(&f, p, 8);
        return fromFloat(qFromLittleEndian(f));
    }
    switch (bits) {
    case 8:
        // 8-bit samples are unsigned around 128: 0 gives -32768, 255 gives 32512.
        return qint16((int(p[0]) - 128) * 256);
    case 16:
        return qFromLittleEndian<qint16>(p);
    case 24:
        // Skips the lowest byte and keeps the upper two: 56 34 12 (hex) gives 0x1234.
        return qint16(qFromLittleEndian<qint16>(p + 1));
    default:
        return qint16(qFromLittleEndian<qint32>(p) >> 16);
    }
}

} // namespace

std::optional<WavInfo> readWavInfo(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<Layout> layout = readLayout(file);
    if (!layout)
        return std::nullopt;
    return layout->info;
}

std::optional<PcmSound> readWav(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<Layout> layout = readLayout(file);
    if (!layout || !layout->info.decodable || !file.seek(layout->dataOffset))
        return std::nullopt;
    const QByteArray data = file.read(layout->dataSize);
    const int bytes = layout->bitsPerSample / 8;
    PcmSound sound;
    sound.sampleRate = layout->info.sampleRate;
    sound.channels = layout->info.channels;
    // Dividing first drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames, 4
    // samples.
    const qsizetype count = data.size() / layout->blockAlign * layout->info.channels;
    sound.samples.resize(std::size_t(count));
    const auto *p = reinterpret_cast<const uchar *>(data.constData());
    for (qsizetype i = 0; i < count; ++i)
        sound.samples[std::size_t(i)] = sampleAt(p + i * bytes, layout->format, layout->bitsPerSample);
    return sound;
}

} // namespace platform

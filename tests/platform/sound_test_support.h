/*
 * Builds WAV files in memory and saves them for the sound tests: toneWav passes its samples to
 * wavFile, and writeFile puts the finished bytes on disk.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace sound_test {

// A RIFF WAV file: the header fields as given, then `data`.
inline QByteArray wavFile(quint16 format, int channels, int rate, int bits, const QByteArray &data)
{
    QByteArray out;
    auto u32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto u16 = [&out](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    const int blockAlign = channels * bits / 8;
    out += "RIFF";
    // Counts the bytes after this field, 36 plus the data; the file itself is 44 plus the data.
    u32(quint32(4 + 8 + 16 + 8 + data.size()));
    out += "WAVE";
    out += "fmt ";
    u32(16);
    u16(format);
    u16(quint16(channels));
    u32(quint32(rate));
    // Four-bit mono gives a blockAlign of 0; without the floor of 1 the byte rate would be 0 too.
    u32(quint32(rate * std::max(1, blockAlign)));
    u16(quint16(blockAlign));
    u16(quint16(bits));
    out += "data";
    u32(quint32(data.size()));
    out += data;
    return out;
}

// A 440 Hz tone of `ms` milliseconds, 16-bit mono.
inline QByteArray toneWav(int ms, int rate = 44100)
{
    QByteArray data;
    const int frames = rate * ms / 1000;
    for (int i = 0; i < frames; ++i) {
        const auto v = qint16(std::lround(8000 * std::sin(2 * M_PI * 440 * i / rate)));
        char b[2];
        qToLittleEndian(v, b);
        data.append(b, 2);
    }
    return wavFile(1, 1, rate, 16, data);
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Opening truncates an existing file; a short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace sound_test

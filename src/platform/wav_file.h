#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace platform {

// A sound file's audio as 16-bit samples, channels interleaved.
struct PcmSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<qint16> samples;
    qint64 frames() const { return channels > 0 ? qint64(samples.size()) / channels : 0; }
};

// What a WAV file's header says, whether or not its samples can be read.
struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    qint64 durationMs = -1; // -1 when the header gives no length
    bool decodable = false; // integer PCM (8 to 32 bits) or 32/64-bit float
};

// Reads a RIFF WAV file's header; nothing when it is not one.
std::optional<WavInfo> readWavInfo(const QString &path);

// Reads a RIFF WAV file's samples; nothing when it is not one or its
// encoding is not plain PCM or float. A data chunk cut short (a file copied
// half) gives the samples that are there.
std::optional<PcmSound> readWav(const QString &path);

} // namespace platform

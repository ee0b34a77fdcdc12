// chime OUT.wav
// A wind chime of five tuned metal tubes, struck a few times by the wind,
// ringing out over about three seconds: 44.1 kHz, 16-bit, mono.
//
// A tube hung by a string rings with the modes of a free bar, whose
// frequencies stand in the ratios 1 : 2.756 : 5.404 : 8.933; the higher
// modes die away faster, which gives the bright strike and the soft tail.
// The tubes are tuned to a major pentatonic scale, so any two strikes
// sound well together.
#include "artgen_registry.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kSeconds = 3.2;

struct Mode {
    double ratio;
    double level;
    double decaySeconds; // time to fall to 1/e
};
constexpr Mode kModes[] = {{1.0, 1.0, 1.6}, {2.756, 0.45, 0.7}, {5.404, 0.22, 0.3}, {8.933, 0.1, 0.15}};

// C6 D6 E6 G6 A6: a major pentatonic scale high enough to sound like small
// tubes.
constexpr double kTubes[] = {1046.50, 1174.66, 1318.51, 1567.98, 1760.00};

struct Strike {
    double time;
    int tube;
    double strength;
};
// The wind's pattern: a run of strikes, closer together at first, fading.
constexpr Strike kStrikes[] = {{0.00, 2, 1.0},  {0.12, 4, 0.8}, {0.27, 0, 0.9}, {0.41, 3, 0.7}, {0.60, 1, 0.75},
                               {0.83, 4, 0.55}, {1.10, 2, 0.5}, {1.42, 0, 0.4}, {1.80, 3, 0.3}};

int writeChime(const QStringList &args)
{
    if (args.size() != 1) {
        std::fprintf(stderr, "chime: OUT.wav\n");
        return 2;
    }
    const auto frames = std::size_t(kRate * kSeconds);
    std::vector<double> mix(frames, 0.0);
    for (const Strike &strike : kStrikes) {
        const auto start = std::size_t(strike.time * kRate);
        const double base = kTubes[strike.tube];
        for (const Mode &mode : kModes) {
            const double frequency = base * mode.ratio;
            const double step = 2 * M_PI * frequency / kRate;
            for (std::size_t i = start; i < frames; ++i) {
                const double t = double(i - start) / kRate;
                // A 2 ms attack keeps the strike from clicking.
                const double attack = std::min(1.0, t / 0.002);
                const double envelope = attack * std::exp(-t / mode.decaySeconds);
                if (envelope < 1e-5 && t > 0.01)
                    break;
                mix[i] += strike.strength * mode.level * envelope * std::sin(step * double(i - start));
            }
        }
    }
    // The last half second fades to silence, so the sound ends cleanly.
    const auto fade = std::size_t(0.5 * kRate);
    for (std::size_t i = frames - fade; i < frames; ++i)
        mix[i] *= double(frames - i) / double(fade);
    double peak = 0;
    for (double v : mix)
        peak = std::max(peak, std::abs(v));
    const double gain = peak > 0 ? 0.7 * 32767 / peak : 0;

    QByteArray data;
    data.resize(qsizetype(frames * 2));
    for (std::size_t i = 0; i < frames; ++i)
        qToLittleEndian(qint16(std::lround(mix[i] * gain)), data.data() + i * 2);

    QByteArray wav;
    auto u32 = [&wav](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wav.append(b, 4);
    };
    auto u16 = [&wav](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wav.append(b, 2);
    };
    wav += "RIFF";
    u32(quint32(36 + data.size()));
    wav += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    wav += "data";
    u32(quint32(data.size()));
    wav += data;

    QFile out(args[0]);
    if (!out.open(QIODevice::WriteOnly) || out.write(wav) != wav.size()) {
        std::fprintf(stderr, "chime: cannot write %s\n", qPrintable(args[0]));
        return 1;
    }
    return 0;
}

} // namespace

PODIUM_ART_GENERATOR(chime, writeChime);

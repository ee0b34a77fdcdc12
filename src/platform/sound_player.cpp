#include "platform/sound_player.h"

#include "platform/sound_output.h"
#include "platform/wav_file.h"

#include <algorithm>

namespace platform {
namespace {

// How often the sound is looked at: the end comes within this of its time.
constexpr int kTickMs = 10;
// A device still playing this long after the sound's end is given up.
constexpr qint64 kDrainMs = 5000;

} // namespace

SoundPlayer::SoundPlayer(QObject *parent) : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &SoundPlayer::tick);
}

SoundPlayer::~SoundPlayer()
{
    // The timer stops before any output is closed: closing a device may run
    // the event loop, and a tick then would close the same output again.
    stop();
}

bool SoundPlayer::play(const QString &file)
{
    stop();
    playing_ = true;
    if (std::optional<PcmSound> sound = readWav(file)) {
        // A sound file is short: it goes to the output whole.
        output_ = std::make_unique<SoundOutput>(sound->sampleRate, sound->channels);
        output_->write(sound->samples.data(), qsizetype(sound->samples.size()));
        output_->endInput();
        frames_ = sound->frames();
        timer_.start();
        return true;
    }
    // Not playable: its length still passes, so that whoever waits for the
    // end waits as long as the sound would have taken.
    const std::optional<WavInfo> info = readWavInfo(file);
    silentMs_ = info ? std::max<qint64>(0, info->durationMs) : 0;
    silentClock_.start();
    timer_.start();
    return false;
}

void SoundPlayer::stop()
{
    timer_.stop();
    output_.reset();
    draining_.clear();
    frames_ = 0;
    silentMs_ = -1;
    playing_ = false;
}

bool SoundPlayer::isAudible() const
{
    return output_ && output_->audible();
}

qint64 SoundPlayer::duration(const QString &file)
{
    const std::optional<WavInfo> info = readWavInfo(file);
    return info ? info->durationMs : -1;
}

void SoundPlayer::tick()
{
    // Outputs of sounds already over play out what the device still holds.
    // Those done are taken out of the list before they are closed: closing
    // an audio device may run the event loop, and this timer with it, and
    // the list must be whole then.
    std::vector<Draining> done;
    for (auto it = draining_.begin(); it != draining_.end();) {
        if (it->output->drained() || it->since.elapsed() > kDrainMs) {
            done.push_back(std::move(*it));
            it = draining_.erase(it);
        } else {
            ++it;
        }
    }
    done.clear();
    if (!playing_) {
        if (draining_.empty())
            timer_.stop();
        return;
    }
    if (!output_) {
        if (silentClock_.elapsed() >= silentMs_)
            finish();
        return;
    }
    output_->pump();
    // The end comes when the sound's length has passed since it started,
    // even where the device plays it a little late.
    if (output_->clockFrames() >= frames_)
        finish();
}

void SoundPlayer::finish()
{
    std::vector<Draining> draining = std::move(draining_);
    if (output_ && !output_->drained()) {
        draining.push_back({std::move(output_), {}});
        draining.back().since.start();
    }
    stop();
    draining_ = std::move(draining);
    if (!draining_.empty())
        timer_.start();
    emit finished();
}

} // namespace platform

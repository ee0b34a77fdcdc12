#include "platform/sound_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>

namespace platform {
namespace {

// The device holds this much; pausing stops it at once all the same.
constexpr int kDeviceBufferMs = 250;
// A device that takes audio but never plays it is given up after this.
constexpr qint64 kStallMs = 3000;

} // namespace

SoundOutput::SoundOutput(int sampleRate, int channels)
    : rate_(std::max(1, sampleRate)), channels_(std::max(1, channels))
{
    clock_.start();
    progressClock_.start();
}

SoundOutput::~SoundOutput()
{
    dropDevice();
}

void SoundOutput::write(const qint16 *samples, qsizetype count)
{
    if (count <= 0)
        return;
    received_ += count / channels_;
    if (!deviceTried_) {
        deviceTried_ = true;
        openDevice();
    }
    if (sink_) {
        pending_.insert(pending_.end(), samples, samples + count);
        pump();
    }
}

void SoundOutput::endInput()
{
    inputEnded_ = true;
}

void SoundOutput::openDevice()
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(rate_);
    format.setChannelCount(channels_);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return;
    sink_ = std::make_unique<QAudioSink>(device, format);
    sink_->setBufferSize(qsizetype(rate_) * channels_ * 2 * kDeviceBufferMs / 1000);
    device_ = sink_->start();
    // Without a sound server the start fails at once, without a signal.
    if (!device_ || sink_->error() != QAudio::NoError) {
        device_ = nullptr;
        sink_.reset();
        return;
    }
    progressClock_.restart();
    if (paused_)
        sink_->suspend();
}

void SoundOutput::dropDevice()
{
    device_ = nullptr;
    if (sink_) {
        sink_->stop();
        sink_.reset();
    }
    pending_.clear();
    pendingStart_ = 0;
}

void SoundOutput::pump()
{
    if (paused_ || !device_ || pendingStart_ >= pending_.size())
        return;
    const qsizetype room = sink_->bytesFree() / 2 / channels_ * channels_;
    const qsizetype count = std::min<qsizetype>(room, qsizetype(pending_.size() - pendingStart_));
    if (count <= 0)
        return;
    const qint64 bytes = device_->write(reinterpret_cast<const char *>(pending_.data() + pendingStart_), count * 2);
    if (bytes > 0) {
        pendingStart_ += std::size_t(bytes / 2);
        deviceFrames_ += bytes / 2 / channels_;
    }
    if (pendingStart_ > 65536 || pendingStart_ == pending_.size()) {
        pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(pendingStart_));
        pendingStart_ = 0;
    }
}

qint64 SoundOutput::playedFrames()
{
    if (sink_) {
        const QAudio::Error error = sink_->error();
        if (error == QAudio::NoError || error == QAudio::UnderrunError) {
            // The server's clock may run on for a moment after the pause
            // (it answers late on a busy machine); what has been heard stops
            // where the pause came, so no word is shown past it.
            if (paused_) {
                progressClock_.restart();
                return lastPlayed_;
            }
            // A device that ran dry after the last frame has played it all,
            // whatever its clock says.
            if (inputEnded_ && pendingStart_ >= pending_.size() && deviceFrames_ >= received_ &&
                sink_->state() == QAudio::IdleState)
                return received_;
            const qint64 played = std::min(deviceFrames_, sink_->processedUSecs() * rate_ / 1000000);
            if (played != lastPlayed_ || played >= deviceFrames_) {
                lastPlayed_ = played;
                progressClock_.restart();
                return played;
            }
            if (progressClock_.elapsed() < kStallMs)
                return played;
        }
        // The device failed or went away: the rest is heard by no one but
        // keeps its pace.
        clockPlayed_ = lastPlayed_;
        dropDevice();
        clock_.restart();
        carriedNs_ = 0;
    }
    advanceClock();
    return clockPlayed_;
}

qint64 SoundOutput::clockFrames()
{
    advanceClock();
    return clockPlayed_;
}

bool SoundOutput::drained()
{
    return !sink_ || (pendingStart_ >= pending_.size() && sink_->state() == QAudio::IdleState);
}

void SoundOutput::advanceClock()
{
    if (paused_)
        return;
    const qint64 ns = clock_.nsecsElapsed() + carriedNs_;
    clock_.restart();
    const qint64 frames = ns * rate_ / 1000000000;
    carriedNs_ = ns - frames * 1000000000 / rate_;
    // The clock cannot run ahead of the audio: a gap is a gap.
    clockPlayed_ = std::min(received_, clockPlayed_ + frames);
}

void SoundOutput::pause()
{
    if (paused_)
        return;
    advanceClock();
    if (sink_)
        lastPlayed_ = playedFrames();
    paused_ = true;
    if (sink_)
        sink_->suspend();
}

void SoundOutput::resume()
{
    if (!paused_)
        return;
    paused_ = false;
    if (sink_)
        sink_->resume();
    clock_.restart();
    carriedNs_ = 0;
    progressClock_.restart();
}

} // namespace platform

#include "platform/sound_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <deque>

namespace platform {
namespace {

// The device holds this much; pausing stops it at once all the same.
constexpr int kDeviceBufferMs = 250;
// A device that takes audio but never plays it is given up after this.
constexpr qint64 kStallMs = 3000;

} // namespace

// The queue the device pulls its audio from, as it has room for it. The
// device asks what is there before it reads, and is told when more comes.
class SoundOutput::Source : public QIODevice {
public:
    explicit Source(int frameBytes) : frameBytes_(frameBytes) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }

    void append(const qint16 *samples, qsizetype count)
    {
        queue_.insert(queue_.end(), reinterpret_cast<const char *>(samples),
                      reinterpret_cast<const char *>(samples + count));
        emit readyRead();
    }
    bool empty() const { return queue_.empty(); }
    // Frames the device has taken.
    qint64 takenFrames() const { return taken_ / frameBytes_; }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return qint64(queue_.size()) + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Whole frames only, so the channels never swap.
        const qint64 count = std::min<qint64>(maxSize, qint64(queue_.size())) / frameBytes_ * frameBytes_;
        std::copy_n(queue_.begin(), count, data);
        queue_.erase(queue_.begin(), queue_.begin() + count);
        taken_ += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    int frameBytes_;
    std::deque<char> queue_;
    qint64 taken_ = 0;
};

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
    if (sink_)
        source_->append(samples, count);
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
    // The device pulls: pushing with QAudioSink's own writer stalls on
    // PulseAudio once its first buffer is full.
    source_ = std::make_unique<Source>(channels_ * 2);
    sink_->start(source_.get());
    // Without a sound server the start fails at once, without a signal.
    if (sink_->error() != QAudio::NoError && sink_->error() != QAudio::UnderrunError) {
        sink_.reset();
        source_.reset();
        return;
    }
    progressClock_.restart();
    if (paused_)
        sink_->suspend();
}

void SoundOutput::dropDevice()
{
    if (sink_) {
        sink_->stop();
        sink_.reset();
    }
    source_.reset();
}

void SoundOutput::pump()
{
    // A device that went idle for want of audio is woken when there is some.
    if (sink_ && !paused_ && !source_->empty() && sink_->state() == QAudio::IdleState)
        emit source_->readyRead();
}

qint64 SoundOutput::playedFrames()
{
    if (sink_) {
        const QAudio::Error error = sink_->error();
        if (error == QAudio::NoError || error == QAudio::UnderrunError) {
            // A device that ran dry after the last frame has played it all,
            // whatever its clock says.
            const qint64 taken = source_->takenFrames();
            if (inputEnded_ && source_->empty() && sink_->state() == QAudio::IdleState)
                return received_;
            const qint64 played = std::min(taken, sink_->processedUSecs() * rate_ / 1000000);
            if (played != lastPlayed_ || paused_ || played >= taken) {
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
    return !sink_ || (source_->empty() && sink_->state() == QAudio::IdleState);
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

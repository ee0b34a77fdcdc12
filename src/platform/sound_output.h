#pragma once

#include <QElapsedTimer>

#include <memory>
#include <vector>

class QAudioSink;
class QIODevice;

namespace platform {

// Plays 16-bit audio handed over piece by piece on the default audio output,
// and says how far the listener has got. Where there is no output, or it
// fails or stalls, a clock stands in: the audio then takes its time all the
// same, heard by no one, so whoever waits for the end is never left hanging.
// Speech and sound files both play through it. Not a QObject: its owner
// calls pump() often (every 10 ms or so) from the thread that made it.
class SoundOutput {
public:
    SoundOutput(int sampleRate, int channels);
    ~SoundOutput();
    SoundOutput(const SoundOutput &) = delete;
    SoundOutput &operator=(const SoundOutput &) = delete;

    // Queues interleaved samples (a whole number of frames) behind those
    // given before. The device is opened with the first samples.
    void write(const qint16 *samples, qsizetype count);
    // No more samples will come: an output that ran dry has played them all.
    void endInput();
    // Hands queued samples to the device as it has room for them.
    void pump();

    // Frames the listener has heard so far; never more than were written.
    qint64 playedFrames();
    qint64 writtenFrames() const { return received_; }
    // Everything written was heard, and no more will come.
    bool done() { return inputEnded_ && playedFrames() >= received_; }
    // Frames that would have been heard by now at the audio's own pace,
    // counted from the first samples and held while paused, whatever the
    // device does: a device may start late or stop to refill its buffer.
    qint64 clockFrames();
    // The device has nothing left to play (true without a device).
    bool drained();

    // Holds the sound (and the clock) where it is, and goes on.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // A device is playing (false while the clock stands in).
    bool audible() const { return sink_ != nullptr; }
    int sampleRate() const { return rate_; }

private:
    void openDevice();
    void dropDevice();
    void advanceClock();

    int rate_;
    int channels_;
    qint64 received_ = 0; // frames given to write()
    bool inputEnded_ = false;
    bool paused_ = false;

    // The device.
    bool deviceTried_ = false;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice *device_ = nullptr;
    std::vector<qint16> pending_;
    std::size_t pendingStart_ = 0;
    qint64 deviceFrames_ = 0; // frames handed to the device
    qint64 lastPlayed_ = 0;
    QElapsedTimer progressClock_;

    // The clock that stands in for a device.
    QElapsedTimer clock_;
    qint64 carriedNs_ = 0;
    qint64 clockPlayed_ = 0;
};

} // namespace platform

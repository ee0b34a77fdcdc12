// The Linux speech backend: espeak-ng synthesizes on its own thread (see
// speech_espeak_engine.h), each voice plays its audio through Qt Multimedia
// and raises the word events when playback reaches each word. Without an
// audio device a clock stands in for playback, so speech still runs its
// course, silently, with the words paced as if heard.
#include "platform/speech_backend.h"
#include "platform/speech_espeak_engine.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTimer>

#include <deque>

namespace platform {
namespace {

using speech::EspeakEngine;
using speech::SynthesisJob;
using speech::TimedWord;

// How often playback is looked at: word events come within this of their
// sound.
constexpr int kTickMs = 10;
// The audio output holds this much; pausing stops it at once all the same.
constexpr int kOutputBufferMs = 250;
// An output that takes audio but never plays it is given up after this.
constexpr qint64 kStallMs = 3000;

class EspeakVoice final : public SpeechBackend {
public:
    explicit EspeakVoice(Hooks hooks) : hooks_(std::move(hooks))
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(kTickMs);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { tick(); });
    }
    ~EspeakVoice() override { drop(); }

    void speak(const QString &text) override
    {
        drop();
        if (text.isEmpty())
            return;
        job_ = EspeakEngine::instance().submit(text);
        if (!job_)
            return; // no working engine: the voice stays silent
        rate_ = job_->sampleRate();
        clock_.start();
        progressClock_.start();
        timer_.start();
    }

    void stop() override { drop(); }

    void pause() override
    {
        if (!job_ || paused_)
            return;
        advanceSilentClock();
        paused_ = true;
        if (sink_)
            sink_->suspend();
    }

    void resume() override
    {
        if (!job_ || !paused_)
            return;
        paused_ = false;
        if (sink_)
            sink_->resume();
        clock_.restart();
        carriedNs_ = 0;
        progressClock_.restart();
    }

    bool isSpeaking() const override { return job_ != nullptr; }
    bool isPaused() const override { return job_ != nullptr && paused_; }

private:
    void tick()
    {
        if (!job_) {
            timer_.stop();
            return;
        }
        std::vector<qint16> audio;
        std::vector<TimedWord> words;
        synthesisDone_ = job_->take(audio, words);
        received_ += qint64(audio.size());
        words_.insert(words_.end(), words.begin(), words.end());
        if (!audio.empty() && !outputTried_) {
            outputTried_ = true;
            openOutput();
        }
        if (sink_) {
            pending_.insert(pending_.end(), audio.begin(), audio.end());
            feedOutput();
        }

        const qint64 played = playedSamples();
        job_->setPlayedSamples(played);
        EspeakEngine::instance().wake();

        const quint64 generation = generation_;
        while (!words_.empty() && words_.front().sample <= played) {
            const TimedWord word = words_.front();
            words_.pop_front();
            if (hooks_.word)
                hooks_.word(word.position, word.length);
            if (generation != generation_)
                return; // the handler spoke anew or stopped
        }
        if (synthesisDone_ && words_.empty() && played >= received_)
            finish();
    }

    void openOutput()
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return;
        QAudioFormat format;
        format.setSampleRate(rate_);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            return;
        sink_ = std::make_unique<QAudioSink>(device, format);
        sink_->setBufferSize(qsizetype(rate_) * 2 * kOutputBufferMs / 1000);
        output_ = sink_->start();
        if (!output_ || sink_->error() != QAudio::NoError) {
            output_ = nullptr;
            sink_.reset();
            return;
        }
        if (paused_)
            sink_->suspend();
    }

    void feedOutput()
    {
        if (paused_ || !output_ || pendingStart_ >= pending_.size())
            return;
        const qsizetype free = sink_->bytesFree() / 2;
        const qsizetype count = std::min<qsizetype>(free, qsizetype(pending_.size() - pendingStart_));
        if (count <= 0)
            return;
        const qint64 bytes = output_->write(reinterpret_cast<const char *>(pending_.data() + pendingStart_), count * 2);
        if (bytes > 0) {
            pendingStart_ += std::size_t(bytes / 2);
            written_ += bytes / 2;
        }
        if (pendingStart_ > 65536 || pendingStart_ == pending_.size()) {
            pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(pendingStart_));
            pendingStart_ = 0;
        }
    }

    // How far the listener has got, in samples.
    qint64 playedSamples()
    {
        if (sink_) {
            const QAudio::Error error = sink_->error();
            if (error == QAudio::NoError || error == QAudio::UnderrunError) {
                // An output that ran dry after the last sample has played it
                // all, whatever its clock says.
                if (synthesisDone_ && pendingStart_ >= pending_.size() && sink_->state() == QAudio::IdleState)
                    return written_;
                const qint64 played = std::min(written_, sink_->processedUSecs() * rate_ / 1000000);
                if (played != lastPlayed_ || paused_ || played >= written_) {
                    lastPlayed_ = played;
                    progressClock_.restart();
                    return played;
                }
                if (progressClock_.elapsed() < kStallMs)
                    return played;
            }
            // The device failed or went away: the rest is heard by no one
            // but keeps its pace.
            silentPlayed_ = lastPlayed_;
            output_ = nullptr;
            sink_.reset();
            pending_.clear();
            pendingStart_ = 0;
            clock_.restart();
            carriedNs_ = 0;
        }
        advanceSilentClock();
        return silentPlayed_;
    }

    void advanceSilentClock()
    {
        if (sink_ || paused_ || !job_)
            return;
        const qint64 ns = clock_.nsecsElapsed() + carriedNs_;
        clock_.restart();
        const qint64 samples = ns * rate_ / 1000000000;
        carriedNs_ = ns - samples * 1000000000 / rate_;
        // Playback cannot run ahead of synthesis: a gap is a gap.
        silentPlayed_ = std::min(received_, silentPlayed_ + samples);
    }

    void finish()
    {
        // The sink has played everything it was given; drop it quietly.
        drop();
        if (hooks_.finished)
            hooks_.finished();
    }

    // Ends the current text and its playback; leaves the voice idle.
    void drop()
    {
        ++generation_;
        timer_.stop();
        if (job_) {
            job_->cancel();
            EspeakEngine::instance().wake();
            job_.reset();
        }
        output_ = nullptr;
        if (sink_) {
            sink_->stop();
            sink_.reset();
        }
        outputTried_ = false;
        pending_.clear();
        pendingStart_ = 0;
        words_.clear();
        received_ = written_ = silentPlayed_ = lastPlayed_ = 0;
        carriedNs_ = 0;
        synthesisDone_ = false;
        paused_ = false;
    }

    Hooks hooks_;
    QTimer timer_;
    std::shared_ptr<SynthesisJob> job_;
    int rate_ = 22050;
    quint64 generation_ = 0;
    bool synthesisDone_ = false;
    bool paused_ = false;
    std::deque<TimedWord> words_;
    qint64 received_ = 0; // samples taken from the synthesizer

    // Real output.
    bool outputTried_ = false;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice *output_ = nullptr;
    std::vector<qint16> pending_;
    std::size_t pendingStart_ = 0;
    qint64 written_ = 0;
    qint64 lastPlayed_ = 0;
    QElapsedTimer progressClock_;

    // Stand-in clock without output.
    QElapsedTimer clock_;
    qint64 carriedNs_ = 0;
    qint64 silentPlayed_ = 0;
};

} // namespace

std::unique_ptr<SpeechBackend> createSpeechBackend(SpeechBackend::Hooks hooks)
{
    return std::make_unique<EspeakVoice>(std::move(hooks));
}

int speechEngineVoiceCount()
{
    return EspeakEngine::instance().voiceCount();
}

} // namespace platform

// The Linux speech backend: espeak-ng synthesizes on its own thread (see
// speech_espeak_engine.h), each voice plays its audio through the sound
// output every sound of Podium plays through, and raises the word events
// when playback reaches each word. Without an audio device the output's
// clock stands in for playback, so speech still runs its course, silently,
// with the words paced as if heard.
#include "platform/sound_output.h"
#include "platform/speech_backend.h"
#include "platform/speech_espeak_engine.h"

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
        output_ = std::make_unique<SoundOutput>(job_->sampleRate(), 1);
        timer_.start();
    }

    void stop() override { drop(); }

    void pause() override
    {
        if (output_)
            output_->pause();
    }

    void resume() override
    {
        if (output_)
            output_->resume();
    }

    bool isSpeaking() const override { return job_ != nullptr; }
    bool isPaused() const override { return job_ != nullptr && output_->isPaused(); }

private:
    void tick()
    {
        if (!job_) {
            timer_.stop();
            return;
        }
        std::vector<qint16> audio;
        std::vector<TimedWord> words;
        const bool synthesisDone = job_->take(audio, words);
        words_.insert(words_.end(), words.begin(), words.end());
        output_->write(audio.data(), qsizetype(audio.size()));
        if (synthesisDone)
            output_->endInput();
        output_->pump();

        const qint64 played = output_->playedFrames();
        job_->setPlayedSamples(played);
        EspeakEngine::instance().wake();

        // A paused voice shows no word, not even one whose sound came just
        // before the pause: a busy event loop may handle its tick only after
        // the pause, and the highlight must hold where the pause found it.
        // The word comes at the first tick after resume.
        if (output_->isPaused())
            return;
        const quint64 generation = generation_;
        while (!words_.empty() && words_.front().sample <= played) {
            const TimedWord word = words_.front();
            words_.pop_front();
            if (hooks_.word)
                hooks_.word(word.position, word.length);
            if (generation != generation_)
                return; // the handler spoke anew or stopped
        }
        if (words_.empty() && output_->done())
            finish();
    }

    void finish()
    {
        // The output has played everything it was given; drop it quietly.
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
        output_.reset();
        words_.clear();
    }

    Hooks hooks_;
    QTimer timer_;
    std::shared_ptr<SynthesisJob> job_;
    std::unique_ptr<SoundOutput> output_;
    quint64 generation_ = 0;
    std::deque<TimedWord> words_;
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

QString speechEngineVoiceInstaller()
{
    // espeak-ng's voices come with its data package; nothing in a data
    // folder, which other users may be able to write to, is ever run for it.
    return {};
}

} // namespace platform

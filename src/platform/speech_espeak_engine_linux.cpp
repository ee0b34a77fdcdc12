/*
 * Turns texts into 16-bit audio and timed words on one background thread, so that callers never
 * wait for synthesis. submit() queues a job of text pieces; run() lets nextRunnable() choose a
 * job, then synthesizes one piece of it with the queue unlocked. onAudio() adds the results to the
 * job, and the voice collects them with take(). The voice reports its playback back to the job,
 * which holds synthesis to a limited lead. Where both locks are held, the engine's is taken before
 * the job's.
 */
#include "platform/speech_espeak_engine.h"

#include <espeak-ng/espeak_ng.h>

#include <algorithm>

namespace platform::speech {

// Adds to the caller's vectors and empties the job's own. The return value is read under the same
// lock, and done_ is set only after the last piece has ended, so true means that nothing follows
// what this call delivered.
bool SynthesisJob::take(std::vector<qint16> &audio, std::vector<TimedWord> &words)
{
    std::lock_guard lock(mutex_);
    audio.insert(audio.end(), audio_.begin(), audio_.end());
    audio_.clear();
    words.insert(words.end(), words_.begin(), words_.end());
    words_.clear();
    return done_;
}

void SynthesisJob::setPlayedSamples(qint64 samples)
{
    playedSamples_.store(samples);
}

// Only raises a flag: onAudio() ends a running synthesis at its next call, and nextRunnable()
// later takes the job off the queue.
void SynthesisJob::cancel()
{
    cancelled_.store(true);
}

EspeakEngine &EspeakEngine::instance()
{
    static EspeakEngine engine;
    return engine;
}

EspeakEngine::~EspeakEngine()
{
    {
        // Set under the lock so that run() cannot miss it between its check and its wait.
        // onAudio() looks at it too, so the join need not wait for a whole piece.
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wakeUp_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

bool EspeakEngine::initialize()
{
    // Start-up is tried once per process; after a failure later calls just return false.
    std::call_once(initOnce_, [this] {
        // The espeak_ng_* start-up reports a missing or broken data folder
        // instead of printing it and carrying on into a crash.
        espeak_ng_InitializePath(nullptr);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        const espeak_ng_STATUS status = espeak_ng_Initialize(&context);
        if (context)
            espeak_ng_ClearErrorContext(&context);
        if (status != ENS_OK)
            return;
        // In synchronous mode espeak_Synth() calls onAudio() on the calling thread and returns
        // when the piece is finished. synthesize() relies on this for the pointers it lends to the
        // callback.
        if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 100, nullptr) != ENS_OK)
            return;
        sampleRate_ = espeak_ng_GetSampleRate();
        if (sampleRate_ <= 0)
            return;
        espeak_SetSynthCallback(&EspeakEngine::onAudio);
        if (const espeak_VOICE **voices = espeak_ListVoices(nullptr))
            while (voices[voiceCount_])
                ++voiceCount_;
        usable_ = true;
    });
    return usable_;
}

int EspeakEngine::voiceCount()
{
    return initialize() ? voiceCount_ : 0;
}

std::shared_ptr<SynthesisJob> EspeakEngine::submit(const QString &text)
{
    if (!initialize())
        return nullptr;
    auto job = std::make_shared<SynthesisJob>();
    job->language_ = voiceLanguageForText(text);
    job->pieces_ = splitForSynthesis(text);
    job->sampleRate_ = sampleRate_;
    {
        std::lock_guard lock(mutex_);
        if (quit_)
            return nullptr;
        jobs_.push_back(job);
        // Started with the first job and under the lock, so two submits at once cannot start two
        // threads.
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
    }
    wakeUp_.notify_all();
    return job;
}

void EspeakEngine::wake()
{
    wakeUp_.notify_all();
}

std::shared_ptr<SynthesisJob> EspeakEngine::nextRunnable()
{
    // The caller holds mutex_. Jobs that are cancelled or out of pieces are marked done and
    // removed on the way.
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        SynthesisJob &job = **it;
        const bool over = job.cancelled() || job.nextPiece_ >= job.pieces_.size();
        if (over) {
            std::lock_guard jobLock(job.mutex_);
            job.done_ = true;
            it = jobs_.erase(it);
            continue;
        }
        qint64 ahead;
        {
            std::lock_guard jobLock(job.mutex_);
            // With 44100 samples synthesized and 22050 played, the job is 22050 ahead, one second
            // at 22050 Hz. A piece is synthesized whole, so the lead can pass the limit by up to
            // one piece.
            ahead = job.synthesizedSamples_ - job.playedSamples_.load();
        }
        if (ahead < qint64(kLeadSeconds) * sampleRate_) {
            // Round robin: the job goes to the back, so another voice's text
            // is served before this one's next piece.
            std::shared_ptr<SynthesisJob> picked = *it;
            jobs_.erase(it);
            jobs_.push_back(picked);
            return picked;
        }
        ++it;
    }
    return nullptr;
}

void EspeakEngine::run()
{
    std::unique_lock lock(mutex_);
    while (!quit_) {
        const std::shared_ptr<SynthesisJob> job = nextRunnable();
        if (!job) {
            // Jobs held back by playback are looked at again when the voice
            // reports progress; the timeout covers a voice that went away.
            wakeUp_.wait_for(lock, std::chrono::milliseconds(200));
            continue;
        }
        // The piece is claimed while the lock is held; the long synthesis then runs without it, so
        // submit() is not held up.
        const TextPiece piece = job->pieces_[job->nextPiece_++];
        lock.unlock();
        synthesize(*job, piece);
        lock.lock();
    }
    jobs_.clear();
}

void EspeakEngine::synthesize(SynthesisJob &job, const TextPiece &piece)
{
    if (job.language_ != currentLanguage_) {
        const QByteArray name = job.language_.toLatin1();
        if (espeak_SetVoiceByName(name.constData()) != EE_OK)
            espeak_SetVoiceByName("en");
        // The wanted language is noted even when English had to step in, so a missing voice is not
        // looked up again for each piece.
        currentLanguage_ = job.language_;
    }
    current_ = &job;
    currentPiece_ = &piece;
    currentCodePoints_ = codePointStarts(piece.text);
    {
        // espeak-ng times each piece from zero; this base turns its times into positions in the
        // whole job's audio.
        std::lock_guard lock(job.mutex_);
        currentBase_ = job.synthesizedSamples_;
    }
    const QByteArray utf8 = piece.text.toUtf8();
    espeak_Synth(utf8.constData(), std::size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                 nullptr);
    current_ = nullptr;
    currentPiece_ = nullptr;
}

int EspeakEngine::onAudio(short *samples, int count, espeak_EVENT *events)
{
    EspeakEngine &engine = instance();
    SynthesisJob *job = engine.current_;
    if (!job || job->cancelled() || engine.quit_)
        return 1; // stops this synthesis at once
    const std::vector<int> &starts = engine.currentCodePoints_;
    // The last entry of starts is the end of the text, not a code point. It lets starts[last]
    // below be read even for a word that ends the piece.
    const int codePoints = int(starts.size()) - 1;
    std::lock_guard lock(job->mutex_);
    for (const espeak_EVENT *e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        // Word positions count code points from 1; a zero-length word marks
        // the end of the text and is nothing to show.
        if (e->type != espeakEVENT_WORD || e->length <= 0)
            continue;
        const int first = e->text_position - 1;
        if (first < 0 || first >= codePoints)
            continue;
        const int last = std::min(first + e->length, codePoints);
        TimedWord word;
        // The event time is in milliseconds: 500 ms at 22050 Hz is 11025 samples after the base.
        // The 64-bit product matters, as 32 bits would overflow after about 97 seconds.
        word.sample = engine.currentBase_ + qint64(e->audio_position) * engine.sampleRate_ / 1000;
        const QString &text = engine.currentPiece_->text;
        word.position = engine.currentPiece_->start + starts[first];
        word.length = fitWordLength(text, starts[first], starts[last] - starts[first]);
        // espeak-ng reports parts of some words again ("3.5" then ".5"):
        // each stretch of the text is one word, once.
        if (word.position < job->wordsEnd_ || word.length <= 0)
            continue;
        // Counted in the whole text, across pieces: a word at 10 of length 3 sets 13, and a later
        // report at 11 is skipped.
        job->wordsEnd_ = word.position + word.length;
        job->words_.push_back(word);
    }
    if (samples && count > 0) {
        job->audio_.insert(job->audio_.end(), samples, samples + count);
        job->synthesizedSamples_ += count;
    }
    return 0;
}

} // namespace platform::speech

#pragma once

// Only on Linux: the espeak-ng engine behind speech there (Windows speaks
// through SAPI, in speech_sapi_voice_win.cpp).

#include "platform/speech_text.h"

#include <QString>

#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::speech {

// A word and the sample of the synthesized audio at which it begins.
struct TimedWord {
    qint64 sample = 0;
    int position = 0; // UTF-16 characters in the spoken text
    int length = 0;
};

// One text handed to the synthesizer: its audio and words appear piece by
// piece while the synthesizer works, and the voice that asked for it takes
// them as it plays. Shared between the synthesis thread and that voice.
class SynthesisJob {
public:
    // Moves the audio and the words made since the last call into the
    // caller's buffers. True once synthesis is over and everything is taken.
    bool take(std::vector<qint16> &audio, std::vector<TimedWord> &words);
    // Tells the synthesizer how far playback has got, so it stays a bounded
    // stretch ahead instead of holding a whole book in memory.
    void setPlayedSamples(qint64 samples);
    // Drops the job: its synthesis stops at the next audio block.
    void cancel();
    bool cancelled() const { return cancelled_.load(); }
    int sampleRate() const { return sampleRate_; }

private:
    friend class EspeakEngine;

    QString language_;
    std::vector<TextPiece> pieces_;
    std::size_t nextPiece_ = 0; // guarded by the engine's lock
    int sampleRate_ = 0;

    std::mutex mutex_;
    std::vector<qint16> audio_;
    std::vector<TimedWord> words_;
    qint64 synthesizedSamples_ = 0;
    int wordsEnd_ = 0; // where the last word reported ends
    bool done_ = false;

    std::atomic<qint64> playedSamples_{0};
    std::atomic<bool> cancelled_{false};
};

// The process's one espeak-ng instance. espeak-ng keeps global state and is
// not re-entrant, so every synthesis runs on one thread of this engine, one
// piece at a time; jobs of different voices take turns piece by piece.
class EspeakEngine {
public:
    static EspeakEngine &instance();
    ~EspeakEngine();

    // Installed voices; 0 when espeak-ng cannot start.
    int voiceCount();
    // Queues a text; null when espeak-ng cannot start.
    std::shared_ptr<SynthesisJob> submit(const QString &text);
    // A job's playback moved on or it was cancelled: the thread looks again.
    void wake();

    // Synthesis may run this far ahead of playback.
    static constexpr int kLeadSeconds = 30;

private:
    EspeakEngine() = default;
    bool initialize();
    void run();
    std::shared_ptr<SynthesisJob> nextRunnable();
    void synthesize(SynthesisJob &job, const TextPiece &piece);
    static int onAudio(short *samples, int count, espeak_EVENT *events);

    std::once_flag initOnce_;
    bool usable_ = false;
    int sampleRate_ = 0;
    int voiceCount_ = 0;

    std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::deque<std::shared_ptr<SynthesisJob>> jobs_;
    std::thread thread_;
    std::atomic<bool> quit_{false};

    // Synthesis thread only: what espeak-ng's callback is filling.
    QString currentLanguage_;
    SynthesisJob *current_ = nullptr;
    const TextPiece *currentPiece_ = nullptr;
    std::vector<int> currentCodePoints_;
    qint64 currentBase_ = 0;
};

} // namespace platform::speech

// The one synthesizer shared by every voice: it stays a bounded stretch
// ahead of playback, so a whole book read aloud never sits in memory, and
// a short text of another voice is not kept waiting behind a long one.
#include "platform/speech_espeak_engine.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <limits>

using namespace platform::speech;

namespace {

// Takes what the job made for `ms`; returns the samples and whether it ended.
std::pair<qint64, bool> collect(SynthesisJob &job, int ms)
{
    std::vector<qint16> audio;
    std::vector<TimedWord> words;
    qint64 samples = 0;
    QElapsedTimer clock;
    clock.start();
    bool done = false;
    while (!done && clock.elapsed() < ms) {
        done = job.take(audio, words);
        samples += qint64(audio.size());
        audio.clear();
        QThread::msleep(5);
    }
    return {samples, done};
}

QString longText()
{
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("同学们认真读书，");
    return text; // some ten minutes of speech
}

} // namespace

TEST(SpeechEngine, SynthesisStaysABoundedStretchAheadOfPlayback)
{
    EspeakEngine &engine = EspeakEngine::instance();
    const std::shared_ptr<SynthesisJob> reading = engine.submit(longText());
    ASSERT_TRUE(reading);
    const qint64 rate = reading->sampleRate();

    // Nobody plays it: synthesis stops some way ahead.
    const auto [ahead, doneEarly] = collect(*reading, 3000);
    EXPECT_FALSE(doneEarly);
    EXPECT_GE(ahead, qint64(EspeakEngine::kLeadSeconds) * rate);
    EXPECT_LT(ahead, qint64(EspeakEngine::kLeadSeconds + 90) * rate);

    // Playback moving on lets it go further.
    reading->setPlayedSamples(ahead);
    engine.wake();
    const auto [more, done] = collect(*reading, 3000);
    EXPECT_GT(more, 0);
    EXPECT_FALSE(done);
    reading->cancel();
    engine.wake();
}

TEST(SpeechEngine, AShortTextIsNotKeptWaitingBehindALongOne)
{
    EspeakEngine &engine = EspeakEngine::instance();
    const std::shared_ptr<SynthesisJob> reading = engine.submit(longText());
    ASSERT_TRUE(reading);
    reading->setPlayedSamples(std::numeric_limits<qint64>::max() / 2); // let it run freely
    engine.wake();
    const std::shared_ptr<SynthesisJob> name = engine.submit(QStringLiteral("张三"));
    ASSERT_TRUE(name);

    std::vector<qint16> audio;
    std::vector<TimedWord> words;
    while (!name->take(audio, words))
        QThread::msleep(1);
    EXPECT_EQ(words.size(), std::size_t(2));
    // The name is through while the long text still has most of its way to go.
    EXPECT_FALSE(reading->take(audio, words));
    reading->cancel();
    engine.wake();
}

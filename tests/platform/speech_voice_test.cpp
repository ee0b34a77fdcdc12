// The speech layer as the roll call and the text reader use it, headless and
// normally without any audio device: word events must still come in order,
// at the pace of the speech, and follow speak, pause, resume and stop.
#include "platform/speech_voice.h"
#include "support/wait_until.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using platform::SpeechVoice;

namespace {

struct Word {
    int position;
    int length;
    bool operator==(const Word &) const = default;
};

// Records what one voice reports.
struct Listener {
    explicit Listener(SpeechVoice &voice)
    {
        QObject::connect(&voice, &SpeechVoice::word, &voice, [this](int p, int l) { words.push_back({p, l}); });
        QObject::connect(&voice, &SpeechVoice::finished, &voice, [this] { ++finished; });
    }
    std::vector<Word> words;
    int finished = 0;
};

// Speech comes at the pace of speaking, and slower on a busy machine.
constexpr int kSpeechTimeoutMs = 20000;

QStringList wordsIn(const QString &text, const std::vector<Word> &words)
{
    QStringList out;
    for (const Word &w : words)
        out << text.mid(w.position, w.length);
    return out;
}

const QString kTwoLines = QStringLiteral("你好，世界。\r\nHello brave world");
const QStringList kTwoLinesWords = {QStringLiteral("你"),   QStringLiteral("好"),    QStringLiteral("世"),
                                    QStringLiteral("界"),   QStringLiteral("Hello"), QStringLiteral("brave"),
                                    QStringLiteral("world")};
const QString kCounting = QStringLiteral("one two three four five six seven eight");

} // namespace

TEST(SpeechVoice, SeveralVoicesAreInstalled)
{
    EXPECT_GE(SpeechVoice::installedVoiceCount(), 2);
}

TEST(SpeechVoice, WordEventsSelectTheSpokenWordsAcrossALineBreakInOrderAndAtSpeakingPace)
{
    SpeechVoice voice;
    Listener heard(voice);
    QElapsedTimer clock;
    clock.start();
    voice.speak(kTwoLines);
    EXPECT_TRUE(voice.isSpeaking());
    ASSERT_TRUE(support::waitUntil([&] { return heard.finished == 1; }, kSpeechTimeoutMs));
    const qint64 took = clock.elapsed();

    EXPECT_EQ(wordsIn(kTwoLines, heard.words), kTwoLinesWords);
    for (std::size_t i = 1; i < heard.words.size(); ++i)
        EXPECT_GT(heard.words[i].position, heard.words[i - 1].position);
    // Seven words take well over a second to say; a voice that fired its
    // events as fast as it synthesized would be done in a few milliseconds.
    EXPECT_GT(took, 1500);
    EXPECT_FALSE(voice.isSpeaking());
}

TEST(SpeechVoice, ASecondSpeakCutsOffTheFirst)
{
    SpeechVoice voice;
    Listener heard(voice);
    voice.speak(kCounting);
    ASSERT_TRUE(support::waitUntil([&] { return !heard.words.empty(); }, kSpeechTimeoutMs));
    const std::size_t before = heard.words.size();
    voice.speak(kTwoLines);
    ASSERT_TRUE(support::waitUntil([&] { return heard.finished == 1; }, kSpeechTimeoutMs));

    // After the second speak only the second text's words come, all of them.
    const std::vector<Word> after(heard.words.begin() + std::ptrdiff_t(before), heard.words.end());
    EXPECT_EQ(wordsIn(kTwoLines, after), kTwoLinesWords);
    support::letTimePass(500);
    EXPECT_EQ(heard.finished, 1);
}

TEST(SpeechVoice, VoicesOfDifferentWindowsDoNotCutEachOtherOff)
{
    SpeechVoice reader, rollCall;
    Listener readerHeard(reader), rollCallHeard(rollCall);
    reader.speak(kCounting);
    ASSERT_TRUE(support::waitUntil([&] { return !readerHeard.words.empty(); }, kSpeechTimeoutMs));
    rollCall.speak(kTwoLines);
    ASSERT_TRUE(
        support::waitUntil([&] { return readerHeard.finished == 1 && rollCallHeard.finished == 1; }, kSpeechTimeoutMs));
    EXPECT_EQ(wordsIn(kCounting, readerHeard.words), kCounting.split(QLatin1Char(' ')));
    EXPECT_EQ(wordsIn(kTwoLines, rollCallHeard.words), kTwoLinesWords);
}

TEST(SpeechVoice, PauseHoldsTheWordsUntilResume)
{
    SpeechVoice voice;
    Listener heard(voice);
    voice.speak(kCounting);
    ASSERT_TRUE(support::waitUntil([&] { return heard.words.size() >= 2; }, kSpeechTimeoutMs));
    voice.pause();
    EXPECT_TRUE(voice.isPaused());
    const std::size_t atPause = heard.words.size();
    support::letTimePass(1500);
    EXPECT_EQ(heard.words.size(), atPause);
    EXPECT_EQ(heard.finished, 0);

    voice.resume();
    EXPECT_FALSE(voice.isPaused());
    ASSERT_TRUE(support::waitUntil([&] { return heard.finished == 1; }, kSpeechTimeoutMs));
    // Nothing lost or repeated across the pause.
    EXPECT_EQ(wordsIn(kCounting, heard.words), kCounting.split(QLatin1Char(' ')));
}

TEST(SpeechVoice, SpeakingWhilePausedIsHeardAtOnce)
{
    SpeechVoice voice;
    Listener heard(voice);
    voice.speak(kCounting);
    ASSERT_TRUE(support::waitUntil([&] { return !heard.words.empty(); }, kSpeechTimeoutMs));
    voice.pause();
    const std::size_t before = heard.words.size();
    voice.speak(kTwoLines);
    EXPECT_FALSE(voice.isPaused());
    ASSERT_TRUE(support::waitUntil([&] { return heard.finished == 1; }, kSpeechTimeoutMs));
    const std::vector<Word> after(heard.words.begin() + std::ptrdiff_t(before), heard.words.end());
    EXPECT_EQ(wordsIn(kTwoLines, after), kTwoLinesWords);
}

TEST(SpeechVoice, StopEndsTheWords)
{
    SpeechVoice voice;
    Listener heard(voice);
    voice.speak(kCounting);
    ASSERT_TRUE(support::waitUntil([&] { return !heard.words.empty(); }, kSpeechTimeoutMs));
    voice.stop();
    EXPECT_FALSE(voice.isSpeaking());
    const std::size_t atStop = heard.words.size();
    support::letTimePass(1500);
    EXPECT_EQ(heard.words.size(), atStop);
    EXPECT_EQ(heard.finished, 0);
    EXPECT_LT(atStop, std::size_t(8));

    // A stopped voice speaks again normally; an empty text only stops.
    voice.speak(kTwoLines);
    voice.speak(QString());
    EXPECT_FALSE(voice.isSpeaking());
    voice.speak(kTwoLines);
    ASSERT_TRUE(support::waitUntil([&] { return heard.finished == 1; }, kSpeechTimeoutMs));
}

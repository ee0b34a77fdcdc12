// A machine whose speech data is missing: voices stay silent, nothing hangs
// or crashes, and the voice count says there is nothing to speak with.
#include "platform/speech_voice.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using platform::SpeechVoice;

TEST(SpeechWithoutEngine, VoicesStaySilentAndCountNoVoices)
{
    // espeak-ng looks for its data below this folder before anywhere else.
    QTemporaryDir empty;
    ASSERT_TRUE(QDir(empty.path()).mkpath(QStringLiteral("espeak-ng-data")));
    qputenv("ESPEAK_DATA_PATH", empty.path().toLocal8Bit());

    SpeechVoice voice;
    int events = 0;
    QObject::connect(&voice, &SpeechVoice::word, [&] { ++events; });
    QObject::connect(&voice, &SpeechVoice::finished, [&] { ++events; });
    QElapsedTimer clock;
    clock.start();
    voice.speak(QStringLiteral("张三"));
    voice.pause();
    voice.resume();
    voice.speak(QStringLiteral("李四"));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_FALSE(voice.isSpeaking());
    while (clock.elapsed() < 1000) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    voice.stop();
    EXPECT_EQ(events, 0);
    EXPECT_EQ(SpeechVoice::installedVoiceCount(), 0);
}

// How quickly speech starts and how fast espeak-ng makes it, for a
// 200-character Chinese text as a teacher might have read aloud.
//
// Speech_FirstAudio: speak request to the first synthesized sample in the
// voice's hands. Speech_FirstWord: SpeechVoice::speak to the first word
// event, which is what the class sees (with an audio device it also
// includes the output's own start-up). Speech_SynthesisSpeed: the whole
// text synthesized, as a multiple of real time.
#include "platform/speech_espeak_engine.h"
#include "platform/speech_voice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <benchmark/benchmark.h>

#include <limits>

using namespace platform;
using namespace platform::speech;

namespace {

QString chineseText()
{
    const QString text = QStringLiteral(
        "同学们，今天我们一起学习一篇关于春天的课文。春天来了，小草从地下探出头来，柳树抽出了嫩绿的新芽，"
        "桃花和杏花竞相开放，田野里到处是一片生机勃勃的景象。燕子从南方飞回来了，在屋檐下忙着筑巢。"
        "农民伯伯开始在田里播种，希望秋天能有一个好收成。请大家仔细朗读课文，找出描写春天景色的句子，"
        "并想一想作者为什么喜欢春天。读完以后，每个小组选一位同学来说一说自己的感受，其他同学认真听讲，"
        "看看谁说得最完整，谁的声音最响亮。");
    return text.left(200);
}

// Drains a job until it is done; returns the number of samples made.
qint64 drain(SynthesisJob &job)
{
    std::vector<qint16> audio;
    std::vector<TimedWord> words;
    qint64 samples = 0;
    for (;;) {
        const bool done = job.take(audio, words);
        samples += qint64(audio.size());
        audio.clear();
        if (done)
            return samples;
        QThread::usleep(200);
    }
}

void Speech_FirstAudio(benchmark::State &state)
{
    const QString text = chineseText();
    EspeakEngine &engine = EspeakEngine::instance();
    if (engine.voiceCount() == 0) {
        state.SkipWithError("espeak-ng does not start");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const std::shared_ptr<SynthesisJob> job = engine.submit(text);
        std::vector<qint16> audio;
        std::vector<TimedWord> words;
        while (audio.empty() && !job->take(audio, words))
            ;
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        job->cancel();
        engine.wake();
        drain(*job);
    }
}
BENCHMARK(Speech_FirstAudio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void Speech_FirstWord(benchmark::State &state)
{
    const QString text = chineseText();
    SpeechVoice voice;
    bool heard = false;
    QObject::connect(&voice, &SpeechVoice::word, [&] { heard = true; });
    for (auto _ : state) {
        heard = false;
        QElapsedTimer clock;
        clock.start();
        voice.speak(text);
        while (!heard && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        voice.stop();
    }
}
BENCHMARK(Speech_FirstWord)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void Speech_SynthesisSpeed(benchmark::State &state)
{
    const QString text = chineseText();
    EspeakEngine &engine = EspeakEngine::instance();
    if (engine.voiceCount() == 0) {
        state.SkipWithError("espeak-ng does not start");
        return;
    }
    double audioSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const std::shared_ptr<SynthesisJob> job = engine.submit(text);
        // Nobody plays this audio: let synthesis run ahead without limit.
        job->setPlayedSamples(std::numeric_limits<qint64>::max() / 2);
        engine.wake();
        const qint64 samples = drain(*job);
        const double wall = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(wall);
        audioSeconds += double(samples) / job->sampleRate();
        wallSeconds += wall;
    }
    state.counters["audio_s_per_text"] = audioSeconds / double(state.iterations());
    state.counters["x_real_time"] = audioSeconds / wallSeconds;
}
BENCHMARK(Speech_SynthesisSpeed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

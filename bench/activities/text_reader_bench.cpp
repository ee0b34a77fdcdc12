// How quickly the text reader answers, for a 200-character Chinese text and
// for a 5 MB text file (argument 0 and 1).
//
// Reader_LoadFile: the open dialog's file read, decoded and shown in the
// memo, painted once: the time the window is frozen by a load.
// Reader_StartBlocks: the start button's own handler, the time the window is
// frozen by a start.
// Reader_StartToFirstAudio: start to the first synthesized sample of the
// memo's text. The voice keeps its audio to itself, so this replays its path
// from the button: the memo's text taken, cut into pieces and queued, and the
// first piece synthesized.
// Reader_StartToFirstWord: start button to the first word highlighted in the
// memo. Run it with an audio device (a null sink will do) to include the
// output's own start-up; without one the voice's stand-in clock starts at
// once.
#include "activities/text_reader_window.h"
#include "platform/speech_espeak_engine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using platform::speech::EspeakEngine;
using platform::speech::SynthesisJob;
using platform::speech::TimedWord;

namespace {

const QString kLesson =
    QStringLiteral("同学们，今天我们一起学习一篇关于春天的课文。春天来了，小草从地下探出头来，柳树抽出了嫩绿的新芽，"
                   "桃花和杏花竞相开放，田野里到处是一片生机勃勃的景象。燕子从南方飞回来了，在屋檐下忙着筑巢。"
                   "农民伯伯开始在田里播种，希望秋天能有一个好收成。请大家仔细朗读课文，找出描写春天景色的句子，"
                   "并想一想作者为什么喜欢春天。读完以后，每个小组选一位同学来说一说自己的感受，其他同学认真听讲，"
                   "看看谁说得最完整，谁的声音最响亮。");

constexpr qint64 kBigFileBytes = 5LL * 1024 * 1024;

// A 5 MB lesson book in UTF-8 with its mark, paragraph after paragraph.
const QString &bigFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("book.txt"));
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write("\xEF\xBB\xBF");
        const QByteArray paragraph = (kLesson + QStringLiteral("\r\n")).toUtf8();
        for (qint64 written = 3; written < kBigFileBytes; written += paragraph.size())
            f.write(paragraph);
        return file;
    }();
    return path;
}

TextReaderWindow &reader()
{
    static TextReaderWindow *window = [] {
        auto *w = new TextReaderWindow;
        w->showOrRaise();
        return w;
    }();
    return *window;
}

void fillMemo(int which)
{
    TextReaderWindow &r = reader();
    if (which == 0)
        r.textEdit->setPlainText(kLesson.left(200));
    else
        r.loadTextFile(bigFile());
    QCoreApplication::processEvents();
}

void stopReading()
{
    TextReaderWindow &r = reader();
    if (r.playButton->text() != QStringLiteral("开  始"))
        r.playButton->click();
    r.textEdit->moveCursor(QTextCursor::Start);
}

void label(benchmark::State &state)
{
    state.SetLabel(state.range(0) == 0 ? "200 Chinese characters" : "5 MB file");
}

void Reader_LoadFile(benchmark::State &state)
{
    TextReaderWindow &r = reader();
    bigFile();
    for (auto _ : state) {
        r.textEdit->clear();
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        r.loadTextFile(bigFile());
        r.textEdit->repaint();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.SetLabel("5 MB file");
}
BENCHMARK(Reader_LoadFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void Reader_StartBlocks(benchmark::State &state)
{
    fillMemo(int(state.range(0)));
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        reader().playButton->click();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        stopReading();
    }
    label(state);
}
BENCHMARK(Reader_StartBlocks)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void Reader_StartToFirstAudio(benchmark::State &state)
{
    fillMemo(int(state.range(0)));
    EspeakEngine &engine = EspeakEngine::instance();
    if (engine.voiceCount() == 0) {
        state.SkipWithError("espeak-ng does not start");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const std::shared_ptr<SynthesisJob> job = engine.submit(reader().textEdit->toPlainText());
        std::vector<qint16> audio;
        std::vector<TimedWord> words;
        while (audio.empty() && !job->take(audio, words))
            ;
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        job->cancel();
        engine.wake();
        while (!job->take(audio, words))
            audio.clear();
    }
    label(state);
}
BENCHMARK(Reader_StartToFirstAudio)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void Reader_StartToFirstWord(benchmark::State &state)
{
    fillMemo(int(state.range(0)));
    TextReaderWindow &r = reader();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        r.playButton->click();
        while (!r.textEdit->textCursor().hasSelection() && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        stopReading();
    }
    label(state);
}
BENCHMARK(Reader_StartToFirstWord)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

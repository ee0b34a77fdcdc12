// The text reader on a real desktop with a sound server whose only output is
// a null sink, so that the voice plays through a real audio output: the
// toolbar opens the reader, a file is loaded through the open dialog (which
// stays in front of the reader), and the words are highlighted in order as
// they are heard, held by a pause and continued by a resume.
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <QBitArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

using namespace desktop;

namespace {

const QPoint kReaderButton = toolbar::kReader;
const QString kReaderTitle = QStringLiteral("请输入要朗读的文本");
const QString kOpenTitle = QStringLiteral("打开");

// A private PulseAudio server with one "Null Output" sink; Podium started
// while it runs finds it through XDG_RUNTIME_DIR.
class NullAudio {
public:
    NullAudio()
    {
        previous_ = qgetenv("XDG_RUNTIME_DIR");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.start(QStringLiteral("pulseaudio"),
                      {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                       QStringLiteral("--disallow-exit"), QStringLiteral("--load=module-null-sink sink_name=nullsink"),
                       QStringLiteral("--load=module-native-protocol-unix")});
        if (!server_.waitForStarted(5000))
            return;
        const QString socket = runtime_.filePath(QStringLiteral("pulse/native"));
        for (int i = 0; i < 100 && !QFile::exists(socket); ++i)
            QThread::msleep(50);
        up_ = QFile::exists(socket);
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
    }
    ~NullAudio()
    {
        if (previous_.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", previous_);
        server_.terminate();
        if (!server_.waitForFinished(3000)) {
            server_.kill();
            server_.waitForFinished(3000);
        }
    }
    bool up() const { return up_; }
    QString output() { return QString::fromLocal8Bit(server_.readAll()); }

private:
    QTemporaryDir runtime_;
    QProcess server_;
    QByteArray previous_;
    bool up_ = false;
};

// The reader's buttons, left to right: open, font, play, pause, close.
QPoint readerButton(const QRect &reader, int index)
{
    return {reader.x() + 8 + index * 83 + 37, reader.bottom() - 41 + 8 + 12};
}

// Where the memo shows its selection, or an empty rectangle.
QRect highlightIn(const QRect &memo)
{
    const QImage screen = grabScreen();
    QRect box;
    for (int y = memo.top(); y <= memo.bottom(); ++y)
        for (int x = memo.left(); x <= memo.right(); ++x) {
            const QRgb p = screen.pixel(x, y);
            if (qBlue(p) > 150 && qBlue(p) - qRed(p) > 90 && qGreen(p) > 100 && qGreen(p) < 190)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

QString windowId(const QString &title)
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                           QStringLiteral("--name"), u'^' + title + u'$'})
        .section(u'\n', 0, 0)
        .trimmed();
}

// The dark pixels of a button's caption, one bit each. The hover and
// pressed looks only shade the button's face, which this leaves out but for
// a few pixels at the letters' edges.
QBitArray captionOf(const QRect &reader, int index)
{
    const QImage face = grabScreen().copy(QRect(readerButton(reader, index) - QPoint(30, 10), QSize(60, 20)));
    QBitArray dark(face.width() * face.height());
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            dark.setBit(y * face.width() + x, qGray(face.pixel(x, y)) < 110);
    return dark;
}

// Clicks a button whose caption the click changes and waits until the
// reader shows the new caption.
bool clickAndWaitForCaption(const QRect &reader, int index)
{
    const QBitArray before = captionOf(reader, index);
    click(readerButton(reader, index));
    return waitUntil([&] { return (captionOf(reader, index) ^ before).count(true) > 40; }, 8000);
}

// Whether the memo shows text: many more dark pixels than its cursor has.
bool memoShowsText(const QRect &memo)
{
    const QImage shown = grabScreen().copy(memo);
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            dark += qGray(shown.pixel(x, y)) < 100;
    return dark > 500;
}

// Comes later in reading order: further right on the same line, or lower.
bool readsAfter(const QRect &a, const QRect &b)
{
    if (qAbs(a.center().y() - b.center().y()) < a.height() / 2)
        return b.left() > a.left();
    return b.top() > a.top();
}

} // namespace

TEST(TextReaderOnDesktop, ReadsALoadedFileHighlightingWordsInOrderWithPauseAndResume)
{
    NullAudio audio;
    ASSERT_TRUE(audio.up()) << qPrintable(audio.output());
    QTemporaryDir files;
    const QString lesson = files.filePath(QStringLiteral("lesson.txt"));
    {
        QFile f(lesson);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBF");
        f.write(QStringLiteral("春天来了，小草绿了。\r\nSpring is here, the grass is green and the birds sing.\r\n"
                               "我们一起去公园散步吧。\r\n")
                    .toUtf8());
    }

    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    clickToolbarButton(kReaderButton);
    ASSERT_TRUE(waitUntil([] { return isVisible(kReaderTitle); }));
    const QString readerId = windowId(kReaderTitle);
    ASSERT_FALSE(readerId.isEmpty());
    EXPECT_TRUE(waitUntil([] { return visibleWindows(kReaderTitle).value(0).size() == QSize(778, 417); }));
    const QRect reader = visibleWindows(kReaderTitle).first();
    const QRect memo(reader.x() + 4, reader.y() + 4, reader.width() - 30, reader.height() - 41 - 8);

    // The open dialog stands in front of the stay-on-top reader.
    click(readerButton(reader, 0));
    ASSERT_TRUE(waitUntil([] { return isVisible(kOpenTitle); }));
    EXPECT_TRUE(waitUntil([] { return stackedAbove(windowId(kOpenTitle), windowId(kReaderTitle)); }));
    saveScreenshot(QStringLiteral("text-reader-open-dialog"));
    // Typed once the dialog holds the keyboard, or the keys go to the reader.
    ASSERT_TRUE(waitUntil([] { return hasFocus(kOpenTitle); }));
    run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), lesson});
    key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([] { return !isVisible(kOpenTitle); }));
    // The lesson stands in the reader, with nothing highlighted.
    EXPECT_TRUE(waitUntil([&] { return memoShowsText(memo); })) << "the lesson was not loaded";
    EXPECT_TRUE(highlightIn(memo).isEmpty());

    // Start: the highlight walks through the words in reading order.
    click(readerButton(reader, 2));
    QList<QRect> boxes;
    waitUntil(
        [&] {
            const QRect box = highlightIn(memo);
            if (!box.isEmpty() && (boxes.isEmpty() || boxes.last() != box))
                boxes << box;
            // Three words into the second line.
            return std::count_if(boxes.begin(), boxes.end(),
                                 [&](const QRect &b) { return b.top() > boxes.first().bottom(); }) >= 3;
        },
        15000);
    saveScreenshot(QStringLiteral("text-reader-reading"));
    ASSERT_GE(boxes.size(), 6) << "the highlight hardly moved";
    for (qsizetype i = 1; i < boxes.size(); ++i)
        EXPECT_TRUE(readsAfter(boxes[i - 1], boxes[i])) << "word " << i;
    EXPECT_GT(boxes.last().top(), boxes.first().bottom()) << "the highlight never reached the second line";

    // Pause freezes the highlight; resume moves it on. The caption turns to
    // "继  续" once the reader has paused the voice, and a paused voice shows
    // no further word, not even one whose sound came just before: the
    // highlight seen with the new caption is the one held, and it is still
    // held a while later.
    ASSERT_TRUE(clickAndWaitForCaption(reader, 3)) << "the pause button's caption changes";
    const QRect held = highlightIn(memo);
    pause(1500);
    EXPECT_EQ(highlightIn(memo), held);
    saveScreenshot(QStringLiteral("text-reader-paused"));
    ASSERT_TRUE(clickAndWaitForCaption(reader, 3)) << "the caption turns back on resume";
    EXPECT_TRUE(waitUntil([&] { return highlightIn(memo) != held; }, 8000));

    // Close: the reader's own window goes (looked for by its id: a search by
    // title would also be "gone" for a window whose title changed), the
    // toolbar stays.
    ASSERT_TRUE(isMapped(readerId));
    click(readerButton(reader, 4));
    EXPECT_TRUE(waitUntil([&] { return !isMapped(readerId); }))
        << qPrintable(saveScreenshot(QStringLiteral("text-reader-close")));
    EXPECT_TRUE(isVisible(windowRole::kToolbar));
}

// The reader's button states, the word selection and the reading of text
// files, without any window.
#include "activities/text_reader_logic.h"
#include "shell/file_errors.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using VoiceCall = TextReaderControls::VoiceCall;

// Show stands for opening the window, so that a script can reopen the reader after a Close.
enum class Press { Show, Play, Pause, Close };

// The captions point at string literals, which live as long as the program, so an Expected can be
// copied and kept in a constant without owning any text.
struct Expected {
    VoiceCall call;
    const char16_t *play;
    const char16_t *pause;
    bool pauseEnabled;
};

struct Step {
    Press press;
    Expected after;
};

// show() returns nothing, so a Show step reports None; that lets runSteps compare it like the
// other presses.
VoiceCall pressOn(TextReaderControls &controls, Press press)
{
    switch (press) {
    case Press::Show:
        controls.show();
        return VoiceCall::None;
    case Press::Play:
        return controls.play();
    case Press::Pause:
        return controls.pause();
    case Press::Close:
        return controls.close();
    }
    // Reached only by a value that is none of the enumerators; it keeps every path returning a
    // value.
    return VoiceCall::None;
}

// The call is None because this row serves where the voice is left alone: after a Show and after
// an ignored pause. A Stop ends with the same captions but has to be spelled out with its own
// call.
const Expected kReady{VoiceCall::None, u"开  始", u"暂  停", false};

// One set of controls lives through the whole script, so each step starts from the state the step
// before left and the order of the rows matters. Failed checks do not end the loop: one wrong step
// can bring further failures after it, and the first one reported is the one to look at. Steps
// count from 0 in the trace.
void runSteps(const char *what, const std::vector<Step> &steps)
{
    TextReaderControls controls;
    controls.show();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const VoiceCall call = pressOn(controls, steps[i].press);
        const Expected &want = steps[i].after;
        SCOPED_TRACE(testing::Message() << what << ", step " << i);
        EXPECT_EQ(call, want.call);
        EXPECT_EQ(controls.playCaption(), QString::fromUtf16(want.play));
        EXPECT_EQ(controls.pauseCaption(), QString::fromUtf16(want.pause));
        EXPECT_EQ(controls.pauseEnabled(), want.pauseEnabled);
    }
}

} // namespace

TEST(TextReaderControls, ButtonsFollowTheStateTable)
{
    // Used for the first start and for later ones: each must say Speak again, not Resume, and show
    // the pause caption as new.
    const Expected reading{VoiceCall::Speak, u"停  止", u"暂  停", true};
    runSteps("start, pause, resume, stop", {{Press::Play, reading},
                                            {Press::Pause, {VoiceCall::Pause, u"停  止", u"继  续", true}},
                                            {Press::Pause, {VoiceCall::Resume, u"停  止", u"暂  停", true}},
                                            {Press::Play, {VoiceCall::Stop, u"开  始", u"暂  停", false}},
                                            // A second start reads again from the beginning.
                                            {Press::Play, reading}});
    // Stopping a paused reading stops it, leaves the pause caption as it was
    // and resumes nothing; the next start is a fresh, unpaused reading.
    runSteps("stop while paused", {{Press::Play, reading},
                                   {Press::Pause, {VoiceCall::Pause, u"停  止", u"继  续", true}},
                                   {Press::Play, {VoiceCall::Stop, u"开  始", u"继  续", false}},
                                   {Press::Play, reading}});
    // Closing stops the reading, paused or not, and the next opening is ready.
    runSteps("close while paused, reopen", {{Press::Play, reading},
                                            {Press::Pause, {VoiceCall::Pause, u"停  止", u"继  续", true}},
                                            {Press::Close, {VoiceCall::Stop, u"开  始", u"暂  停", false}},
                                            {Press::Show, kReady}});
    // The pause button is disabled while ready; should a press reach the
    // logic all the same, it does nothing.
    runSteps("pause while ready", {{Press::Pause, kReady}});
}

TEST(TextReaderControls, ShowResetsAReadingLeftRunning)
{
    // The reading is paused before the second show() so that both flags have left their opening
    // values. Without the pause, notPaused() would hold even if show() forgot to reset it.
    TextReaderControls controls;
    controls.show();
    controls.play();
    controls.pause();
    controls.show();
    EXPECT_TRUE(controls.ready());
    EXPECT_TRUE(controls.notPaused());
    EXPECT_FALSE(controls.pauseEnabled());
}

TEST(TextReaderWordSelection, SelectsTheWordWithinTheText)
{
    struct Case {
        int position, length, textLength;
        std::optional<TextSelection> want;
    };
    // A range past the end is cut: position 8 with length 5 would end at 13 in a text of 10, so 10
    // - 8 = 2 characters remain. Position 10 is already behind the last character, 9, and selects
    // nothing, as do a length below 1 and a negative position.
    const Case cases[] = {
        {0, 1, 10, TextSelection{0, 1}}, {3, 5, 10, TextSelection{3, 5}},
        {8, 5, 10, TextSelection{8, 2}},                           // a text shortened while read
        {10, 1, 10, std::nullopt},       {4, 0, 10, std::nullopt}, // the engine's closing mark
        {4, -1, 10, std::nullopt},       {-1, 2, 10, std::nullopt},
        {0, 1, 0, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << "+" << c.length << " of " << c.textLength);
        const std::optional<TextSelection> got = wordSelection(c.position, c.length, c.textLength);
        // Has to end the test on a mismatch: the lines below read c.want, which is empty when no
        // selection was expected.
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (got) {
            EXPECT_EQ(got->start, c.want->start);
            EXPECT_EQ(got->length, c.want->length);
        }
    }
}

namespace {

// The file is closed, and its bytes are written out, when f goes out of scope, so the returned
// path names a complete file. It exists only as long as dir does.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// An encoder made this way writes no byte order mark, which is why the marked cases put theirs in
// front by hand.
QByteArray encoded(const QString &text, QStringConverter::Encoding encoding)
{
    return QStringEncoder(encoding).encode(text);
}

} // namespace

TEST(TextReaderFile, ReadsMarkedAndUnmarkedEncodingsWithPlainLineBreaks)
{
    // Both kinds of foreign line break occur, \r\n and a lone \r, and each must become a single
    // \n. The last character lies outside the basic plane: a surrogate pair in UTF-16 and four
    // bytes in UTF-8 and GB18030, so code that takes one unit for one character would damage it.
    const QString text = QStringLiteral("春眠不觉晓，\r\nprocess 处处闻啼鸟。\r\n夜来风雨声\rflowers 知多少𠀋");
    const QString want = QStringLiteral("春眠不觉晓，\nprocess 处处闻啼鸟。\n夜来风雨声\nflowers 知多少𠀋");
    // GB18030 has no value in QStringConverter::Encoding and is asked for by name; whether it is
    // there depends on how Qt was built, hence the check before use.
    QStringEncoder gb("GB18030");
    ASSERT_TRUE(gb.isValid());
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"utf8-bom.txt", "\xEF\xBB\xBF" + encoded(text, QStringConverter::Utf8)},
        {"utf16le.txt", "\xFF\xFE" + encoded(text, QStringConverter::Utf16LE)},
        {"utf16be.txt", "\xFE\xFF" + encoded(text, QStringConverter::Utf16BE)},
        {"gb18030.txt", gb.encode(text)},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readTextForReading(writeFile(dir, QString::fromLatin1(c.name), c.bytes)), want);
    }
    // An empty file is accepted without an exception. QString compares null and empty as equal, so
    // either result passes.
    EXPECT_EQ(readTextForReading(writeFile(dir, QStringLiteral("empty.txt"), {})), QString());
}

TEST(TextReaderFile, RefusesWhatCannotBeReadOrIsNoTextWithAMessageNamingTheFile)
{
    QTemporaryDir dir;
    // The length is given because the data holds zero bytes: without it the array would end at the
    // first one, after 8 bytes. The 29 are 8 of signature, 4 of length, 4 of type and 13 of header
    // data.
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0", 29);
    QByteArray noise(4096, '\0');
    // A fixed seed gives the same 4096 bytes on every run, so the result cannot change from one
    // run to the next.
    QRandomGenerator random(7);
    for (char &b : noise)
        b = char(random.bounded(256));
    // A pipe with no writer would hold the reader for ever, a device that
    // never ends would fill the memory: both are refused at once, unread.
    const QString pipe = dir.filePath(QStringLiteral("管道.txt"));
    // Without the pipe its case would only test a missing file again, so a failure here ends the
    // test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    struct Case {
        const char *what;
        QString path;
        QString says; // part of the message, when it matters
    };
    const Case cases[] = {
        {"missing", dir.filePath(QStringLiteral("没有.txt")), {}},
        {"a folder", dir.path(), {}},
        {"a picture", writeFile(dir, QStringLiteral("picture.txt"), png), {}},
        {"random bytes", writeFile(dir, QStringLiteral("noise.txt"), noise), {}},
        {"a pipe", pipe, QStringLiteral("这不是普通文件")},
        {"a device", QStringLiteral("/dev/zero"), QStringLiteral("这不是普通文件")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            readTextForReading(c.path);
            // Reached only when the read returned normally. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "no error";
        } catch (const FileReadError &error) {
            // The error carries the path exactly as it was passed in, while the message need only
            // contain its last part, such as "zero" for the device.
            EXPECT_EQ(error.path(), c.path);
            const QString message = QString::fromUtf8(error.what());
            EXPECT_TRUE(message.contains(QFileInfo(c.path).fileName()));
            EXPECT_TRUE(message.contains(c.says)) << error.what();
        }
    }
}

TEST(TextReaderFile, RefusesAFileTooLargeToReadAloudWithoutReadingIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.txt"));
    // The file is made one byte larger than the limit, so the refusal is tested right at the edge.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Sparse: the size is there without the bytes.
    ASSERT_TRUE(f.resize(kLargestReadableFile + 1));
    f.close();
    EXPECT_THROW(readTextForReading(path), FileReadError);
}

// The reader window on the offscreen platform with its real voice (silent,
// with no audio device, but paced as if heard): the buttons, the word
// highlight, file loading and closing.
#include "activities/text_reader_window.h"
#include "platform/speech_voice.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Reading aloud comes at the pace of speaking, and slower on a busy machine.
constexpr int kReadingTimeoutMs = 20000;

struct Buttons {
    QString play, pause;
    bool pauseEnabled;
    bool operator==(const Buttons &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Buttons &b)
{
    return out << b.play.toStdString() << " / " << b.pause.toStdString() << (b.pauseEnabled ? " (on)" : " (off)");
}

Buttons buttonsOf(const TextReaderWindow &reader)
{
    return {reader.playButton->text(), reader.pauseButton->text(), reader.pauseButton->isEnabled()};
}

const Buttons kReady{QStringLiteral("开  始"), QStringLiteral("暂  停"), false};
const Buttons kReading{QStringLiteral("停  止"), QStringLiteral("暂  停"), true};
const Buttons kPaused{QStringLiteral("停  止"), QStringLiteral("继  续"), true};

// What the memo shows selected at each word the voice reports.
struct Highlights {
    explicit Highlights(TextReaderWindow &reader)
    {
        // Connected after the window's own handler, so it sees its result.
        QObject::connect(reader.voice(), &platform::SpeechVoice::word, &reader,
                         [this, &reader] { words << reader.textEdit->textCursor().selectedText(); });
        QObject::connect(reader.voice(), &platform::SpeechVoice::finished, &reader, [this] { ++finished; });
    }
    QStringList words;
    int finished = 0;
};

// Closes the error box the next handler raises and keeps its text.
struct ErrorBoxCatcher {
    ErrorBoxCatcher()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                message = box->text();
                box->accept();
            }
        });
        timer.start();
    }
    QTimer timer;
    QString message;
};

class TextReaderWindowTest : public testing::Test {
protected:
    void SetUp() override { reader.showOrRaise(); }
    void TearDown() override { reader.closeButton->click(); }
    TextReaderWindow reader;
};

} // namespace

TEST_F(TextReaderWindowTest, OpensReadyWithTheCaptionAndSizeOfItsDesign)
{
    EXPECT_EQ(reader.windowTitle(), QStringLiteral("请输入要朗读的文本"));
    EXPECT_EQ(reader.size(), QSize(778, 417));
    EXPECT_EQ(reader.buttonPanel->height(), 41);
    EXPECT_EQ(reader.playButton->size(), QSize(75, 25));
    EXPECT_EQ(reader.textEdit->font().pixelSize(), 35);
    EXPECT_EQ(buttonsOf(reader), kReady);
}

TEST_F(TextReaderWindowTest, StartingAnEmptyMemoChangesTheButtonsAndSaysNothing)
{
    reader.playButton->click();
    EXPECT_EQ(buttonsOf(reader), kReading);
    ASSERT_NE(reader.voice(), nullptr);
    EXPECT_FALSE(reader.voice()->isSpeaking());
}

TEST_F(TextReaderWindowTest, HighlightsEachWordOfTwoMixedLinesInOrder)
{
    reader.textEdit->setPlainText(QStringLiteral("你好，世界。\nHello brave world"));
    reader.playButton->click();
    Highlights seen(reader);
    ASSERT_TRUE(support::waitUntil([&] { return seen.finished == 1; }, kReadingTimeoutMs));
    EXPECT_EQ(seen.words,
              (QStringList{QStringLiteral("你"), QStringLiteral("好"), QStringLiteral("世"), QStringLiteral("界"),
                           QStringLiteral("Hello"), QStringLiteral("brave"), QStringLiteral("world")}));
}

TEST_F(TextReaderWindowTest, FinishingByItselfLeavesStopUntilPressedThenStartsAgainFromTheBeginning)
{
    reader.textEdit->setPlainText(QStringLiteral("one two"));
    reader.playButton->click();
    Highlights seen(reader);
    ASSERT_TRUE(support::waitUntil([&] { return seen.finished == 1; }, kReadingTimeoutMs));
    QTest::qWait(100);
    EXPECT_EQ(buttonsOf(reader), kReading);

    reader.playButton->click();
    EXPECT_EQ(buttonsOf(reader), kReady);
    reader.playButton->click();
    EXPECT_EQ(buttonsOf(reader), kReading);
    ASSERT_TRUE(support::waitUntil([&] { return seen.finished == 2; }, kReadingTimeoutMs));
    EXPECT_EQ(seen.words, (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("one"),
                                       QStringLiteral("two")}));
}

TEST_F(TextReaderWindowTest, PauseHoldsTheHighlightAndStopWhilePausedResumesNothing)
{
    reader.textEdit->setPlainText(QStringLiteral("one two three four five six seven eight nine ten"));
    reader.playButton->click();
    Highlights seen(reader);
    ASSERT_TRUE(support::waitUntil([&] { return seen.words.size() >= 2; }, kReadingTimeoutMs));

    // The window is busy for a moment before the pause, as on a loaded
    // machine: the next word is heard meanwhile, but its event is handled
    // only after the press, and the highlight still holds.
    QThread::msleep(800);
    reader.pauseButton->click();
    EXPECT_EQ(buttonsOf(reader), kPaused);
    const qsizetype atPause = seen.words.size();
    QTest::qWait(1200);
    EXPECT_EQ(seen.words.size(), atPause);

    reader.pauseButton->click();
    EXPECT_EQ(buttonsOf(reader), kReading);
    ASSERT_TRUE(support::waitUntil([&] { return seen.words.size() > atPause + 1; }, kReadingTimeoutMs));

    reader.pauseButton->click();
    reader.playButton->click();
    EXPECT_EQ(buttonsOf(reader), (Buttons{QStringLiteral("开  始"), QStringLiteral("继  续"), false}));
    const qsizetype atStop = seen.words.size();
    QTest::qWait(1200);
    EXPECT_EQ(seen.words.size(), atStop);
    EXPECT_FALSE(reader.voice()->isSpeaking());
    EXPECT_EQ(seen.finished, 0);

    // The next start is heard at once, from the beginning.
    reader.playButton->click();
    EXPECT_EQ(buttonsOf(reader), kReading);
    ASSERT_TRUE(support::waitUntil([&] { return seen.words.size() > atStop; }, kReadingTimeoutMs));
    EXPECT_EQ(seen.words.at(atStop), QStringLiteral("one"));
}

TEST_F(TextReaderWindowTest, ClosingStopsTheReadingAndReopeningKeepsTextAndFontAndIsReady)
{
    reader.textEdit->setPlainText(QStringLiteral("one two three four five six seven eight"));
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSize(20);
    chosen.setItalic(true);
    reader.setTextFont(chosen);
    reader.playButton->click();
    Highlights seen(reader);
    ASSERT_TRUE(support::waitUntil([&] { return !seen.words.isEmpty(); }, kReadingTimeoutMs));
    reader.pauseButton->click();

    bool closedSignal = false;
    // Connected for this test only: the window is hidden again when the
    // fixture ends, after closedSignal is gone.
    QObject scope;
    QObject::connect(&reader, &PodiumWindow::hidden, &scope, [&] { closedSignal = true; });
    reader.closeButton->click();
    EXPECT_FALSE(reader.isVisible());
    EXPECT_TRUE(closedSignal);
    EXPECT_FALSE(reader.voice()->isSpeaking());

    reader.showOrRaise();
    EXPECT_EQ(buttonsOf(reader), kReady);
    EXPECT_EQ(reader.textEdit->toPlainText(), QStringLiteral("one two three four five six seven eight"));
    EXPECT_EQ(reader.textEdit->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(reader.textEdit->font().pointSize(), 20);
    EXPECT_TRUE(reader.textEdit->font().italic());
    // A Chinese face stands behind the chosen one.
    EXPECT_GT(reader.textEdit->font().families().size(), 1);
}

// Steps through the modal dialogs a handler opens: each step acts on the
// modal window on top once it is the one the step wants.
struct ModalScript {
    explicit ModalScript(std::vector<std::function<bool(QWidget *)>> steps) : steps_(std::move(steps))
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (next_ < steps_.size() && modal && steps_[next_](modal))
                ++next_;
        });
        timer_.start();
    }
    bool done() const { return next_ == steps_.size(); }

private:
    std::vector<std::function<bool(QWidget *)>> steps_;
    size_t next_ = 0;
    QTimer timer_;
};

std::function<bool(QWidget *)> pressColorButton(TextReaderWindow &reader)
{
    return [&reader](QWidget *modal) {
        if (!qobject_cast<QFontDialog *>(modal) || !reader.fontColorButton)
            return false;
        // Once this step has returned: the colour dialog runs a loop of its
        // own, in which this script's timer must go on ticking.
        QMetaObject::invokeMethod(reader.fontColorButton, &QPushButton::click, Qt::QueuedConnection);
        return true;
    };
}

std::function<bool(QWidget *)> chooseColor(const QColor &color)
{
    return [color](QWidget *modal) {
        auto *dialog = qobject_cast<QColorDialog *>(modal);
        if (!dialog)
            return false;
        dialog->setCurrentColor(color);
        dialog->accept();
        return true;
    };
}

std::function<bool(QWidget *)> endFontDialog(bool confirm)
{
    return [confirm](QWidget *modal) {
        auto *dialog = qobject_cast<QFontDialog *>(modal);
        if (!dialog)
            return false;
        confirm ? dialog->accept() : dialog->reject();
        return true;
    };
}

TEST_F(TextReaderWindowTest, TheFontDialogsColorTakesEffectWithTheFontAndIsKept)
{
    const QColor first = reader.textColor();
    const QColor red(200, 20, 20);
    const struct {
        const char *what;
        std::vector<std::function<bool(QWidget *)>> steps;
        QColor expected;
    } cases[] = {
        {"a colour, then Cancel", {pressColorButton(reader), chooseColor(red), endFontDialog(false)}, first},
        {"a colour, then OK", {pressColorButton(reader), chooseColor(red), endFontDialog(true)}, red},
        // The dialog offers its last colour again, as it does its last font.
        {"OK alone", {endFontDialog(true)}, red},
    };
    for (const auto &c : cases) {
        ModalScript script(c.steps);
        reader.chooseFont();
        EXPECT_TRUE(script.done()) << c.what;
        EXPECT_EQ(reader.textColor(), c.expected) << c.what;
    }
    // Kept from one opening of the reader to the next.
    reader.closeButton->click();
    reader.showOrRaise();
    EXPECT_EQ(reader.textColor(), red);
}

// Words keep coming while the teacher clicks: one that arrives between the
// press and the release must not swallow the click.
TEST_F(TextReaderWindowTest, AWordBetweenPressAndReleaseOfAButtonKeepsTheClick)
{
    QApplication::setActiveWindow(&reader);
    reader.textEdit->setPlainText(QStringLiteral("one two three four five six seven eight nine ten"));
    reader.playButton->click();
    ASSERT_EQ(buttonsOf(reader), kReading);

    const auto clickWithAWordInBetween = [&](QPushButton *button) {
        QTest::mousePress(button, Qt::LeftButton);
        reader.highlightWord(4, 3);
        QTest::mouseRelease(button, Qt::LeftButton);
    };
    clickWithAWordInBetween(reader.pauseButton);
    EXPECT_EQ(buttonsOf(reader), kPaused) << "the pause click was kept";
    clickWithAWordInBetween(reader.closeButton);
    EXPECT_FALSE(reader.isVisible()) << "the close click was kept";

    // With no button held, a word gives the memo the keyboard again so
    // that its selection shows.
    reader.showOrRaise();
    QApplication::setActiveWindow(&reader);
    reader.pauseButton->setFocus();
    reader.highlightWord(4, 3);
    EXPECT_TRUE(reader.textEdit->hasFocus());
    EXPECT_EQ(reader.textEdit->textCursor().selectedText(), QStringLiteral("two"));
}

TEST(TextReaderModal, ShowModalReturnsWhenTheCloseButtonIsPressed)
{
    TextReaderWindow reader;
    bool modalWhileUp = false;
    QTimer::singleShot(200, &reader, [&] {
        modalWhileUp = QApplication::activeModalWidget() == &reader;
        reader.closeButton->click();
    });
    QElapsedTimer clock;
    clock.start();
    reader.showModal();
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_TRUE(modalWhileUp);
    EXPECT_FALSE(reader.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(TextReaderWindowTest, LoadsTextFilesAndKeepsTheTextWhenAFileCannotBeRead)
{
    QTemporaryDir dir;
    const QString text = QStringLiteral("第一行 line one\n第二行");
    const auto write = [&](const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    };
    QStringEncoder gb("GB18030");
    EXPECT_TRUE(reader.loadTextFile(write("gb.txt", gb.encode(text))));
    EXPECT_EQ(reader.textEdit->toPlainText(), text);
    EXPECT_TRUE(reader.loadTextFile(write(
        "utf16.txt", "\xFF\xFE" + QStringEncoder(QStringConverter::Utf16LE).encode(QStringLiteral("UTF-16 课文")))));
    EXPECT_EQ(reader.textEdit->toPlainText(), QStringLiteral("UTF-16 课文"));

    ErrorBoxCatcher box;
    EXPECT_FALSE(reader.loadTextFile(write("picture.txt", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16))));
    EXPECT_TRUE(box.message.contains(QStringLiteral("picture.txt"))) << box.message.toStdString();
    EXPECT_EQ(reader.textEdit->toPlainText(), QStringLiteral("UTF-16 课文"));
    box.message.clear();
    EXPECT_FALSE(reader.loadTextFile(dir.filePath(QStringLiteral("gone.txt"))));
    EXPECT_TRUE(box.message.contains(QStringLiteral("gone.txt")));
    EXPECT_EQ(reader.textEdit->toPlainText(), QStringLiteral("UTF-16 课文"));
}

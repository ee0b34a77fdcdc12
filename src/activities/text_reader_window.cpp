#include "activities/text_reader_window.h"

#include "controls/color_dialog.h"
#include "platform/speech_voice.h"
#include "platform/stay_on_top.h"
#include "shell/cjk_fonts.h"
#include "shell/error_report.h"
#include "shell/screens.h"
#include "shell/window_helpers.h"
#include "shell/window_roles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// A swatch of the colour on the button that chooses it.
void showColorOn(QPushButton *button, const QColor &color)
{
    QPixmap swatch(16, 16);
    swatch.fill(color);
    button->setIcon(QIcon(swatch));
}

// A title bar with a maximise box and no close box: the close button is the
// way out, so that the reading is always stopped on the way.
constexpr Qt::WindowFlags kReaderFlags = Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint;

QFont withPixelSize(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    return font;
}

} // namespace

TextReaderWindow::TextReaderWindow() : PodiumWindow(windowRole::kTextReader, kReaderFlags)
{
    setWindowTitle(tr("请输入要朗读的文本"));
    setFont(withPixelSize(songFont(), 14));
    resize(778, 417);

    textEdit = new QPlainTextEdit(this);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    textEdit->setFont(withPixelSize(songFont(), 35));

    buttonPanel = new QWidget(this);
    buttonPanel->setObjectName(QStringLiteral("buttonPanel"));
    buttonPanel->setFixedHeight(41);
    auto *buttons = new QHBoxLayout(buttonPanel);
    buttons->setContentsMargins(8, 8, 8, 8);
    buttons->setSpacing(8);
    const auto button = [&](QPushButton *&field, const char *name, const QString &caption,
                            void (TextReaderWindow::*click)()) {
        field = new QPushButton(caption, buttonPanel);
        field->setObjectName(QLatin1String(name));
        field->setFixedSize(75, 25);
        buttons->addWidget(field);
        connect(field, &QPushButton::clicked, this, click);
    };
    button(openButton, "openButton", tr("打  开"), &TextReaderWindow::openTextFile);
    button(fontButton, "fontButton", tr("字  体"), &TextReaderWindow::chooseFont);
    button(playButton, "playButton", tr("开  始"), &TextReaderWindow::playOrStop);
    button(pauseButton, "pauseButton", tr("暂  停"), &TextReaderWindow::pauseOrResume);
    button(closeButton, "closeButton", tr("关  闭"), &TextReaderWindow::closeReader);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(textEdit, 1);
    layout->addWidget(buttonPanel);

    showControls();
}

void TextReaderWindow::onShow()
{
    controls_.show();
    showControls();
    if (!placed_) {
        placed_ = true;
        const QRect screen = toolbarScreenRect();
        move(screen.center() - QPoint(width() / 2, height() / 2));
    }
    setWindowOwner(this, nullptr);
    raise();
    activateWindow();
}

QFileDialog *TextReaderWindow::openDialog()
{
    if (textFileDialog)
        return textFileDialog;
    // Qt's own dialog, so that it can be kept above the reader on every
    // desktop.
    textFileDialog = new QFileDialog(this);
    textFileDialog->setObjectName(QStringLiteral("OpenTextFileDialog1"));
    textFileDialog->setWindowTitle(tr("打开"));
    textFileDialog->setOption(QFileDialog::DontUseNativeDialog);
    textFileDialog->setFileMode(QFileDialog::ExistingFile);
    textFileDialog->setAcceptMode(QFileDialog::AcceptOpen);
    textFileDialog->setNameFilter(tr("文本文件 (*.txt)"));
    platform::keepAboveFramed(textFileDialog);
    return textFileDialog;
}

QFontDialog *TextReaderWindow::fontDialog()
{
    if (fontChooser)
        return fontChooser;
    fontChooser = new QFontDialog(this);
    fontChooser->setObjectName(QStringLiteral("FontDialog1"));
    fontChooser->setWindowTitle(tr("字体"));
    fontChooser->setOption(QFontDialog::DontUseNativeDialog);
    platform::keepAboveFramed(fontChooser);
    QFont start(QStringLiteral("Tahoma"));
    start.setPixelSize(11);
    fontChooser->setCurrentFont(start);
    // Qt's font dialog has no colour of its own; a button beside OK and
    // Cancel chooses it, and only OK gives it to the memo.
    fontDialogColor_ = palette().color(QPalette::WindowText);
    if (auto *buttons = fontChooser->findChild<QDialogButtonBox *>()) {
        fontColorButton = buttons->addButton(tr("颜色..."), QDialogButtonBox::ActionRole);
        fontColorButton->setObjectName(QStringLiteral("fontColorButton"));
        showColorOn(fontColorButton, fontDialogColor_);
        connect(fontColorButton, &QPushButton::clicked, this, &TextReaderWindow::chooseFontColor);
    }
    return fontChooser;
}

void TextReaderWindow::chooseFontColor()
{
    if (!colorChooser_)
        colorChooser_ = new ColorDialog(fontChooser, tr("颜色"), fontDialogColor_);
    QColor chosen;
    if (!colorChooser_->execute(&chosen))
        return;
    fontDialogColor_ = chosen;
    showColorOn(fontColorButton, chosen);
}

void TextReaderWindow::openTextFile()
{
    if (runDialog(openDialog()) != QDialog::Accepted)
        return;
    const QStringList chosen = openDialog()->selectedFiles();
    if (!chosen.isEmpty())
        loadTextFile(chosen.first());
}

bool TextReaderWindow::loadTextFile(const QString &path)
{
    QString text;
    if (!reportErrorsOf([&] { text = readTextForReading(path); }))
        return false;
    textEdit->setPlainText(text);
    return true;
}

void TextReaderWindow::chooseFont()
{
    // The dialog offers its own last choice, not the memo's font.
    if (runDialog(fontDialog()) == QDialog::Accepted) {
        setTextFont(fontDialog()->selectedFont());
        setTextColor(fontDialogColor_);
    }
}

void TextReaderWindow::setTextColor(const QColor &color)
{
    QPalette colors = textEdit->palette();
    colors.setColor(QPalette::Text, color);
    textEdit->setPalette(colors);
}

QColor TextReaderWindow::textColor() const
{
    return textEdit->palette().color(QPalette::Text);
}

void TextReaderWindow::setTextFont(const QFont &font)
{
    QFont memoFont = font;
    memoFont.setFamilies(cjkBehind(font.family()).families());
    textEdit->setFont(memoFont);
}

int TextReaderWindow::runDialog(QDialog *dialog)
{
    // The dialog belongs to the reader and is modal over it; standing on top
    // as the reader does, and its transient, the window manager keeps it in
    // front of it.
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
    const int result = dialog->exec();
    // A file name typed and confirmed with Enter leaves the name completer's
    // list open; it would swallow the next click on the reader.
    while (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
        if (QApplication::activePopupWidget() == popup)
            break;
    }
    return result;
}

void TextReaderWindow::playOrStop()
{
    callVoice(controls_.play());
    showControls();
}

void TextReaderWindow::pauseOrResume()
{
    callVoice(controls_.pause());
    showControls();
}

void TextReaderWindow::closeReader()
{
    finishReading();
    hide();
}

void TextReaderWindow::closeEvent(QCloseEvent *event)
{
    finishReading();
    event->accept();
}

void TextReaderWindow::finishReading()
{
    callVoice(controls_.close());
    showControls();
}

void TextReaderWindow::highlightWord(int position, int length)
{
    const std::optional<TextSelection> word =
        wordSelection(position, length, textEdit->document()->characterCount() - 1);
    if (!word)
        return;
    QTextCursor cursor(textEdit->document());
    cursor.setPosition(word->start);
    cursor.setPosition(word->start + word->length, QTextCursor::KeepAnchor);
    textEdit->setTextCursor(cursor);
    // A button losing the focus while it is held down forgets the press, so
    // a word that comes between a click's press and release would swallow
    // the click; the memo takes the focus at the next word instead.
    const auto *held = qobject_cast<const QAbstractButton *>(focusWidget());
    if (!held || !held->isDown())
        textEdit->setFocus();
}

void TextReaderWindow::callVoice(TextReaderControls::VoiceCall call)
{
    using VoiceCall = TextReaderControls::VoiceCall;
    if (call == VoiceCall::Speak && !voice_) {
        voice_ = new platform::SpeechVoice(this);
        connect(voice_, &platform::SpeechVoice::word, this, &TextReaderWindow::highlightWord);
    }
    if (!voice_)
        return; // nothing was ever said: nothing to stop, pause or resume
    switch (call) {
    case VoiceCall::Speak:
        voice_->speak(textEdit->toPlainText());
        break;
    case VoiceCall::Stop:
        voice_->stop();
        break;
    case VoiceCall::Pause:
        voice_->pause();
        break;
    case VoiceCall::Resume:
        voice_->resume();
        break;
    case VoiceCall::None:
        break;
    }
}

void TextReaderWindow::showControls()
{
    playButton->setText(controls_.playCaption());
    pauseButton->setText(controls_.pauseCaption());
    pauseButton->setEnabled(controls_.pauseEnabled());
}

#include "activities/text_reader_window.h"

#include "platform/speech_voice.h"
#include "platform/stay_on_top.h"
#include "shell/cjk_fonts.h"
#include "shell/error_report.h"
#include "shell/screens.h"
#include "shell/window_helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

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

TRead_Frm::TRead_Frm() : PodiumWindow(QStringLiteral("Read_Frm"), kReaderFlags)
{
    setWindowTitle(QStringLiteral("请输入要朗读的文本"));
    setFont(withPixelSize(songFont(), 14));
    resize(778, 417);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setFont(withPixelSize(songFont(), 35));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(41);
    auto *buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(8, 8, 8, 8);
    buttons->setSpacing(8);
    const auto button = [&](QPushButton *&field, const char *name, const QString &caption, void (TRead_Frm::*click)()) {
        field = new QPushButton(caption, Panel1);
        field->setObjectName(QLatin1String(name));
        field->setFixedSize(75, 25);
        buttons->addWidget(field);
        connect(field, &QPushButton::clicked, this, click);
    };
    button(Open_btn, "Open_btn", QStringLiteral("打  开"), &TRead_Frm::Open_btnClick);
    button(Button1, "Button1", QStringLiteral("字  体"), &TRead_Frm::Button1Click);
    button(Play_bnt, "Play_bnt", QStringLiteral("开  始"), &TRead_Frm::Play_bntClick);
    button(Pause_btn, "Pause_btn", QStringLiteral("暂  停"), &TRead_Frm::Pause_btnClick);
    button(close_btn, "close_btn", QStringLiteral("关  闭"), &TRead_Frm::close_btnClick);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Memo1, 1);
    layout->addWidget(Panel1);

    showControls();
}

void TRead_Frm::FormShow()
{
    controls_.show();
    showControls();
    if (!placed_) {
        placed_ = true;
        const QRect screen = ToolbarScreenRect();
        move(screen.center() - QPoint(width() / 2, height() / 2));
    }
    SetWindowOwner(this, nullptr);
    raise();
    activateWindow();
}

QFileDialog *TRead_Frm::openDialog()
{
    if (OpenTextFileDialog1)
        return OpenTextFileDialog1;
    // Qt's own dialog, so that it can be kept above the reader on every
    // desktop.
    OpenTextFileDialog1 = new QFileDialog(this);
    OpenTextFileDialog1->setObjectName(QStringLiteral("OpenTextFileDialog1"));
    OpenTextFileDialog1->setWindowTitle(QStringLiteral("打开"));
    OpenTextFileDialog1->setOption(QFileDialog::DontUseNativeDialog);
    OpenTextFileDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenTextFileDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenTextFileDialog1->setNameFilter(QStringLiteral("文本文件 (*.txt)"));
    platform::keepOnTop(OpenTextFileDialog1);
    return OpenTextFileDialog1;
}

QFontDialog *TRead_Frm::fontDialog()
{
    if (FontDialog1)
        return FontDialog1;
    FontDialog1 = new QFontDialog(this);
    FontDialog1->setObjectName(QStringLiteral("FontDialog1"));
    FontDialog1->setWindowTitle(QStringLiteral("字体"));
    FontDialog1->setOption(QFontDialog::DontUseNativeDialog);
    platform::keepOnTop(FontDialog1);
    QFont start(QStringLiteral("Tahoma"));
    start.setPixelSize(11);
    FontDialog1->setCurrentFont(start);
    return FontDialog1;
}

void TRead_Frm::Open_btnClick()
{
    if (runDialog(openDialog()) != QDialog::Accepted)
        return;
    const QStringList chosen = openDialog()->selectedFiles();
    if (!chosen.isEmpty())
        LoadTextFile(chosen.first());
}

bool TRead_Frm::LoadTextFile(const QString &path)
{
    QString text;
    if (!ReportErrorsOf([&] { text = readTextForReading(path); }))
        return false;
    Memo1->setPlainText(text);
    return true;
}

void TRead_Frm::Button1Click()
{
    // The dialog offers its own last choice, not the memo's font.
    if (runDialog(fontDialog()) == QDialog::Accepted)
        SetMemoFont(fontDialog()->selectedFont());
}

void TRead_Frm::SetMemoFont(const QFont &font)
{
    QFont memoFont = font;
    memoFont.setFamilies(cjkBehind(font.family()).families());
    Memo1->setFont(memoFont);
}

int TRead_Frm::runDialog(QDialog *dialog)
{
    // The dialog belongs to the reader and is modal over it; standing on top
    // as the reader does, and mapped after it, it stays in front of it.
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

void TRead_Frm::Play_bntClick()
{
    callVoice(controls_.play());
    showControls();
}

void TRead_Frm::Pause_btnClick()
{
    callVoice(controls_.pause());
    showControls();
}

void TRead_Frm::close_btnClick()
{
    finishReading();
    hide();
}

void TRead_Frm::closeEvent(QCloseEvent *event)
{
    finishReading();
    event->accept();
}

void TRead_Frm::finishReading()
{
    callVoice(controls_.close());
    showControls();
}

void TRead_Frm::SpVoice1Word(int position, int length)
{
    const std::optional<TextSelection> word = wordSelection(position, length, Memo1->document()->characterCount() - 1);
    if (!word)
        return;
    QTextCursor cursor(Memo1->document());
    cursor.setPosition(word->start);
    cursor.setPosition(word->start + word->length, QTextCursor::KeepAnchor);
    Memo1->setTextCursor(cursor);
    // A button losing the focus while it is held down forgets the press, so
    // a word that comes between a click's press and release would swallow
    // the click; the memo takes the focus at the next word instead.
    const auto *held = qobject_cast<const QAbstractButton *>(focusWidget());
    if (!held || !held->isDown())
        Memo1->setFocus();
}

void TRead_Frm::callVoice(TextReaderControls::VoiceCall call)
{
    using VoiceCall = TextReaderControls::VoiceCall;
    if (call == VoiceCall::Speak && !SpVoice1) {
        SpVoice1 = new platform::SpeechVoice(this);
        connect(SpVoice1, &platform::SpeechVoice::word, this, &TRead_Frm::SpVoice1Word);
    }
    if (!SpVoice1)
        return; // nothing was ever said: nothing to stop, pause or resume
    switch (call) {
    case VoiceCall::Speak:
        SpVoice1->speak(Memo1->toPlainText());
        break;
    case VoiceCall::Stop:
        SpVoice1->stop();
        break;
    case VoiceCall::Pause:
        SpVoice1->pause();
        break;
    case VoiceCall::Resume:
        SpVoice1->resume();
        break;
    case VoiceCall::None:
        break;
    }
}

void TRead_Frm::showControls()
{
    Play_bnt->setText(controls_.playCaption());
    Pause_btn->setText(controls_.pauseCaption());
    Pause_btn->setEnabled(controls_.pauseEnabled());
}

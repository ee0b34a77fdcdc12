#pragma once

#include "activities/text_reader_logic.h"
#include "shell/podium_window.h"

class QDialog;
class QFileDialog;
class QFontDialog;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class SpeechVoice;
}

// The text reader: a large edit box whose text is read aloud, the word being
// heard selected in the box so that the class can follow along. Opened
// modally from the toolbar; its text and font stay from one opening to the
// next.
class TRead_Frm : public PodiumWindow {
    Q_OBJECT
public:
    TRead_Frm();

    QPlainTextEdit *Memo1 = nullptr;
    QWidget *Panel1 = nullptr;
    QPushButton *Open_btn = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Play_bnt = nullptr;
    QPushButton *Pause_btn = nullptr;
    QPushButton *close_btn = nullptr;
    // The file and font dialogs, made at their first opening (the font
    // dialog reads every face the machine has): null until then.
    QFileDialog *OpenTextFileDialog1 = nullptr;
    QFontDialog *FontDialog1 = nullptr;

    void Open_btnClick();
    void Button1Click();
    void Play_bntClick();
    void Pause_btnClick();
    void close_btnClick();
    void SpVoice1Word(int position, int length);

    // Replaces the memo's text with a file's; on failure the teacher is
    // told and the memo keeps its text. True when the file was loaded.
    bool LoadTextFile(const QString &path);
    // The memo's font: the face, size and style chosen, with a Chinese face
    // behind it for the characters the chosen face lacks.
    void SetMemoFont(const QFont &font);

    // Null until the first reading.
    platform::SpeechVoice *voice() const { return SpVoice1; }

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void callVoice(TextReaderControls::VoiceCall call);
    // Stops the reading and leaves the buttons ready for the next opening.
    void finishReading();
    void showControls();
    QFileDialog *openDialog();
    QFontDialog *fontDialog();
    // Runs a dialog of the reader so that the stay-on-top reader cannot
    // cover it.
    int runDialog(QDialog *dialog);

    TextReaderControls controls_;
    bool placed_ = false;
    // Made on first use, so a program that never reads aloud starts no
    // speech engine for it.
    platform::SpeechVoice *SpVoice1 = nullptr;
};

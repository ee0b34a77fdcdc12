#pragma once

#include "activities/text_reader_logic.h"
#include "shell/podium_window.h"

class ColorDialog;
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
class TextReaderWindow : public PodiumWindow {
    Q_OBJECT
public:
    TextReaderWindow();

    QPlainTextEdit *textEdit = nullptr;
    QWidget *buttonPanel = nullptr;
    QPushButton *openButton = nullptr;
    QPushButton *fontButton = nullptr;
    QPushButton *playButton = nullptr;
    QPushButton *pauseButton = nullptr;
    QPushButton *closeButton = nullptr;
    // The file and font dialogs, made at their first opening (the font
    // dialog reads every face the machine has): null until then.
    QFileDialog *textFileDialog = nullptr;
    QFontDialog *fontChooser = nullptr;

    void openTextFile();
    void chooseFont();
    void playOrStop();
    void pauseOrResume();
    void closeReader();
    void highlightWord(int position, int length);

    // Replaces the memo's text with a file's; on failure the teacher is
    // told and the memo keeps its text. True when the file was loaded.
    bool loadTextFile(const QString &path);
    // The memo's font: the face, size and style chosen, with a Chinese face
    // behind it for the characters the chosen face lacks.
    void setTextFont(const QFont &font);
    // The memo's text colour, chosen in the font dialog with the font.
    void setTextColor(const QColor &color);
    QColor textColor() const;
    // The font dialog's colour button, for the tests; null until the font
    // dialog is first opened.
    QPushButton *fontColorButton = nullptr;

    // Null until the first reading.
    platform::SpeechVoice *voice() const { return voice_; }

protected:
    void onShow() override;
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

    void chooseFontColor();

    TextReaderControls controls_;
    // The colour the font dialog shows: its own last choice, as its font is.
    QColor fontDialogColor_;
    ColorDialog *colorChooser_ = nullptr;
    bool placed_ = false;
    // Made on first use, so a program that never reads aloud starts no
    // speech engine for it.
    platform::SpeechVoice *voice_ = nullptr;
};

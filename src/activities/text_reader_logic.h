#pragma once

#include <QString>

#include <optional>

// What the reader's play and pause buttons show, and what each press asks of
// the voice. The voice is told; it is never asked: when it reaches the end of
// the text by itself nothing here changes, so the play button keeps offering
// to stop until it is pressed.
class TextReaderControls {
public:
    enum class VoiceCall { None, Speak, Stop, Pause, Resume };

    // Each opening starts ready and not paused.
    void show();
    // Ready: start the reading. Otherwise stop it, leaving a pause as it was
    // (a stopped voice is silent either way, and the next start clears it).
    VoiceCall play();
    // Pause or resume; nothing while no reading has been started.
    VoiceCall pause();
    // Stop whatever is read and be ready for the next opening.
    VoiceCall close();

    bool ready() const { return ready_; }
    bool notPaused() const { return notPaused_; }
    QString playCaption() const;
    QString pauseCaption() const;
    bool pauseEnabled() const { return !ready_; }

private:
    bool ready_ = true;
    bool notPaused_ = true;
};

// The memo's selection for a word the voice is about to say: `position` and
// `length` in UTF-16 characters of the text it was given, which is the
// memo's plain text (each line break one character, as in the memo). A word
// of no length selects nothing; a word beyond a text edited meanwhile is
// cut to what is left of it.
struct TextSelection {
    int start = 0;
    int length = 0;
};
std::optional<TextSelection> wordSelection(int position, int length, int textLength);

// Reads a text file for the reader: by its byte-order mark, else in the
// system's charset, else as GB18030, with every line end as "\n" (the same
// reading as the class list's). Throws FileReadError naming the file when it
// cannot be read, is no regular file (a pipe, a device: refused at once,
// never waited on), is too large to read aloud, or is not text at all (a
// picture, say), so that the memo keeps what it has.
QString readTextForReading(const QString &path);

// Files beyond this are refused rather than loaded into the memo: a text
// read aloud in a lesson is a few pages, and the memo holds the whole file
// twice over while it lays it out.
inline constexpr qint64 kLargestReadableFile = 64LL * 1024 * 1024;

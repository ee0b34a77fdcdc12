#pragma once

#include <QLocale>
#include <QString>

#include <vector>

// Text handling that every speech engine behind SpeechVoice shares.
namespace platform::speech {

// A piece of a text to be synthesized on its own: `start` is where it
// begins in the whole text, in UTF-16 characters.
struct TextPiece {
    int start = 0;
    QString text;
};

// Cuts a text into pieces of at most `maxLength` UTF-16 characters, at
// sentence ends where possible, then at clause marks, then at spaces, never
// inside a surrogate pair. Short pieces let several voices take turns at a
// synthesizer that does one thing at a time, and let a cut-off end quickly.
std::vector<TextPiece> splitForSynthesis(const QString &text, int maxLength = 200);

// The engine voice for a text: "cmn" (Mandarin) for anything with Chinese
// characters, otherwise the language of its letters, taking the user's
// language for its own script and English for other Latin text.
QString voiceLanguageForText(const QString &text, const QLocale &locale = QLocale::system());

// The word an engine reported at `position` with `length`, fitted to the
// text as written: engines may count a trailing space, or stop a word such
// as "doesn't" at its apostrophe. Chinese characters stay words of their own.
// Returns the fitted length.
int fitWordLength(const QString &text, int position, int length);

// UTF-16 index of each code point of `text`, plus one entry for the end:
// engines count characters as code points, Podium's texts as UTF-16.
std::vector<int> codePointStarts(const QString &text);

} // namespace platform::speech

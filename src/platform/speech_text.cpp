/*
 * Prepares text for synthesis and maps the engine's word reports back onto it. The functions keep
 * no state and count positions in UTF-16 units, as QString does. splitForSynthesis() cuts long
 * text where cutPoint() finds the best break, and voiceLanguageForText() chooses a voice language
 * from the scripts in the text and the locale. While a piece is spoken, codePointStarts()
 * translates code point counts into positions and fitWordLength() adjusts the reported word to the
 * text.
 */
#include "platform/speech_text.h"

#include <QStringView>

#include <algorithm>

namespace platform::speech {
namespace {

bool isSentenceEnd(const QString &text, int i)
{
    const QChar c = text.at(i);
    switch (c.unicode()) {
    case u'。':
    case u'！':
    case u'？':
    case u'\n':
    case u'\r':
        return true;
    case u'.':
    case u'!':
    case u'?':
        // "3.14" or "e.g." in the middle of a sentence is no place to cut.
        return i + 1 >= text.size() || text.at(i + 1).isSpace();
    default:
        return false;
    }
}

bool isClauseMark(QChar c)
{
    switch (c.unicode()) {
    case u'，':
    case u'、':
    case u'；':
    case u'：':
    case u',':
    case u';':
    case u':':
        return true;
    default:
        return false;
    }
}

// Where the piece starting at `from` ends, for a text longer than allowed.
int cutPoint(const QString &text, int from, int maxLength)
{
    const int limit = from + maxLength;
    int clause = -1, space = -1;
    // Searching backwards finds the longest piece that ends with a sentence; the last clause mark
    // and last space are kept in case there is none. For "Hi, you. Go on now" with a maximum of
    // 12, the space gives 9 first, then the full stop returns 8.
    for (int i = limit - 1; i > from; --i) {
        // A cut after position i - 1, so the mark stays with its clause.
        if (isSentenceEnd(text, i - 1))
            return i;
        if (clause < 0 && isClauseMark(text.at(i - 1)))
            clause = i;
        if (space < 0 && text.at(i - 1).isSpace())
            space = i;
    }
    // A clause mark wins over a space even when the space lies later and would give a longer
    // piece.
    if (clause > 0)
        return clause;
    if (space > 0)
        return space;
    // With no break at all the cut is made at the limit, or one unit earlier to keep a surrogate
    // pair whole. maxLength must therefore be at least 2 for the piece to be non-empty.
    return text.at(limit - 1).isHighSurrogate() ? limit - 1 : limit;
}

} // namespace

// The pieces follow one another without gaps, so a piece's start plus an offset inside it is a
// position in the whole text. Empty text gives no pieces.
std::vector<TextPiece> splitForSynthesis(const QString &text, int maxLength)
{
    std::vector<TextPiece> pieces;
    int from = 0;
    while (from < text.size()) {
        int to = text.size() - from <= maxLength ? int(text.size()) : cutPoint(text, from, maxLength);
        // Line breaks and spaces after the cut go with the piece they end.
        while (to < text.size() && to - from < maxLength && text.at(to).isSpace())
            ++to;
        pieces.push_back({from, text.mid(from, to - from)});
        from = to;
    }
    return pieces;
}

QString voiceLanguageForText(const QString &text, const QLocale &locale)
{
    bool han = false, kana = false, hangul = false;
    QChar::Script firstScript = QChar::Script_Unknown;
    // Whole code points are examined, since half of a surrogate pair has no useful script.
    for (const char32_t c : QStringView(text).toUcs4()) {
        const QChar::Script script = QChar::script(c);
        switch (script) {
        case QChar::Script_Han:
        case QChar::Script_Bopomofo:
            han = true;
            break;
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
            kana = true;
            break;
        case QChar::Script_Hangul:
            hangul = true;
            break;
        default:
            if (firstScript == QChar::Script_Unknown && script > QChar::Script_Inherited)
                firstScript = script;
        }
    }
    // Kana mark Japanese even among Chinese characters.
    if (kana)
        return QStringLiteral("ja");
    if (han)
        return QStringLiteral("cmn");
    if (hangul)
        return QStringLiteral("ko");

    // The language part alone: "pt_BR" gives "pt".
    const QString own = locale.name().section(QLatin1Char('_'), 0, 0);
    // Tells whether the locale's language is normally written in the script. Cyrillic text thus
    // gets "uk" under a Ukrainian locale but "ru" under a German one. The C locale names no
    // language and is ruled out.
    const auto ownScriptIs = [&](QLocale::Script script) {
        return locale.language() != QLocale::C && QLocale(locale.language()).script() == script;
    };
    switch (firstScript) {
    case QChar::Script_Cyrillic:
        return ownScriptIs(QLocale::CyrillicScript) ? own : QStringLiteral("ru");
    case QChar::Script_Greek:
        return QStringLiteral("el");
    case QChar::Script_Arabic:
        return ownScriptIs(QLocale::ArabicScript) ? own : QStringLiteral("ar");
    case QChar::Script_Hebrew:
        return QStringLiteral("he");
    case QChar::Script_Thai:
        return QStringLiteral("th");
    case QChar::Script_Devanagari:
        return ownScriptIs(QLocale::DevanagariScript) ? own : QStringLiteral("hi");
    default:
        return ownScriptIs(QLocale::LatinScript) ? own : QStringLiteral("en");
    }
}

int fitWordLength(const QString &text, int position, int length)
{
    // Chinese is written without spaces, so extending over Han characters would run on to the next
    // punctuation mark.
    const auto isHan = [](QChar c) { return QChar::script(c.unicode()) == QChar::Script_Han; };
    const auto isWordChar = [&](QChar c) { return (c.isLetterOrNumber() || c.isMark()) && !isHan(c); };
    int end = std::min<int>(position + length, int(text.size()));
    // Trailing spaces are dropped, but at least one character stays.
    while (end > position + 1 && text.at(end - 1).isSpace())
        --end;
    if (end > position && isWordChar(text.at(end - 1))) {
        // Completes a word reported too short: in "don't stop" a length of 3 grows to 5, as the
        // apostrophe has a letter after it. A closing quote has none and stays outside.
        while (end < text.size()) {
            const QChar c = text.at(end);
            if (isWordChar(c))
                ++end;
            else if ((c == u'\'' || c == u'’') && end + 1 < text.size() && isWordChar(text.at(end + 1)))
                end += 2;
            else
                break;
        }
    }
    // Zero or less when position is at or past the end of the text; onAudio() skips such words.
    return end - position;
}

// Entry n is where code point n begins, and a last entry holds the text's length. A letter, a
// surrogate pair and a letter give 0, 1, 3, 4; empty text gives just 0. An unpaired surrogate
// counts as one code point.
std::vector<int> codePointStarts(const QString &text)
{
    std::vector<int> starts;
    starts.reserve(text.size() + 1);
    for (int i = 0; i < text.size(); ++i) {
        starts.push_back(i);
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    starts.push_back(int(text.size()));
    return starts;
}

} // namespace platform::speech

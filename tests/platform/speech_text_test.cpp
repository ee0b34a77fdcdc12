/*
 * Checks the string work around speech synthesis: cutting long texts into pieces, picking a voice
 * language, and tying positions and word lengths to the text. The functions are called directly on
 * strings. Positions and lengths count UTF-16 units, as QString does.
 */
#include "platform/speech_text.h"

#include <gtest/gtest.h>

using namespace platform::speech;

TEST(SpeechText, LongTextsAreCutAtSentencesAndPutBackTogetherExactly)
{
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("第%1句话，说得很慢。").arg(i);
    text += QStringLiteral("\r\nA long English tail, with 3.14 in it. ") + QString(300, QLatin1Char('x'));

    // The 300 x's hold no sentence end or space, so the limit has to cut inside the run as well.
    const std::vector<TextPiece> pieces = splitForSynthesis(text, 100);
    QString joined;
    for (const TextPiece &piece : pieces) {
        // Start plus an offset in the piece gives the position in the whole text.
        EXPECT_EQ(piece.start, joined.size());
        EXPECT_LE(piece.text.size(), 100);
        EXPECT_FALSE(piece.text.isEmpty());
        joined += piece.text;
    }
    EXPECT_EQ(joined, text);
    // Chinese sentences end a piece at their full stop.
    EXPECT_TRUE(pieces.front().text.endsWith(QStringLiteral("。")));
    // No cut inside "3.14".
    for (const TextPiece &piece : pieces)
        EXPECT_FALSE(piece.text.endsWith(QStringLiteral("3.")));
}

TEST(SpeechText, NoCutSplitsASurrogatePair)
{
    const QString rare = QString::fromUcs4(U"\U00020000");
    QString text;
    for (int i = 0; i < 30; ++i)
        text += rare;
    // At two units a character, 7 falls inside the fourth pair, so the cut must come at 6 or
    // earlier.
    for (const TextPiece &piece : splitForSynthesis(text, 7))
        EXPECT_FALSE(piece.text.back().isHighSurrogate());
}

TEST(SpeechText, TheVoiceFollowsTheScript)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    struct Case {
        QString text;
        QLocale locale;
        QString language;
    } cases[] = {
        {QStringLiteral("张三"), german, QStringLiteral("cmn")},
        {QStringLiteral("Tom 和 张三"), german, QStringLiteral("cmn")},
        {QStringLiteral("Guten Tag"), german, QStringLiteral("de")},
        {QStringLiteral("Good morning"), chinese, QStringLiteral("en")},
        {QStringLiteral("Good morning"), QLocale::c(), QStringLiteral("en")},
        {QStringLiteral("Привет"), german, QStringLiteral("ru")},
        {QStringLiteral("こんにちは世界"), chinese, QStringLiteral("ja")},
        {QStringLiteral("123 ..."), chinese, QStringLiteral("en")},
    };
    // Han gives cmn even beside Latin letters, but kana beside Han gives ja. Latin text follows
    // the locale, except that the Chinese and C locales give en.
    for (const Case &c : cases)
        EXPECT_EQ(voiceLanguageForText(c.text, c.locale), c.language) << c.text.toStdString();
}

TEST(SpeechText, CodePointsMapToUtf16Positions)
{
    const QString text = QStringLiteral("a") + QString::fromUcs4(U"\U00020000") + QStringLiteral("b\r\n");
    // Position 2, the second half of the pair, is skipped; the last entry, 6, is the text's
    // length, one entry more than its five code points.
    EXPECT_EQ(codePointStarts(text), (std::vector<int>{0, 1, 3, 4, 5, 6}));
}

TEST(SpeechText, ReportedWordsAreFittedToTheTextAsWritten)
{
    const QString text = QStringLiteral("It doesn't cost 3.5 dollars. 我有12本书 ");
    struct Case {
        int position, length;
        QString word;
    } cases[] = {
        {3, 5, QStringLiteral("doesn't")},                                     // stopped at the apostrophe
        {0, 3, QStringLiteral("It")},                                          // counted the space
        {16, 3, QStringLiteral("3.5")},    {20, 7, QStringLiteral("dollars")}, // the full stop is no part of it
        {29, 1, QStringLiteral("我")},                                         // Chinese characters stay single
        {31, 2, QStringLiteral("12")},     {34, 2, QStringLiteral("书")},
    };
    // At 3, length 5 covers only "doesn" and grows to 7; at 34, length 2 takes in a trailing space
    // and shrinks to 1.
    for (const Case &c : cases)
        EXPECT_EQ(text.mid(c.position, fitWordLength(text, c.position, c.length)), c.word) << c.word.toStdString();
}

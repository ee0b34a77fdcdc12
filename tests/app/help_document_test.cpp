// The help document as the build makes it: a rich-text file that word
// processors open, with every tool named and its pictures inside.
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include <array>
#include <cctype>

#include <gtest/gtest.h>

namespace {

// The two documents, each in its language: its file, its title, its tools'
// headings and the character set its header and fonts name.
struct DocumentCase {
    const char *name;
    const char *file;
    const char *title;
    std::array<const char *, 14> tools;
    const char *codePage;
    int fontCharset;
};

const DocumentCase kDocuments[] = {
    {"Chinese",
     "使用帮助.doc",
     "Podium 使用帮助",
     {"教鞭", "画图", "开心表情", "随机抽查", "倒计时", "难过表情", "白板", "语音朗读", "外部媒体", "白屏", "探照灯",
      "设置", "帮助", "退出"},
     "ansicpg936",
     134},
    {"English",
     "Help.rtf",
     "Podium Help",
     {"Pointer", "Draw", "Happy face", "Roll call", "Countdown", "Sad face", "Whiteboard", "Read aloud", "Open media",
      "Blank screen", "Spotlight", "Settings", "Help", "Exit"},
     "ansicpg1252",
     0},
};

class HelpDocument : public ::testing::TestWithParam<DocumentCase> {
protected:
    static QByteArray helpDocument()
    {
        QFile f(QStringLiteral(PODIUM_BUILT_BIN_DIR "/") + QString::fromUtf8(GetParam().file));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

// The document's text as a reader shows it: Unicode escapes decoded,
// control words and pictures left out.
QString plainText(const QByteArray &rtf)
{
    QString text;
    int pictureDepth = -1, depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            if (rtf.mid(i, 6) == "{\\pict" && pictureDepth < 0)
                pictureDepth = depth;
        } else if (c == '}') {
            if (depth == pictureDepth)
                pictureDepth = -1;
            --depth;
        } else if (pictureDepth >= 0) {
            continue;
        } else if (c == '\\') {
            const char next = i + 1 < rtf.size() ? rtf[i + 1] : 0;
            if (next == '\\' || next == '{' || next == '}') {
                text += QLatin1Char(next);
                ++i;
                continue;
            }
            if (!QChar::isLetter(uchar(next))) {
                // A control symbol: "\~" is a space that does not break.
                if (next == '~')
                    text += u' ';
                ++i;
                continue;
            }
            qsizetype j = i + 1;
            while (j < rtf.size() && QChar::isLetter(uchar(rtf[j])))
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            while (k < rtf.size() && (rtf[k] == '-' || QChar::isDigit(uchar(rtf[k]))))
                ++k;
            const int number = rtf.mid(j, k - j).toInt();
            if (k < rtf.size() && rtf[k] == ' ')
                ++k;
            if (word == "u") {
                text += QChar(ushort(short(number)));
                ++k; // the stand-in character
            } else if (word == "par" || word == "line") {
                text += u'\n';
            }
            i = k - 1;
        } else if (c != '\n' && c != '\r') {
            text += QLatin1Char(c);
        }
    }
    return text;
}

} // namespace

TEST_P(HelpDocument, IsWellFormedRichTextNamingEveryTool)
{
    const QByteArray rtf = helpDocument();
    ASSERT_TRUE(rtf.startsWith("{\\rtf1")) << "missing or not rich text";
    // Braces balance (escaped ones aside) and close exactly at the end.
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        ASSERT_TRUE(depth > 0 || i >= rtf.trimmed().size() - 1) << "closed early at " << i;
    }
    EXPECT_EQ(depth, 0);

    const QString text = plainText(rtf);
    EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().title)));
    QStringList lines;
    for (const QString &line : text.split(u'\n'))
        lines.append(line.trimmed());
    // Each tool has a heading of its own.
    for (const char *tool : GetParam().tools)
        EXPECT_TRUE(lines.contains(QString::fromUtf8(tool))) << tool;
    EXPECT_FALSE(text.contains(u'?')) << "a character was left as its stand-in";
}

TEST_P(HelpDocument, CarriesTheNamedToolbarAndAnIconPerTool)
{
    const QByteArray rtf = helpDocument();
    const QRegularExpression picture(
        QStringLiteral(R"(\{\\pict\\pngblip\\picw(\d+)\\pich(\d+)[^\n]*\n([0-9a-f\n]+)\})"));
    QList<QImage> pictures;
    for (auto it = picture.globalMatch(QString::fromLatin1(rtf)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QImage image;
        ASSERT_TRUE(image.loadFromData(QByteArray::fromHex(m.captured(3).remove(u'\n').toLatin1()), "PNG"));
        EXPECT_EQ(image.size(), QSize(m.captured(1).toInt(), m.captured(2).toInt()));
        pictures.append(image);
    }
    ASSERT_EQ(pictures.size(), 15);
    int large = 0;
    for (const QImage &image : pictures)
        large += image.width() > 1000 ? 1 : 0;
    EXPECT_EQ(large, 1) << "one big picture of the toolbar";
}

namespace {

// One token of the document: a group's brace, a control word with its
// number, a control symbol, or one character of text.
struct Token {
    enum Kind { Open, Close, Word, Symbol, Text } kind;
    QByteArray word; // control word or symbol, text character
    bool hasNumber = false;
    long long number = 0;
    qsizetype at = 0;
};

// Splits the document as a reader does: a control word is letters, an
// optional signed number and one optional space that belongs to it.
QList<Token> tokens(const QByteArray &rtf)
{
    QList<Token> out;
    for (qsizetype i = 0; i < rtf.size();) {
        const char c = rtf[i];
        if (c == '{' || c == '}') {
            out.append({c == '{' ? Token::Open : Token::Close, {}, false, 0, i});
            ++i;
        } else if (c == '\\' && i + 1 < rtf.size() && std::isalpha(uchar(rtf[i + 1]))) {
            qsizetype j = i + 1;
            while (j < rtf.size() && std::isalpha(uchar(rtf[j])))
                ++j;
            Token t{Token::Word, rtf.mid(i + 1, j - i - 1), false, 0, i};
            qsizetype k = j;
            if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(uchar(rtf[k])))) {
                ++k;
                while (k < rtf.size() && std::isdigit(uchar(rtf[k])))
                    ++k;
                t.hasNumber = true;
                t.number = rtf.mid(j, k - j).toLongLong();
            }
            if (k < rtf.size() && rtf[k] == ' ')
                ++k;
            out.append(t);
            i = k;
        } else if (c == '\\') {
            out.append({Token::Symbol, rtf.mid(i + 1, 1), false, 0, i});
            i += 2;
        } else {
            if (c != '\r' && c != '\n')
                out.append({Token::Text, QByteArray(1, c), false, 0, i});
            ++i;
        }
    }
    return out;
}

} // namespace

// What makes word processors read the document alike: plain 7-bit bytes,
// a header naming the character set, every destination known or marked
// ignorable, each Unicode character a signed 16-bit number followed by the
// one stand-in \uc1 promises, fonts and colours that the tables hold, and
// pictures of whole bytes.
TEST_P(HelpDocument, IsRichTextThatEveryWordProcessorReadsAlike)
{
    const QByteArray rtf = helpDocument();
    ASSERT_FALSE(rtf.isEmpty());
    for (qsizetype i = 0; i < rtf.size(); ++i)
        ASSERT_LT(uchar(rtf[i]), 0x80) << "a raw byte beyond ASCII at " << i << ": word processors disagree on it";

    const QList<Token> all = tokens(rtf);
    ASSERT_GE(all.size(), 6);
    ASSERT_EQ(all[0].kind, Token::Open);
    ASSERT_TRUE(all[1].kind == Token::Word && all[1].word == "rtf" && all[1].number == 1);
    QSet<QByteArray> header;
    for (qsizetype i = 2; i < all.size() && all[i].kind == Token::Word; ++i)
        header.insert(all[i].word + QByteArray::number(all[i].number));
    for (const char *needed : {"ansi0", GetParam().codePage, "deff0", "uc1"})
        EXPECT_TRUE(header.contains(needed)) << "header lacks \\" << needed;

    // Destinations: a group that starts with one of these is not text.
    const QSet<QByteArray> known = {"fonttbl", "colortbl", "info", "title", "author", "pict"};
    const QSet<QByteArray> destinationsOfOthers = {"stylesheet", "header", "footer", "field", "object", "shppict"};
    int fonts = 0, colors = 0;
    QSet<long long> fontsDefined;
    QList<QByteArray> groupStack; // the destination each open group is in
    bool pendingStandIn = false;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Token &t = all[i];
        if (pendingStandIn) {
            // \uc1: exactly one character stands in for a reader without
            // Unicode, and it is plain text.
            EXPECT_EQ(t.kind, Token::Text) << "no stand-in after \\u at " << all[i - 1].at;
            pendingStandIn = false;
            continue;
        }
        switch (t.kind) {
        case Token::Open: {
            QByteArray destination = groupStack.isEmpty() ? QByteArray("rtf") : groupStack.last();
            const bool ignorable = i + 1 < all.size() && all[i + 1].kind == Token::Symbol && all[i + 1].word == "*";
            if (i + 1 < all.size() && all[i + 1].kind == Token::Word) {
                const QByteArray &first = all[i + 1].word;
                if (known.contains(first))
                    destination = first;
                EXPECT_FALSE(destinationsOfOthers.contains(first) && !ignorable)
                    << "\\" << first.constData() << " without \\* at " << t.at;
            }
            if (destination == "fonttbl" && groupStack.value(groupStack.size() - 1) == "fonttbl")
                ++fonts;
            groupStack.append(destination);
            break;
        }
        case Token::Close:
            ASSERT_FALSE(groupStack.isEmpty()) << "a group closed that was never opened, at " << t.at;
            groupStack.removeLast();
            if (groupStack.isEmpty()) {
                EXPECT_TRUE(rtf.mid(t.at + 1).trimmed().isEmpty()) << "text after the document's end";
            }
            break;
        case Token::Word:
            if (t.word == "u") {
                EXPECT_TRUE(t.hasNumber && t.number >= -32768 && t.number <= 32767)
                    << "\\u" << t.number << " at " << t.at << " is no signed 16-bit number";
                pendingStandIn = true;
            } else if (t.word == "f" && groupStack.last() == "fonttbl") {
                fontsDefined.insert(t.number);
            } else if (t.word == "fcharset" && groupStack.last() == "fonttbl") {
                EXPECT_EQ(t.number, GetParam().fontCharset) << "a font without the document's character set";
            } else if (t.word == "f") {
                EXPECT_TRUE(fontsDefined.contains(t.number))
                    << "\\f" << t.number << " is in no font table, at " << t.at;
            } else if (t.word == "cf") {
                EXPECT_TRUE(t.number >= 0 && t.number < colors) << "\\cf" << t.number << " beyond the colour table";
            }
            break;
        case Token::Text:
            if (groupStack.last() == "colortbl" && t.word == ";")
                ++colors;
            break;
        case Token::Symbol:
            EXPECT_TRUE(QByteArray("\\{}~*-_").contains(t.word)) << "unknown control symbol at " << t.at;
            break;
        }
    }
    EXPECT_TRUE(groupStack.isEmpty()) << "groups left open";
    EXPECT_EQ(fonts, 2) << "the two fonts: one for text, one for headings";
    EXPECT_EQ(fontsDefined, (QSet<long long>{0, 1}));
    EXPECT_GE(colors, 4);

    // Pictures: PNG data of whole bytes, sized in twips as well as pixels.
    const QRegularExpression picture(QStringLiteral(R"(\{\\pict((?:\\[a-z]+-?\d*)+)\s*([0-9a-fA-F\s]*)\})"));
    int pictures = 0;
    for (auto it = picture.globalMatch(QString::fromLatin1(rtf)); it.hasNext(); ++pictures) {
        const QRegularExpressionMatch m = it.next();
        const QString words = m.captured(1);
        for (const char *needed : {"\\pngblip", "\\picw", "\\pich", "\\picwgoal", "\\pichgoal"})
            EXPECT_TRUE(words.contains(QLatin1String(needed))) << "picture " << pictures << " lacks " << needed;
        QString hex = m.captured(2);
        hex.remove(QRegularExpression(QStringLiteral(R"(\s)")));
        EXPECT_EQ(hex.size() % 2, 0) << "picture " << pictures << " ends in half a byte";
        EXPECT_TRUE(hex.startsWith(QLatin1String("89504e47"), Qt::CaseInsensitive)) << "picture " << pictures;
    }
    EXPECT_EQ(pictures, int(rtf.count("{\\pict"))) << "a picture that is not all hexadecimal data";
}

namespace {
// Test listings name a case, not its bytes.
void PrintTo(const DocumentCase &c, std::ostream *os)
{
    *os << c.name;
}
} // namespace

namespace {
std::string documentName(const ::testing::TestParamInfo<DocumentCase> &info)
{
    return info.param.name;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Languages, HelpDocument, ::testing::ValuesIn(kDocuments), documentName);

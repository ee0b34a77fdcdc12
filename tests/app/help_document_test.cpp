// The help document as the build makes it: a rich-text file that word
// processors open, with every tool named and its pictures inside.
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QByteArray helpDocument()
{
    QFile f(QStringLiteral(PODIUM_BUILT_BIN_DIR "/使用帮助.doc"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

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

TEST(HelpDocument, IsWellFormedRichTextNamingEveryTool)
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
    EXPECT_TRUE(text.contains(QStringLiteral("Podium 使用帮助")));
    QStringList lines;
    for (const QString &line : text.split(u'\n'))
        lines.append(line.trimmed());
    // Each tool has a heading of its own.
    for (const char *tool : {"教鞭", "画图", "开心表情", "随机抽查", "倒计时", "难过表情", "白板", "语音朗读",
                             "外部媒体", "白屏", "探照灯", "设置", "帮助", "退出"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(tool))) << tool;
    EXPECT_FALSE(text.contains(u'?')) << "a character was left as its stand-in";
}

TEST(HelpDocument, CarriesTheNamedToolbarAndAnIconPerTool)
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

// A class list with one stray or cut byte keeps every name but the one the
// byte belongs to.
#include "shell/text_encoding.h"

#include <QStringEncoder>
#include <QStringList>

#include <gtest/gtest.h>

namespace {
const QString kList = QStringLiteral("第一组\r\n王小明\r\n李华\r\n第二组\r\n张三丰\r\n");

QByteArray gbk(const QString &text)
{
    return QStringEncoder("GB18030").encode(text);
}
} // namespace

TEST(DamagedText, OneBadByteCostsOneCharacter)
{
    const QByteArray gbList = gbk(kList);
    QByteArray utf8OneBad = kList.toUtf8();
    utf8OneBad[kList.toUtf8().indexOf("李")] = char(0xFF); // the first byte of 李
    struct Case {
        const char *what;
        QByteArray bytes;
        QStringList intact; // lines that must read as they were written
    } cases[] = {
        {"GBK cut in the middle of a character",
         gbList.left(gbList.size() - 3),
         {QStringLiteral("第一组"), QStringLiteral("王小明"), QStringLiteral("李华"), QStringLiteral("第二组")}},
        {"GBK with 0xFF appended",
         gbList + "\xFF",
         {QStringLiteral("第一组"), QStringLiteral("王小明"), QStringLiteral("李华"), QStringLiteral("第二组"),
          QStringLiteral("张三丰")}},
        {"GBK with a stray 0xFF between two names",
         gbk(QStringLiteral("第一组\r\n王小明\r\n")) + "\xFF" + gbk(QStringLiteral("李华\r\n第二组\r\n张三丰\r\n")),
         {QStringLiteral("第一组"), QStringLiteral("王小明"), QStringLiteral("第二组"), QStringLiteral("张三丰")}},
        {"UTF-8 with one bad byte",
         utf8OneBad,
         {QStringLiteral("第一组"), QStringLiteral("王小明"), QStringLiteral("第二组"), QStringLiteral("张三丰")}},
    };
    for (const Case &c : cases) {
        for (const char *legacy : {"UTF-8", "GBK"}) {
            if (QByteArray(legacy) == "GBK" && QByteArray(c.what).startsWith("UTF-8"))
                continue; // a UTF-8 file in a GBK locale has no one right reading
            const QStringList lines = decodeText(c.bytes, legacy).text.split(QStringLiteral("\r\n"));
            for (const QString &line : c.intact)
                EXPECT_TRUE(lines.contains(line)) << c.what << " in " << legacy << ": " << qPrintable(line);
            // The damaged name loses no more than its own character.
            EXPECT_GE(lines.size(), 5) << c.what;
        }
    }
    EXPECT_FALSE(decodeText(utf8OneBad, "UTF-8").clean);
    EXPECT_FALSE(decodeText(cases[2].bytes, "UTF-8").clean);
    // Clean files stay clean.
    EXPECT_TRUE(decodeText(gbList, "UTF-8").clean);
    EXPECT_TRUE(decodeText(kList.toUtf8(), "UTF-8").clean);
}

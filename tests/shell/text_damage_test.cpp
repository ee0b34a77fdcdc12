// A class list with one stray or cut byte keeps every name but the one the
// byte belongs to, and a damaged file is never rewritten unchanged nor lost
// when it is saved over.
#include "settings_test_support.h"
#include "shell/name_list_file.h"
#include "shell/settings_file.h"
#include "shell/text_encoding.h"

#include <QDir>
#include <QStringEncoder>
#include <QStringList>

#include <gtest/gtest.h>

namespace {
const QString kList = QStringLiteral("第一组\r\n王小明\r\n李华\r\n第二组\r\n张三丰\r\n");

// For these characters GB18030 gives the same two bytes each as GBK. The return type matters:
// encode() hands back a lazy result tied to the temporary encoder, and converting it to QByteArray
// here runs it while the encoder still exists.
QByteArray gbk(const QString &text)
{
    return QStringEncoder("GB18030").encode(text);
}

// One damaged file: `what` labels a failing check, `bytes` is the exact content put on disk and
// later compared with it.
struct Damaged {
    const char *what;
    QByteArray bytes;
};

// The same list damaged the ways lists are found damaged.
QList<Damaged> damagedLists()
{
    const QByteArray gbList = gbk(kList);
    QByteArray utf8OneBad = kList.toUtf8();
    // The index has to be a byte offset in the UTF-8 form, not a QString position: two lines of 9
    // + 2 bytes come first, so 李 starts at byte 22. 0xFF occurs nowhere in valid UTF-8, and the
    // character's other two bytes are left stranded behind it.
    utf8OneBad[kList.toUtf8().indexOf("李")] = char(0xFF);
    return {
        {"GBK cut in the middle of a character", gbList.left(gbList.size() - 3)},
        {"GBK with 0xFF appended", gbList + "\xFF"},
        {"UTF-8 with one bad byte", utf8OneBad},
    };
}

QByteArray encodedIn(const char *charset, const QString &text)
{
    QStringEncoder encoder(charset);
    return encoder.encode(text);
}

// Hidden files are listed too, so comparing the result with a single name also rules out a backup
// or a leftover temporary file.
QStringList filesIn(const dataFolderPath &data)
{
    return QDir(data.folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
} // namespace

TEST(DamagedText, OneBadByteCostsOneCharacter)
{
    const QByteArray gbList = gbk(kList);
    QByteArray utf8OneBad = kList.toUtf8();
    utf8OneBad[kList.toUtf8().indexOf("李")] = char(0xFF); // the first byte of 李
    struct Case {
        // Also selects cases: the loop below skips labels starting with "UTF-8" under GBK, so
        // rewording one can change what is tested.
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
        // Each GBK list is read under both system charsets, since a bad byte must not make the
        // reader give up on GBK where the system's own charset is UTF-8.
        for (const char *legacy : {"UTF-8", "GBK"}) {
            if (QByteArray(legacy) == "GBK" && QByteArray(c.what).startsWith("UTF-8"))
                continue; // a UTF-8 file in a GBK locale has no one right reading
            // Five lines is the least a reading may give. The cut list lost its last three bytes,
            // half of 丰 and the final \r\n, so it splits into exactly five; the lists that keep
            // that \r\n give a sixth, empty part.
            const QStringList lines = decodeText(c.bytes, legacy).text.split(QStringLiteral("\r\n"));
            for (const QString &line : c.intact)
                EXPECT_TRUE(lines.contains(line)) << c.what << " in " << legacy << ": " << qPrintable(line);
            // The damaged name loses no more than its own character.
            EXPECT_GE(lines.size(), 5) << c.what;
        }
    }
    EXPECT_FALSE(decodeText(utf8OneBad, "UTF-8").clean);
    // Index 2 is the list with 0xFF between two names; keep this in step with the order of the
    // table.
    EXPECT_FALSE(decodeText(cases[2].bytes, "UTF-8").clean);
    // Clean files stay clean.
    EXPECT_TRUE(decodeText(gbList, "UTF-8").clean);
    EXPECT_TRUE(decodeText(kList.toUtf8(), "UTF-8").clean);
}

TEST(DamagedText, ADamagedListIsNeverRewrittenUnchangedAndKeptBeforeAChange)
{
    const QString name = QStringLiteral("名单.txt");
    for (const Damaged &c : damagedLists()) {
        // A new folder for each case, so a .bak left by the one before cannot satisfy the checks.
        dataFolderPath data;
        data.write(name, c.bytes);
        NameListFile list(data.path(name));
        const QString loaded = list.load();
        // Saving what was loaded must not touch the file. Encoding the text again could not
        // restore the damage: in UTF-8 a replacement character comes out as EF BF BD, not as the
        // lone FF it stands for.
        list.save(loaded);
        EXPECT_EQ(data.read(name), c.bytes) << c.what;
        EXPECT_EQ(filesIn(data), QStringList{name}) << c.what << ": nothing beside it";

        // The first real change is the moment the damaged bytes would be lost, so they must be in
        // the .bak by the time this save is done.
        list.save(loaded + QStringLiteral("赵雷\n"));
        EXPECT_EQ(data.read(name + QStringLiteral(".bak")), c.bytes) << c.what << ": the original is kept";
        const DecodedText saved = decodeText(data.read(name));
        // The replacement character is itself valid text, so a list saved with one in it decodes
        // as clean.
        EXPECT_TRUE(saved.clean) << c.what;
        // The new name was added with a bare \n but must end in \r\n on disk: saving has to give
        // it the line ends of the rest of the list.
        EXPECT_TRUE(saved.text.contains(QStringLiteral("王小明\r\n")) &&
                    saved.text.endsWith(QStringLiteral("赵雷\r\n")))
            << c.what << ": " << qPrintable(saved.text);

        // Saved over again, the list is sound now: the copy stays the
        // original's.
        list.save(loaded + QStringLiteral("赵雷\n钱多多\n"));
        // A second copy made here would put the already changed list over the only record of the
        // damaged bytes.
        EXPECT_EQ(data.read(name + QStringLiteral(".bak")), c.bytes) << c.what;
    }
}

TEST(DamagedText, ADamagedSettingsFileKeepsItsBytesUntilAValueChanges)
{
    // Saved by Chinese Windows, with one stray byte in its comment.
    const QByteArray ini = gbk(QStringLiteral("; 三年二班\r\n[tuya]\r\nmr=铅笔\r\nbs=clRed\r\n")) + "\xFF" +
                           gbk(QStringLiteral("; 别改\r\n[guangbiao]\r\nmr=手指\r\n"));
    const QString name = QStringLiteral("jbset.ini");
    dataFolderPath data;
    data.write(name, ini);
    SettingsFile file(data.path(name));
    // One value is read before the stray byte and one after it, so damage in the middle must cost
    // neither section its keys.
    EXPECT_EQ(file.readString(QStringLiteral("tuya"), QStringLiteral("mr"), {}), QStringLiteral("铅笔"));
    EXPECT_EQ(file.readString(QStringLiteral("guangbiao"), QStringLiteral("mr"), {}), QStringLiteral("手指"));
    file.writeString(QStringLiteral("tuya"), QStringLiteral("mr"), QStringLiteral("铅笔"));
    // The file spells this key "mr". Writing the same value under "MR" must find that entry and
    // count as no change, rather than add a second key.
    file.writeString(QStringLiteral("guangbiao"), QStringLiteral("MR"), QStringLiteral("手指"));
    EXPECT_EQ(data.read(name), ini) << "the same values write nothing";
    EXPECT_EQ(filesIn(data), QStringList{name});

    file.writeString(QStringLiteral("tuya"), QStringLiteral("bs"), QStringLiteral("clBlue"));
    EXPECT_EQ(data.read(name + QStringLiteral(".bak")), ini);
    const DecodedText saved = decodeText(data.read(name));
    EXPECT_EQ(saved.encoding, TextEncoding::Gb18030);
    // The two text checks cover what stands before and after the stray byte and leave open what
    // the byte itself turns into. Only clRed may have become clBlue.
    EXPECT_TRUE(saved.text.startsWith(QStringLiteral("; 三年二班\r\n[tuya]\r\nmr=铅笔\r\nbs=clBlue\r\n")))
        << qPrintable(saved.text);
    EXPECT_TRUE(saved.text.endsWith(QStringLiteral("; 别改\r\n[guangbiao]\r\nmr=手指\r\n"))) << qPrintable(saved.text);
}

TEST(DamagedText, WhatADamagedReadingShowsIsWhatItsSaveReadsBack)
{
    const QByteArray gbList = gbk(kList);
    struct Case {
        const char *what;
        // The system charset given to decodeText and encodeText, so no case depends on the machine
        // running the test.
        const char *system;
        // Contents with a zero byte need the explicit length; without it QByteArray would stop at
        // the first \x00.
        QByteArray bytes;
        // The encoding the reading must report, which is also the one its text is then saved in.
        // It has to be able to write U+FFFD, or the mark of the loss would change on the way to
        // disk.
        TextEncoding savedAs;
    } cases[] = {
        // The cut character used to vanish unseen, and the rest then read
        // as UTF-8 once saved.
        {"GBK cut in the middle of its last character, UTF-8 system", "UTF-8", gbList.left(gbList.size() - 3),
         TextEncoding::Gb18030},
        {"a lone GBK lead byte at the end, UTF-8 system", "UTF-8", QByteArray("\x00\xB5", 2), TextEncoding::Legacy},
        {"UTF-8 with a cut character at the end", "UTF-8", QByteArray("\xDF\xB5\x00\x00\xB5", 5), TextEncoding::Legacy},
        // GBK cannot write the mark of a lost character; GB18030 can and
        // keeps every other byte.
        {"GBK with a name cut to its first byte, GBK system", "GBK",
         gbk(QStringLiteral("第一组\r\n")) + "\xB5\r\n" + gbk(QStringLiteral("李华\r\n")), TextEncoding::Gb18030},
        // Shift_JIS's decoder marks a bad byte with U+001A.
        {"a bad byte, Shift_JIS system", "Shift_JIS", encodedIn("Shift_JIS", QStringLiteral("山田\r\n")) + "\x81\x30",
         TextEncoding::Gb18030},
        {"Big5 with a name cut to its first byte, Big5 system", "Big5",
         encodedIn("Big5", QStringLiteral("陳大文\r\n")) + "\xA4\r\n" + encodedIn("Big5", QStringLiteral("林小明\r\n")),
         TextEncoding::Gb18030},
        {"UTF-8 with its mark and a bad byte", "UTF-8", QByteArray("\xEF\xBB\xBF") + kList.toUtf8() + "\xFF",
         TextEncoding::Utf8Bom},
    };
    for (const Case &c : cases) {
        const DecodedText read = decodeText(c.bytes, c.system);
        EXPECT_FALSE(read.clean) << c.what;
        EXPECT_TRUE(read.text.contains(QChar::ReplacementCharacter)) << c.what << ": the loss is shown";
        // U+001A must have been turned into the replacement character, so a loss looks the same
        // whichever decoder met it.
        EXPECT_FALSE(read.text.contains(QChar(0x1A))) << c.what;
        EXPECT_EQ(read.encoding, c.savedAs) << c.what;
        // The round trip uses the encoding just reported and the same system charset, as a save
        // followed by a load would.
        const DecodedText again = decodeText(encodeText(read.text, read.encoding, c.system), c.system);
        EXPECT_EQ(again.text, read.text) << c.what;
        EXPECT_EQ(again.encoding, read.encoding) << c.what;
        // The first reading was not clean but this one must be: the loss is now an ordinary
        // character in well-formed bytes.
        EXPECT_TRUE(again.clean) << c.what;
    }
}

// The class name list: encodings, line ends, the final line break, failed
// loads and saves.
#include "settings_test_support.h"
#include "shell/file_errors.h"
#include "shell/name_list_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString kList = QStringLiteral("list.txt");
const char8_t kListText[] = u8"第一组\r\n王子涵\r\n李思源\r\n第二组\r\n杨博文\r\n第三组\r\n徐天佑\r\n";

// The encoder is made without the flag that writes a byte order mark, so the result is bare code
// units in the given byte order. A case that needs the mark puts FF FE or FE FF in front itself.
QByteArray utf16(const QString &text, QStringConverter::Encoding encoding)
{
    return QStringEncoder(encoding).encode(text);
}

} // namespace

TEST(NameListFile, UnchangedListsRoundTripByteForByte)
{
    const QString text = qs(kListText);
    struct Case {
        const char *what;
        QByteArray bytes;
        TextEncoding encoding;
    };
    // Without a mark, UTF-8 bytes count as Legacy here because the system's own charset is UTF-8;
    // the same list as GB18030 does not, and is told apart by its bytes. An empty file has nothing
    // to tell and is Legacy, while three bytes of mark and no text are enough for Utf8Bom.
    const Case cases[] = {
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + utf8(kListText), TextEncoding::Utf8Bom},
        {"UTF-8 with mark, no final break", QByteArray("\xEF\xBB\xBF") + utf8(u8"第一组\r\n张三"),
         TextEncoding::Utf8Bom},
        {"legacy (UTF-8 system), no mark", utf8(kListText), TextEncoding::Legacy},
        {"UTF-16LE with mark", QByteArray("\xFF\xFE") + utf16(text, QStringConverter::Utf16LE),
         TextEncoding::Utf16LeBom},
        {"UTF-16BE with mark", QByteArray("\xFE\xFF") + utf16(text, QStringConverter::Utf16BE),
         TextEncoding::Utf16BeBom},
        {"GB18030 from Chinese Windows, on a UTF-8 system", QStringEncoder("GB18030").encode(text),
         TextEncoding::Gb18030},
        {"empty file", QByteArray(), TextEncoding::Legacy},
        {"a mark only", QByteArray("\xEF\xBB\xBF"), TextEncoding::Utf8Bom},
    };
    for (const Case &c : cases) {
        dataFolderPath data;
        data.write(kList, c.bytes);
        NameListFile file(data.path(kList));
        const QString loaded = file.load();
        EXPECT_EQ(file.encoding(), c.encoding) << c.what;
        EXPECT_FALSE(loaded.contains(u'\r')) << c.what;
        file.save(loaded);
        EXPECT_EQ(data.read(kList), c.bytes) << c.what;
    }
}

TEST(NameListFile, GbFileFromChineseWindowsReadsAsChinese)
{
    dataFolderPath data;
    data.write(kList, QStringEncoder("GB18030").encode(qs(kListText)));
    NameListFile file(data.path(kList));
    // Splitting at LF alone gives clean names only because load() has taken the CRs away;
    // otherwise the first entry would be 第一组 with a CR at its end.
    EXPECT_EQ(file.load().split(u'\n').mid(0, 3), (QStringList{qs(u8"第一组"), qs(u8"王子涵"), qs(u8"李思源")}));
    // On a GBK system the same bytes are the system's own charset.
    const DecodedText onGbk = decodeText(QStringEncoder("GB18030").encode(qs(kListText)), "GBK");
    EXPECT_EQ(onGbk.encoding, TextEncoding::Legacy);
    // The text still has its CR LF: decodeText() changes only the charset, and the line ends are
    // the work of NameListFile.
    EXPECT_EQ(onGbk.text, qs(kListText));
    // Legacy stands for whatever charset the last argument names, so encodeText() needs the same
    // "GBK" to return the same bytes.
    EXPECT_EQ(encodeText(onGbk.text, onGbk.encoding, "GBK"), QStringEncoder("GB18030").encode(qs(kListText)));
}

TEST(NameListFile, EveryLineEndEndsALineAndIsWrittenAsCrLf)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        const char8_t *loaded;
        QByteArray saved;
    };
    const QByteArray bom("\xEF\xBB\xBF");
    // In the last case the first CR ends the line a, the CR LF after it ends an empty line, and
    // the final LF ends another empty line after b. That makes four breaks, loaded as four LFs
    // and, after a change, saved as four CR LFs.
    const Case cases[] = {
        {"CR only", bom + utf8(u8"第一组\r张三\r李四\r"), u8"第一组\n张三\n李四\n",
         bom + utf8(u8"第一组\r\n张三\r\n李四\r\n")},
        {"LF only, no final break", bom + utf8(u8"第一组\n张三"), u8"第一组\n张三", bom + utf8(u8"第一组\r\n张三")},
        {"mixed", bom + utf8(u8"a\rb\nc\r\nd"), u8"a\nb\nc\nd", bom + utf8(u8"a\r\nb\r\nc\r\nd")},
        {"empty lines kept", bom + utf8(u8"a\r\r\nb\n\n"), u8"a\n\nb\n\n", bom + utf8(u8"a\r\n\r\nb\r\n\r\n")},
    };
    for (const Case &c : cases) {
        dataFolderPath data;
        data.write(kList, c.bytes);
        NameListFile file(data.path(kList));
        const QString loaded = file.load();
        EXPECT_EQ(loaded, qs(c.loaded)) << c.what;
        // Unchanged, the list is not written again; changed, every line end
        // is written as CR LF.
        file.save(loaded);
        EXPECT_EQ(data.read(kList), c.bytes) << c.what;
        // The added character comes after the final break where there is one and so forms a line
        // of its own; otherwise it lengthens the last name. In both cases save() adds no break
        // after it.
        file.save(loaded + qs(u8"新"));
        EXPECT_EQ(data.read(kList), c.saved + utf8(u8"新")) << c.what;
    }
}

TEST(NameListFile, AListThatFailedToLoadIsSavedInTheLegacyCharset)
{
    dataFolderPath data;
    data.write(kList, QByteArray("\xEF\xBB\xBF") + utf8(kListText));
    NameListFile file(data.path(kList));
    file.load();
    ASSERT_EQ(file.encoding(), TextEncoding::Utf8Bom);
    QFile::remove(data.path(kList));
    try {
        file.load();
        ADD_FAILURE() << "a missing list loaded";
    } catch (const FileReadError &error) {
        EXPECT_EQ(error.path(), data.path(kList));
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(data.path(kList)));
    }
    // The failed load must forget the Utf8Bom of the one before, since save() takes its encoding
    // from the last load.
    file.save(qs(u8"第一组\n张三"));
    EXPECT_EQ(data.read(kList), utf8(u8"第一组\r\n张三")); // legacy on this UTF-8 system: no mark
}

TEST(NameListFile, AFailedSaveKeepsTheOldListAndNamesTheFile)
{
    dataFolderPath data;
    const QByteArray old = QByteArray("\xEF\xBB\xBF") + utf8(kListText);
    data.write(kList, old);
    NameListFile file(data.path(kList));
    file.load();
    // Without write permission on the folder no file can be created, renamed or deleted in it,
    // though the list itself could still be opened for writing. The refusal depends on an ordinary
    // user: root passes over these bits.
    QFile::setPermissions(data.folder(), QFile::ReadOwner | QFile::ExeOwner);
    try {
        file.save(qs(u8"第一组\n新同学"));
        ADD_FAILURE() << "the save into a read-only folder was not refused";
    } catch (const FileWriteError &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(data.path(kList))) << error.what();
    }
    QFile::setPermissions(data.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(data.read(kList), old);
}

// Only a regular file of a bounded size is read: a pipe would block the
// start, a device or a file of gigabytes would fill the memory. What is not
// read is never saved over, so nothing of it is lost.
TEST(NameListFile, OnlyARegularFileOfBoundedSizeIsReadAndNothingElseIsSavedOver)
{
    dataFolderPath data;
    const QString pipe = data.path(QStringLiteral("pipe.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString huge = data.path(QStringLiteral("huge.txt"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Sparse: the size is there without the bytes.
        ASSERT_TRUE(f.resize(NameListFile::kLargestList + 1));
    }
    struct Case {
        const char *what;
        QString path;
        QString says;
    } cases[] = {
        {"a pipe", pipe, QStringLiteral("这不是普通文件")},
        {"a device", QStringLiteral("/dev/zero"), QStringLiteral("这不是普通文件")},
        {"a folder", data.folder(), QStringLiteral("这不是普通文件")},
        {"a file beyond the limit", huge, QStringLiteral("文件太大（超过 64 MB）")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const NameListFile::Reading reading = NameListFile::read(c.path);
        EXPECT_FALSE(reading.ok);
        EXPECT_EQ(reading.failure, c.says);
        // The device is only read; save() is never tried on anything under /dev.
        if (c.path.startsWith(QStringLiteral("/dev/")))
            continue;
        const QFileInfo before(c.path);
        try {
            // This object has not loaded anything, so save() has to look at the path itself before
            // it writes; its error repeats the reason read() gave.
            NameListFile(c.path).save(QString::fromUtf8("第一组\n张三\n"));
            ADD_FAILURE() << "saved over it";
        } catch (const FileWriteError &error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(c.says)) << error.what();
        }
        const QFileInfo after(c.path);
        // A save that put a new file in the pipe's place would turn isFile() from false to true.
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_FALSE(QFile::exists(c.path + QStringLiteral(".bak")));
    }
    // A limit is a limit to the byte.
    data.write(kList, "12345678");
    // Eight bytes pass a limit of 8, while a limit of 7 sets tooLarge.
    EXPECT_TRUE(NameListFile::read(data.path(kList), 8).ok);
    EXPECT_TRUE(NameListFile::read(data.path(kList), 7).tooLarge);
}

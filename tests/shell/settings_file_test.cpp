// The settings file: defaults, the private-profile rules, what a teacher's
// hand edits keep, the encodings and the failed writes.
#include "settings_test_support.h"
#include "shell/file_errors.h"
#include "shell/settings_file.h"
#include "shell/settings_choices.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString kIni = QStringLiteral("jbset.ini");

struct KeyDefault {
    const char *section;
    const char *key;
    const char8_t *defaultValue;
};
// Every key the program reads, with the default its readers pass.
const KeyDefault kKeys[] = {
    {"leixing", "lx", u8"ty"}, {"moshi", "ms", u8"fzjs"},       {"tuya", "bs", u8"clRed"},
    {"tuya", "mr", u8"竹子"},  {"guangbiao", "mr", u8"大箭头"},
};

// What the settings dialog writes from a fresh start, in its order.
void writeFreshSave(SettingsFile &file)
{
    file.writeString(QStringLiteral("leixing"), QStringLiteral("lx"), QStringLiteral("ty"));
    file.writeString(QStringLiteral("moshi"), QStringLiteral("ms"), QStringLiteral("fzjs"));
    file.writeString(QStringLiteral("tuya"), QStringLiteral("bs"), QStringLiteral("clRed"));
    file.writeInteger(QStringLiteral("tuya"), QStringLiteral("bc"), 8);
    file.writeString(QStringLiteral("tuya"), QStringLiteral("mr"), qs(u8"竹子"));
    file.writeString(QStringLiteral("guangbiao"), QStringLiteral("mr"), qs(u8"大箭头"));
}

// Sections stand in the order of their first write and the keys of one section stay together. The
// bytes are UTF-8 without a mark. The key mr occurs twice and is told apart by its section alone.
const char8_t kFreshFile[] = u8"[leixing]\r\nlx=ty\r\n[moshi]\r\nms=fzjs\r\n[tuya]\r\nbs=clRed\r\nbc=8\r\nmr=竹子\r\n"
                             u8"[guangbiao]\r\nmr=大箭头\r\n";

} // namespace

TEST(SettingsFile, MissingFileGivesEveryDefaultAndCreatesNothing)
{
    dataFolderPath data;
    const SettingsFile file(data.path(kIni));
    for (const KeyDefault &k : kKeys)
        EXPECT_EQ(file.readString(QLatin1String(k.section), QLatin1String(k.key), qs(k.defaultValue)),
                  qs(k.defaultValue))
            << k.section << "/" << k.key;
    EXPECT_EQ(file.readInteger(QStringLiteral("tuya"), QStringLiteral("bc"), 8), 8);
    EXPECT_FALSE(data.exists(kIni));
}

TEST(SettingsFile, MissingSectionOrKeyGivesTheDefault)
{
    dataFolderPath data;
    // [tuya] is there without bs and [leixing] is not there at all, so both ways of missing a key
    // are met; bc=12 shows that the file was really read.
    data.write(kIni, "[tuya]\r\nbc=12\r\n");
    const SettingsFile file(data.path(kIni));
    EXPECT_EQ(file.readString(QStringLiteral("leixing"), QStringLiteral("lx"), QStringLiteral("ty")), u"ty");
    EXPECT_EQ(file.readString(QStringLiteral("tuya"), QStringLiteral("bs"), QStringLiteral("clRed")), u"clRed");
    EXPECT_EQ(file.readInteger(QStringLiteral("tuya"), QStringLiteral("bc"), 8), 12);
}

TEST(SettingsFile, NamesIgnoreCaseButValuesKeepIt)
{
    dataFolderPath data;
    // Blanks around the name and around the value are dropped, so the indented last line answers
    // to ms with FZJS and no blank at either end.
    data.write(kIni, "[LeiXing]\r\nLX=TY\r\n[MOSHI]\r\n Ms = FZJS \r\n");
    const SettingsFile file(data.path(kIni));
    const QString kind = file.readString(QStringLiteral("leixing"), QStringLiteral("lx"), QStringLiteral("ty"));
    const QString mode = file.readString(QStringLiteral("moshi"), QStringLiteral("ms"), QStringLiteral("fzjs"));
    EXPECT_EQ(kind, u"TY");
    EXPECT_EQ(mode, u"FZJS");
    // Only the exact lower-case texts mean doodle and group competition.
    EXPECT_FALSE(isDoodleKind(kind));
    EXPECT_FALSE(isGroupCompetition(mode));
    EXPECT_TRUE(isDoodleKind(QStringLiteral("ty")));
    EXPECT_TRUE(isGroupCompetition(QStringLiteral("fzjs")));
}

TEST(SettingsFile, QuotedValuesAndLongValues)
{
    dataFolderPath data;
    // The quotes are not part of the value. Of the 3000 characters of bs the first 2047 are
    // returned, so a longer value is cut and not refused. The lines end with LF alone, which is
    // enough for the reader.
    data.write(kIni, "[tuya]\nmr=\"" + utf8(u8"铅笔") + "\"\nbs=" + QByteArray(3000, 'x') + "\n");
    const SettingsFile file(data.path(kIni));
    EXPECT_EQ(file.readString(QStringLiteral("tuya"), QStringLiteral("mr"), {}), qs(u8"铅笔"));
    EXPECT_EQ(file.readString(QStringLiteral("tuya"), QStringLiteral("bs"), {}), QString(2047, u'x'));
}

TEST(SettingsFile, WidthReadsAsAnInteger)
{
    struct Case {
        const char *text;
        int expected;
    };
    // The whole text must be a number, blanks around it aside: 12px and 0x1G give the default 8,
    // not 12 or 1. Both $ and 0x mean hexadecimal, in either case of the x, but a prefix with no
    // digits or the two together do not count. Hexadecimal may fill 32 bits and is then taken as
    // signed, so $FFFFFFFF is -1; 4294967296 is 2 to the power of 32, one more than 32 bits hold,
    // and gives the default rather than a cut 0.
    const Case cases[] = {
        {"8", 8},          {"0x10", 16},
        {"0X1f", 31},      {"$10", 16},
        {"-3", -3},        {"", 8},
        {"abc", 8},        {"0x", 8},
        {"$", 8},          {"12px", 8},
        {"$FFFFFFFF", -1}, {"4294967296", 8},
        {"0x1G", 8},       {"2147483647", 2147483647},
        {"  7  ", 7},      {"$0x10", 8},
    };
    for (const Case &c : cases) {
        dataFolderPath data;
        data.write(kIni, QByteArray("[tuya]\r\nbc=") + c.text + "\r\n");
        EXPECT_EQ(SettingsFile(data.path(kIni)).readInteger(QStringLiteral("tuya"), QStringLiteral("bc"), 8),
                  c.expected)
            << "bc=" << c.text;
    }
}

TEST(SettingsFile, FreshSaveWritesTheSixKeysInOrder)
{
    dataFolderPath data;
    SettingsFile file(data.path(kIni));
    writeFreshSave(file);
    EXPECT_EQ(data.read(kIni), utf8(kFreshFile));
    // Saving the same values again changes nothing.
    writeFreshSave(file);
    EXPECT_EQ(data.read(kIni), utf8(kFreshFile));
}

TEST(SettingsFile, HandEditedFileKeepsEverythingAfterASave)
{
    dataFolderPath data;
    // The last line has no break, so the first section added at the end needs one put before it,
    // or [moshi] would be glued to locked=1. The comment holding ty = doodle has the form of a key
    // and must not be taken for one.
    const char8_t handEdited[] = u8"; Podium settings for room 204\r\n"
                                 u8"\r\n"
                                 u8"[LEIXING]\r\n"
                                 u8"LX = gb\r\n"
                                 u8"; remember: ty = doodle\r\n"
                                 u8"\r\n"
                                 u8"[Tuya]\r\n"
                                 u8"BS=$00FF8000\r\n"
                                 u8"extra=keep me\r\n"
                                 u8"# another comment\r\n"
                                 u8"\r\n"
                                 u8"[admin]\r\n"
                                 u8"locked=1";
    data.write(kIni, utf8(handEdited));
    SettingsFile file(data.path(kIni));
    writeFreshSave(file);
    // A value is replaced behind its equals sign, so LX = gb becomes LX = ty with the file's own
    // capitals and blanks. New keys go after the last key of their section: bc and then mr follow
    // extra=keep me and come before the comment and the blank line. Sections the file lacks go to
    // its end in the order they were written.
    const char8_t expected[] = u8"; Podium settings for room 204\r\n"
                               u8"\r\n"
                               u8"[LEIXING]\r\n"
                               u8"LX = ty\r\n"
                               u8"; remember: ty = doodle\r\n"
                               u8"\r\n"
                               u8"[Tuya]\r\n"
                               u8"BS=clRed\r\n"
                               u8"extra=keep me\r\n"
                               u8"bc=8\r\n"
                               u8"mr=竹子\r\n"
                               u8"# another comment\r\n"
                               u8"\r\n"
                               u8"[admin]\r\n"
                               u8"locked=1\r\n"
                               u8"[moshi]\r\n"
                               u8"ms=fzjs\r\n"
                               u8"[guangbiao]\r\n"
                               u8"mr=大箭头\r\n";
    EXPECT_EQ(QString::fromUtf8(data.read(kIni)), qs(expected));
    EXPECT_EQ(file.readString(QStringLiteral("admin"), QStringLiteral("locked"), {}), u"1");
    EXPECT_EQ(file.readString(QStringLiteral("tuya"), QStringLiteral("extra"), {}), u"keep me");
}

TEST(SettingsFile, AValueCannotAddLinesToTheFile)
{
    dataFolderPath data;
    SettingsFile file(data.path(kIni));
    // Each CR and each LF becomes one blank: the CR LF after x gives two, the LF after [leixing]
    // gives one. The rest is kept as the value of mr, on a single line.
    file.writeString(QStringLiteral("tuya"), QStringLiteral("mr"), QStringLiteral("x\r\n[leixing]\nlx=gb"));
    EXPECT_EQ(data.read(kIni), "[tuya]\r\nmr=x  [leixing] lx=gb\r\n");
    // The bracketed text inside the value opens no section, so lx is still missing and the default
    // comes back.
    EXPECT_EQ(file.readString(QStringLiteral("leixing"), QStringLiteral("lx"), QStringLiteral("ty")), u"ty");
}

TEST(SettingsFile, AKeyInARepeatedSectionIsReplacedWhereItIs)
{
    dataFolderPath data;
    // The first [tuya] has no bc, and a search that stopped there would add a second bc to it and
    // leave the 20 behind. The lines end with LF, and the replaced line keeps that too.
    data.write(kIni, "[tuya]\nbs=clRed\n[moshi]\nms=ddtw\n[tuya]\nbc=20\n");
    SettingsFile file(data.path(kIni));
    file.writeInteger(QStringLiteral("tuya"), QStringLiteral("bc"), 9);
    EXPECT_EQ(data.read(kIni), "[tuya]\nbs=clRed\n[moshi]\nms=ddtw\n[tuya]\nbc=9\n");
    EXPECT_EQ(file.readInteger(QStringLiteral("tuya"), QStringLiteral("bc"), 8), 9);
}

TEST(SettingsFile, EncodingOfTheFileIsKept)
{
    // A UTF-16LE file stays UTF-16LE with its mark.
    {
        dataFolderPath data;
        const QString text = qs(u8"[tuya]\r\nmr=铅笔\r\n");
        // utf16() gives the code units in the byte order of the machine, which is the order the
        // mark FF FE names on a little-endian one. Each unit is two bytes, hence the size times 2.
        data.write(kIni,
                   QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2));
        SettingsFile file(data.path(kIni));
        EXPECT_EQ(file.readString(QStringLiteral("tuya"), QStringLiteral("mr"), {}), qs(u8"铅笔"));
        file.writeString(QStringLiteral("guangbiao"), QStringLiteral("mr"), qs(u8"手指"));
        const QByteArray bytes = data.read(kIni);
        ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
        const QString expected = qs(u8"[tuya]\r\nmr=铅笔\r\n[guangbiao]\r\nmr=手指\r\n");
        EXPECT_EQ(QStringDecoder(QStringConverter::Utf16LE).decode(bytes.mid(2)), expected);
    }
    // A file written on Chinese Windows (GB18030, no mark) reads right on a
    // UTF-8 system and stays GB18030.
    {
        dataFolderPath data;
        // Without a mark the charset has to be told from the bytes. Both the old value and the new
        // one must then be written as GB18030, for a file in two charsets could not be read again.
        data.write(kIni, QStringEncoder("GB18030").encode(qs(u8"[tuya]\r\nmr=执尺\r\n")));
        SettingsFile file(data.path(kIni));
        EXPECT_EQ(file.readString(QStringLiteral("tuya"), QStringLiteral("mr"), {}), qs(u8"执尺"));
        file.writeString(QStringLiteral("guangbiao"), QStringLiteral("mr"), qs(u8"手指"));
        EXPECT_EQ(data.read(kIni), QByteArray(QStringEncoder("GB18030").encode(
                                       qs(u8"[tuya]\r\nmr=执尺\r\n[guangbiao]\r\nmr=手指\r\n"))));
    }
}

TEST(SettingsFile, RefusedWritesNameTheFileAndKeepTheOldOne)
{
    struct Case {
        const char *what;
        QFile::Permissions filePermissions;
        QFile::Permissions folderPermissions;
        bool removeFolder;
    };
    const QFile::Permissions rw = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions ro = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions rwx = rw | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const QFile::Permissions rx = ro | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    // The read-only file lies in a folder that may be written, where putting a new file in its
    // place would succeed; so the file's own permission must be what stops the write. In the
    // second case it is the other way round.
    const Case cases[] = {
        {"read-only file", ro, rwx, false},
        {"read-only folder", rw, rx, false},
        {"missing folder", rw, rwx, true},
    };
    for (const Case &c : cases) {
        dataFolderPath data;
        QDir().mkpath(data.path(QStringLiteral("data")));
        const QString path = data.path(QStringLiteral("data/jbset.ini"));
        const QByteArray old = "; mine\r\n[leixing]\r\nlx=gb\r\n";
        data.write(QStringLiteral("data/jbset.ini"), old);
        if (c.removeFolder)
            QDir(data.path(QStringLiteral("data"))).removeRecursively();
        // For the removed folder both calls find nothing and fail without effect; their results
        // are not used.
        QFile::setPermissions(path, c.filePermissions);
        QFile::setPermissions(data.path(QStringLiteral("data")), c.folderPermissions);

        SettingsFile file(path);
        try {
            file.writeString(QStringLiteral("leixing"), QStringLiteral("lx"), QStringLiteral("ty"));
            ADD_FAILURE() << c.what << ": the write was not refused";
        } catch (const FileWriteError &error) {
            EXPECT_EQ(error.path(), path) << c.what;
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(path)) << c.what << ": " << error.what();
        }
        QFile::setPermissions(data.path(QStringLiteral("data")), rwx);
        if (c.removeFolder) {
            EXPECT_FALSE(QFile::exists(path)) << c.what;
        } else {
            EXPECT_EQ(data.read(QStringLiteral("data/jbset.ini")), old) << c.what;
            // Nothing was left behind in the folder either.
            EXPECT_EQ(QDir(data.path(QStringLiteral("data"))).entryList(QDir::Files | QDir::Hidden).size(), 1)
                << c.what;
        }
    }
}

// A window that takes several keys reads the file once: what it reads stays
// as the file stood, while the file's own reads see every save.
TEST(SettingsFile, SeveralKeysAreTakenFromOneReading)
{
    dataFolderPath data;
    data.write(kIni, "[tuya]\r\nbs=clBlue\r\nbc=12\r\n");
    SettingsFile file(data.path(kIni));
    // The values are taken here, before the write: afterwards they still say clBlue while the file
    // says clGreen.
    const SettingsValues values(file);
    file.writeString(QStringLiteral("tuya"), QStringLiteral("bs"), QStringLiteral("clGreen"));
    EXPECT_EQ(values.readString(QStringLiteral("TUYA"), QStringLiteral("BS"), QString()), QStringLiteral("clBlue"));
    EXPECT_EQ(values.readInteger(QStringLiteral("tuya"), QStringLiteral("bc"), 8), 12);
    EXPECT_EQ(values.readInteger(QStringLiteral("tuya"), QStringLiteral("none"), 8), 8);
    EXPECT_EQ(file.readString(QStringLiteral("tuya"), QStringLiteral("bs"), QString()), QStringLiteral("clGreen"));
}

// A settings file that is a pipe, a device or megabytes of something reads
// as a missing one, at once, and a save refuses to write over it.
TEST(SettingsFile, OnlyARegularFileOfBoundedSizeIsReadAndNothingElseIsWrittenOver)
{
    dataFolderPath data;
    const QString pipe = data.path(QStringLiteral("pipe.ini"));
    // Opening a pipe for reading waits for a writer, and none comes here: a reader that tried
    // would hang the test and not fail it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString huge = data.path(QStringLiteral("huge.ini"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file begins with a proper value. Reading only its first part would give ptms, so the
        // default fzjs below shows that none of it was used.
        f.write("[moshi]\r\nms=ptms\r\n");
        // Sparse: the size is there without the bytes.
        ASSERT_TRUE(f.resize(5 * 1024 * 1024));
    }
    for (const QString &path : {pipe, huge}) {
        SCOPED_TRACE(path.toStdString());
        SettingsFile file(path);
        EXPECT_EQ(file.readString(QStringLiteral("moshi"), QStringLiteral("ms"), QStringLiteral("fzjs")),
                  QStringLiteral("fzjs"));
        const QFileInfo before(path);
        // The value written is the one the read has just returned, and still the write is refused
        // instead of being passed over as no change.
        EXPECT_THROW(file.writeString(QStringLiteral("moshi"), QStringLiteral("ms"), QStringLiteral("fzjs")),
                     FileWriteError);
        const QFileInfo after(path);
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.size(), before.size());
    }
    // The device has no end, so a read without a bound would never return.
    EXPECT_EQ(SettingsFile(QStringLiteral("/dev/zero")).readInteger(QStringLiteral("tuya"), QStringLiteral("bc"), 8),
              8);
}

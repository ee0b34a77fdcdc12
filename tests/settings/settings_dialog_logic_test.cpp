// What the settings dialog reads at each showing and writes when it closes.
#include "settings/settings_dialog_logic.h"
#include "shell/class_list.h"
#include "shell/file_errors.h"
#include "shell/settings_file.h"
#include "shell/settings_test_support.h"
#include "shell/window_placement.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

const QString kIni = QStringLiteral("jbset.ini");
const QString kList = QStringLiteral("list.txt");

struct Saved {
    QByteArray ini;
    QByteArray list;
};

// The class list as the dialog has it once the file was read.
void load(ClassList &list)
{
    list.startLoad();
    // finishLoad() waits for the read and returns the failure text, so an empty string means the
    // list was read. A failed ASSERT_EQ leaves this helper, not the test that called it.
    ASSERT_EQ(list.finishLoad(), QString());
}

} // namespace

TEST(SettingsDialogLogic, FirstShowingWithoutAFileShowsTheDefaults)
{
    dataFolderPath data;
    QStringList problems;
    const DialogSettings s = readDialogSettings(SettingsFile(data.path(kIni)), &problems);
    EXPECT_TRUE(s.doodleKind);
    EXPECT_EQ(s.penColor, kColorRed);
    EXPECT_EQ(s.widthText, u"8");
    EXPECT_EQ(s.classMode, u"fzjs");
    // Comparing rows rather than texts also proves that the default style is one the list offers:
    // row 4 here, row 2 for the cursor below. The defaults are kept apart because the two lists
    // hold the same five names in different orders.
    EXPECT_EQ(styleRow(doodleStyleItems(), s.doodleStyle), doodleStyleItems().indexOf(qs(u8"竹子")));
    EXPECT_EQ(styleRow(cursorStyleItems(), s.cursorStyle), cursorStyleItems().indexOf(qs(u8"大箭头")));
    EXPECT_TRUE(problems.isEmpty());
    // Reading must leave the folder as it was; the file first comes into being with a save.
    EXPECT_FALSE(data.exists(kIni));
}

TEST(SettingsDialogLogic, StoredValuesAsTheDialogShowsThem)
{
    dataFolderPath data;
    // Each value tests one reading rule: the kind is compared with its case, so TY is not ty; the
    // width may be hexadecimal, so 0x10 shows as 16; and a style outside the list is kept as text
    // but finds no row.
    data.write(kIni, utf8(u8"[leixing]\r\nlx=TY\r\n[moshi]\r\nms=ddtw\r\n[tuya]\r\nbs=$0080FF00\r\nbc=0x10\r\n"
                          u8"mr=木棍\r\n[guangbiao]\r\nmr=手指\r\n"));
    QStringList problems;
    const DialogSettings s = readDialogSettings(SettingsFile(data.path(kIni)), &problems);
    EXPECT_FALSE(s.doodleKind); // only "ty" is the doodle kind
    EXPECT_EQ(s.classMode, u"ddtw");
    EXPECT_EQ(s.penColor, 0x0080FF00u);
    EXPECT_EQ(s.widthText, u"16");
    EXPECT_EQ(styleRow(doodleStyleItems(), s.doodleStyle), -1); // no selection
    // 手指 is the last of the five cursor styles, hence row 4. In the doodle list the same name sits
    // at row 3.
    EXPECT_EQ(styleRow(cursorStyleItems(), s.cursorStyle), 4);
    EXPECT_TRUE(problems.isEmpty());
}

TEST(SettingsDialogLogic, AnUnreadableColorIsReportedAndTheRestStillReads)
{
    dataFolderPath data;
    data.write(kIni, "[tuya]\r\nbs=rosy\r\nbc=12\r\n[leixing]\r\nlx=gb\r\n");
    QStringList problems;
    const DialogSettings s = readDialogSettings(SettingsFile(data.path(kIni)), &problems);
    // The fallback is the same red a missing key gives. The problem text must quote the bad value
    // so that the user can find it in the file.
    EXPECT_EQ(s.penColor, kColorRed);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.first().contains(u"rosy"));
    EXPECT_EQ(s.widthText, u"12");
    EXPECT_FALSE(s.doodleKind);
}

TEST(SettingsDialogLogic, StyleListsAndKindEnabling)
{
    EXPECT_EQ(doodleStyleItems(),
              (QStringList{qs(u8"执尺"), qs(u8"铅笔"), qs(u8"大箭头"), qs(u8"手指"), qs(u8"竹子")}));
    EXPECT_EQ(cursorStyleItems(),
              (QStringList{qs(u8"竹子"), qs(u8"铅笔"), qs(u8"大箭头"), qs(u8"执尺"), qs(u8"手指")}));
    EXPECT_EQ(styleRow(doodleStyleItems(), QString()), -1);
    // The match is exact: a leading space is not trimmed away, so the name finds no row.
    EXPECT_EQ(styleRow(doodleStyleItems(), qs(u8" 竹子")), -1);

    const KindEnabling doodle = enablingForKind(true);
    EXPECT_TRUE(doodle.colorPanel && doodle.widthEdit && doodle.doodleStyles);
    EXPECT_FALSE(doodle.cursorStyles);
    const KindEnabling cursor = enablingForKind(false);
    // The doodle controls and the cursor styles exclude each other. Joining with || under
    // EXPECT_FALSE demands that all three doodle controls are off, not just one of them.
    EXPECT_FALSE(cursor.colorPanel || cursor.widthEdit || cursor.doodleStyles);
    EXPECT_TRUE(cursor.cursorStyles);
}

TEST(SettingsDialogLogic, SavingWritesTheKeysInOrderThenTheList)
{
    dataFolderPath data;
    // The byte order mark and the CRLF line ends are here to be kept: the edit below uses plain
    // \n, and the save must bring back both.
    data.write(kList, QByteArray("\xEF\xBB\xBF") + utf8(u8"第一组\r\n张三\r\n"));
    ClassList list(data.path(kList));
    load(list);
    SettingsFile file(data.path(kIni));
    QString mode;

    DialogSettings s; // a fresh start: the defaults
    s.doodleStyle = qs(u8"竹子");
    s.cursorStyle = qs(u8"大箭头");
    list.edit(qs(u8"第一组\n张三\n李四\n"));
    // With no earlier settings passed to compare against, the save writes every key, whatever has
    // changed.
    saveDialogSettings(s, file, list, &mode);
    EXPECT_EQ(data.read(kIni), utf8(u8"[leixing]\r\nlx=ty\r\n[moshi]\r\nms=fzjs\r\n[tuya]\r\nbs=clRed\r\nbc=8\r\n"
                                    u8"mr=竹子\r\n[guangbiao]\r\nmr=大箭头\r\n"));
    EXPECT_EQ(data.read(kList), QByteArray("\xEF\xBB\xBF") + utf8(u8"第一组\r\n张三\r\n李四\r\n"));
    EXPECT_EQ(mode, u"fzjs");

    // Cursor kind, competition off, a chosen colour, nothing selected in the
    // doodle list: every key is written, the disabled controls' too.
    s.doodleKind = false;
    s.classMode = QStringLiteral("ddtw");
    // Red is written by its name, clRed, while this colour comes out as $ and eight hex digits,
    // the form the reading test above takes in.
    s.penColor = 0x0080FF00;
    s.widthText = QStringLiteral("41");
    // An empty style still gets its key, as "mr=" with nothing after it, instead of leaving the
    // line out.
    s.doodleStyle.clear();
    list.edit(qs(u8"第一组\n张三\n李四\n"));
    saveDialogSettings(s, file, list, &mode);
    EXPECT_EQ(data.read(kIni), utf8(u8"[leixing]\r\nlx=gb\r\n[moshi]\r\nms=ddtw\r\n[tuya]\r\nbs=$0080FF00\r\n"
                                    u8"bc=41\r\nmr=\r\n[guangbiao]\r\nmr=大箭头\r\n"));
    EXPECT_EQ(mode, u"ddtw");
}

TEST(SettingsDialogLogic, TheLanguageHasAKeyOfItsOwnWrittenOnlyOnceChosen)
{
    dataFolderPath data;
    // An older file knows nothing of languages: Podium follows the system.
    data.write(kIni, utf8(u8"[leixing]\r\nlx=ty\r\n[tuya]\r\nmr=竹子\r\n"));
    QStringList problems;
    // An empty language means the key is absent, which is how following the system is told apart
    // from a chosen language.
    EXPECT_TRUE(readDialogSettings(SettingsFile(data.path(kIni)), &problems).language.isEmpty());

    ClassList list(data.path(kList));
    SettingsFile file(data.path(kIni));
    // The file has no cursor style, so the read fills in 大箭头. That is why the save below writes a
    // [guangbiao] section the file never had.
    DialogSettings s = readDialogSettings(file, &problems);
    s.language = QStringLiteral("en");
    saveDialogSettings(s, file, list);
    // Added after the keys the file had, which keep their texts.
    EXPECT_TRUE(data.read(kIni).endsWith(utf8(u8"[guangbiao]\r\nmr=大箭头\r\n[yuyan]\r\nmr=en\r\n")))
        << data.read(kIni).constData();
    EXPECT_TRUE(data.read(kIni).contains(utf8(u8"[tuya]\r\nmr=竹子\r\n")));
    EXPECT_EQ(readDialogSettings(SettingsFile(data.path(kIni)), &problems).language, u"en");
    EXPECT_TRUE(problems.isEmpty());
}

TEST(SettingsDialogLogic, AWidthThatIsNoWholeNumberWritesNothing)
{
    for (const char *width : {"", "abc", "8.5", "8 px"}) {
        dataFolderPath data;
        const QByteArray ini = "[leixing]\r\nlx=gb\r\n[moshi]\r\nms=ddtw\r\n";
        const QByteArray names = utf8(u8"第一组\r\n张三\r\n");
        data.write(kIni, ini);
        data.write(kList, names);
        ClassList list(data.path(kList));
        load(list);
        SettingsFile file(data.path(kIni));
        QString mode;
        DialogSettings s;
        s.widthText = QString::fromLatin1(width);
        // The pending edit gives the save something to write to the list. Without it an unchanged
        // list.txt would prove nothing.
        list.edit(qs(u8"第一组\n李四\n"));
        // The width has to be checked before the first write. Were it checked midway, the ini
        // could be half new, or the list and the mode could be taken over while the settings were
        // refused.
        EXPECT_THROW(saveDialogSettings(s, file, list, &mode), WidthConversionError) << width;
        EXPECT_EQ(data.read(kIni), ini) << width;
        EXPECT_EQ(data.read(kList), names) << width;
        EXPECT_TRUE(mode.isEmpty()) << width;
    }
}

TEST(SettingsDialogLogic, AReadOnlyDataFolderLosesNothing)
{
    dataFolderPath data;
    QDir().mkpath(data.path(QStringLiteral("data")));
    const QString ini = QStringLiteral("data/jbset.ini");
    const QString names = QStringLiteral("data/list.txt");
    data.write(ini, "[moshi]\r\nms=ddtw\r\n");
    data.write(names, utf8(u8"第一组\r\n张三\r\n"));
    ClassList list(data.path(names));
    load(list);
    list.edit(qs(u8"第一组\n李四\n"));
    SettingsFile file(data.path(ini));
    QString mode;
    // Write permission is taken from the folder while the files keep theirs, so the failure must
    // come from the save needing to write in the folder. Root ignores such permissions and would
    // end up at ADD_FAILURE.
    QFile::setPermissions(data.path(QStringLiteral("data")), QFile::ReadOwner | QFile::ExeOwner);
    try {
        saveDialogSettings(DialogSettings{}, file, list, &mode);
        ADD_FAILURE() << "saved into a read-only folder";
    } catch (const FileWriteError &error) {
        // The error names the ini, not the list, because the settings are written first; their
        // failure stops the save before it reaches the list.
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(data.path(ini))) << error.what();
    }
    // Nothing inside a folder without write permission can be deleted, so the permission goes back
    // before the test's data is cleaned up.
    QFile::setPermissions(data.path(QStringLiteral("data")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(data.read(ini), "[moshi]\r\nms=ddtw\r\n");
    EXPECT_EQ(data.read(names), utf8(u8"第一组\r\n张三\r\n"));
    EXPECT_TRUE(mode.isEmpty());
}

TEST(SettingsDialogLogic, ACloseWritesOnlyWhatTheTeacherChanged)
{
    // Spelled as no save would spell it, with a style the lists do not know.
    const QByteArray ini = utf8(u8"; room 204\r\n[leixing]\r\nlx=TY\r\n[tuya]\r\nmr=木棍\r\nbc=0x10\r\n");
    const QByteArray names = utf8(u8"第一组\r\n张三\r\n");
    struct Case {
        const char *what;
        bool iniThere;
        bool widthChanged;
        // No value means the list is never edited, which differs from an edit to an empty text.
        std::optional<QString> listText;
        QByteArray iniAfter;
        QByteArray listAfter;
    };
    // In the width case TY becomes gb, since it was read as the cursor kind, and 木棍 becomes empty,
    // since it selected no row. Keys already there keep their places, missing ones follow in their
    // section, new sections go last, and the comment line stays.
    const Case cases[] = {
        {"closed as shown", true, false, std::nullopt, ini, names},
        {"closed as shown, no settings file yet", false, false, std::nullopt,
         utf8(u8"[leixing]\r\nlx=ty\r\n[moshi]\r\nms=fzjs\r\n[tuya]\r\nbs=clRed\r\nbc=8\r\nmr=竹子\r\n"
              u8"[guangbiao]\r\nmr=大箭头\r\n"),
         names},
        {"the width changed: every key is written", true, true, std::nullopt,
         utf8(u8"; room 204\r\n[leixing]\r\nlx=gb\r\n[tuya]\r\nmr=\r\nbc=12\r\nbs=clRed\r\n[moshi]\r\nms=fzjs\r\n"
              u8"[guangbiao]\r\nmr=大箭头\r\n"),
         names},
        {"only the list edited", true, false, qs(u8"第一组\n张三\n李四\n"), ini, utf8(u8"第一组\r\n张三\r\n李四\r\n")},
    };
    for (const Case &c : cases) {
        dataFolderPath data;
        if (c.iniThere)
            data.write(kIni, ini);
        data.write(kList, names);
        ClassList list(data.path(kList));
        load(list);
        if (c.listText)
            list.edit(*c.listText);
        SettingsFile file(data.path(kIni));
        QStringList problems;
        // As the controls show what was read: an unknown style selects none.
        DialogSettings shown = readDialogSettings(file, &problems);
        // Clearing happens before the copy, so both sides of the comparison lack the unknown
        // style. Otherwise closing an untouched dialog would count as a change and wipe 木棍 from
        // the file.
        if (styleRow(doodleStyleItems(), shown.doodleStyle) < 0)
            shown.doodleStyle.clear();
        DialogSettings now = shown;
        if (c.widthChanged)
            now.widthText = QStringLiteral("12");
        QString mode;
        saveDialogSettings(now, file, list, &mode, &shown);
        EXPECT_EQ(QString::fromUtf8(data.read(kIni)), QString::fromUtf8(c.iniAfter)) << c.what;
        // The mode is handed over exactly when the ini was written. With no file at the start, the
        // defaults are written, so the mode is set there too.
        EXPECT_EQ(mode.isEmpty(), data.read(kIni) == ini) << c.what << ": the mode is taken as written";
        EXPECT_EQ(data.read(kList), c.listAfter) << c.what;
    }
}

TEST(SettingsDialogLogic, DraggingSnapsToTheLeftAndTopEdgesOnly)
{
    struct Case {
        QPoint proposed;
        QPoint expected;
    };
    // A coordinate below 20 goes to 0, each axis on its own: 15 and 19 snap, 20 stays, and -40 is
    // pulled back to 0. Large values such as 1900 and 1070 pass through unchanged.
    const Case cases[] = {
        {{15, 300}, {0, 300}}, {{0, 300}, {0, 300}},  {{20, 300}, {20, 300}},
        {{-40, 19}, {0, 0}},   {{300, -5}, {300, 0}}, {{1900, 1070}, {1900, 1070}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(snapToLeftAndTopEdges(c.proposed), c.expected) << c.proposed.x() << "," << c.proposed.y();
}

// Which folder holds the data, how a fresh one is filled, and that what it
// holds is the teacher's alone.
#include "shell/app_paths.h"
#include "shell/name_list_file.h"
#include "shell/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes the parent folders first, so tests can name nested paths directly, and replaces earlier
// content. A failed ASSERT leaves only this helper; the calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so callers compare against non-empty bytes to prove
// that the file is there.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(DataFolder, ChoiceFollowsLayoutWritabilityAndOption)
{
    struct Case {
        const char *what;
        const char *programFolder;
        const char *requested;
        // The answer given for whichever folder chooseDataFolder asks about.
        bool executableFolderWritable;
        const char *folder;
        // Where a fresh data folder is filled from; empty when the program's own data folder is
        // used in place.
        const char *templates;
    };
    // A requested folder wins over both layouts and loses its trailing slash. Without one, only a
    // portable copy that is writable keeps its data beside the program; the other rows fall back
    // to the user's data folder and take the program's data as templates.
    const Case cases[] = {
        {"portable, writable", "/opt/p", "", true, "/opt/p/data", ""},
        {"portable, read-only", "/opt/p", "", false, "/home/t/.local/share/podium/data", "/opt/p/data"},
        {"installed, even when root could write to bin", "/usr/share/podium", "", true,
         "/home/t/.local/share/podium/data", "/usr/share/podium/data"},
        {"installed, read-only", "/usr/share/podium", "", false, "/home/t/.local/share/podium/data",
         "/usr/share/podium/data"},
        {"option over a portable copy", "/opt/p", "/srv/class/", true, "/srv/class", "/opt/p/data"},
        {"option over an installed program", "/usr/share/podium", "/srv/class", false, "/srv/class",
         "/usr/share/podium/data"},
    };
    for (const Case &c : cases) {
        const QString programFolder = QString::fromLatin1(c.programFolder);
        DataFolderFacts facts;
        // The layout is told by comparing folders: equal executable and program folders mean a
        // portable copy, /usr/bin against /usr/share/podium an installed one.
        facts.executableFolder =
            programFolder == QLatin1String("/opt/p") ? QStringLiteral("/opt/p") : QStringLiteral("/usr/bin");
        facts.programFolder = programFolder;
        facts.requestedFolder = QString::fromLatin1(c.requested);
        facts.userDataFolder = QStringLiteral("/home/t/.local/share");
        // Ignores the path, so the choice rests on the row alone and not on the disk of the
        // machine running the test.
        facts.writable = [&](const QString &) { return c.executableFolderWritable; };
        const DataFolderChoice choice = chooseDataFolder(facts);
        EXPECT_EQ(choice.folder, QString::fromLatin1(c.folder)) << c.what;
        EXPECT_EQ(choice.templates, QString::fromLatin1(c.templates)) << c.what;
    }
}

TEST(DataFolder, PortableCopyAsksAboutItsDataFolderWhenThereIsOne)
{
    QTemporaryDir root;
    // An art folder beside the executable is what makes programFolderFor take this for a portable
    // copy.
    QDir(root.path()).mkpath(QStringLiteral("art"));
    DataFolderFacts facts;
    facts.executableFolder = root.path();
    facts.programFolder = programFolderFor(root.path());
    facts.userDataFolder = QStringLiteral("/home/t/.local/share");
    QStringList asked;
    // Records each folder asked about, in order, so the test can check the question as well as the
    // choice.
    facts.writable = [&](const QString &folder) {
        asked << folder;
        return true;
    };
    EXPECT_EQ(chooseDataFolder(facts).folder, root.path() + QStringLiteral("/data"));
    QDir(root.path()).mkpath(QStringLiteral("data"));
    chooseDataFolder(facts);
    // One question per call: the first asks about the program folder, since data would have to be
    // made in it, the second about data itself once it exists.
    EXPECT_EQ(asked, QStringList({root.path(), root.path() + QStringLiteral("/data")}));
}

TEST(DataFolder, ProgramFolderIsBesideTheExecutableOrInItsShareFolder)
{
    QTemporaryDir root;
    const QString bin = root.path() + QStringLiteral("/usr/bin");
    QDir().mkpath(bin);
    // Nothing to go by: beside the executable, as before; programs of its
    // own lie in its data folder.
    EXPECT_EQ(programFolderFor(bin), bin);
    EXPECT_TRUE(privateProgramFolderFor(bin).isEmpty());
    QDir().mkpath(root.path() + QStringLiteral("/usr/share/podium/art"));
    // From here on the trailing slash must not disturb the step from usr/bin to usr/share.
    EXPECT_EQ(programFolderFor(bin + u'/'), root.path() + QStringLiteral("/usr/share/podium"));
    // This folder is never created here, so the path is derived from the layout, not from finding
    // it on disk.
    EXPECT_EQ(privateProgramFolderFor(bin + u'/'), root.path() + QStringLiteral("/usr/lib/podium"));
    // Art beside the executable is a portable copy, whatever else exists.
    QDir().mkpath(bin + QStringLiteral("/art"));
    EXPECT_EQ(programFolderFor(bin), bin);
    EXPECT_TRUE(privateProgramFolderFor(bin).isEmpty());
}

TEST(DataFolder, SeedingFillsOnlyWhatIsMissingAndNeverOverwrites)
{
    QTemporaryDir templates, home;
    const QString list = QString::fromUtf8("名单.txt");
    writeFile(templates.filePath(list), "第一组\r\n张三\r\n");
    writeFile(templates.filePath(QStringLiteral("bq/good/1.png")), "picture");
    // Neither level exists yet; seeding has to make both podium and data.
    const QString folder = home.filePath(QStringLiteral("podium/data"));

    // The returned list holds the problems met, so empty means that everything was copied.
    EXPECT_TRUE(seedDataFolder(templates.path(), folder).isEmpty());
    EXPECT_EQ(readFile(folder + u'/' + list), QByteArray("第一组\r\n张三\r\n"));
    EXPECT_EQ(readFile(folder + QStringLiteral("/bq/good/1.png")), QByteArray("picture"));

    // The teacher's own list survives every later start; a template that
    // arrived with an update is added.
    writeFile(folder + u'/' + list, "第一组\r\n李四\r\n");
    // The bad folder is new as well, so the second seeding must also add folders to a data folder
    // already in use.
    writeFile(templates.filePath(QStringLiteral("bq/bad/2.png")), "new picture");
    EXPECT_TRUE(seedDataFolder(templates.path(), folder).isEmpty());
    EXPECT_EQ(readFile(folder + u'/' + list), QByteArray("第一组\r\n李四\r\n"));
    EXPECT_EQ(readFile(folder + QStringLiteral("/bq/bad/2.png")), QByteArray("new picture"));
}

TEST(DataFolder, AnEnglishPodiumWritesTheSeededListsGroupHeadersInEnglish)
{
    QTemporaryDir templates, home;
    const QString list = QString::fromUtf8("名单.txt");
    // Holds a byte order mark, CRLF line ends and a line, 第二组长, that merely begins like a header.
    // Only whole-line headers may change; the mark and line ends must survive.
    writeFile(templates.filePath(list), "\xEF\xBB\xBF第一组\r\n张三\r\n第二组\r\n第二组长\r\n第三组\r\n");
    // The same header text under another file name shows that the name decides what gets
    // rewritten.
    writeFile(templates.filePath(QStringLiteral("notes.txt")), "第一组\n");
    const QString folder = home.filePath(QStringLiteral("data"));
    // The third argument asks for English headers; the calls without it leave the list's text as
    // it is.
    EXPECT_TRUE(seedDataFolder(templates.path(), folder, true).isEmpty());
    EXPECT_EQ(readFile(folder + u'/' + list),
              QByteArray("\xEF\xBB\xBFGroup 1\r\n张三\r\nGroup 2\r\n第二组长\r\nGroup 3\r\n"));
    // Only the class list is written so.
    EXPECT_EQ(readFile(folder + QStringLiteral("/notes.txt")), QByteArray("第一组\n"));
    // The rewritten list must end up with the same private, writable mode as a plainly copied
    // file.
    EXPECT_TRUE(QFile::permissions(folder + u'/' + list) & QFile::WriteOwner);
    EXPECT_FALSE(QFile::permissions(folder + u'/' + list) & QFile::ReadOther);
}

TEST(DataFolder, SeededFilesAreTheTeachersToChangeEvenFromReadOnlyTemplates)
{
    QTemporaryDir templates, home;
    const QString list = QString::fromUtf8("名单.txt");
    writeFile(templates.filePath(list), "第一组\n");
    // Installed templates may be read-only, and a copy that kept their mode would leave the
    // teacher unable to save the list.
    QFile::setPermissions(templates.filePath(list), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QString folder = home.filePath(QStringLiteral("data"));
    EXPECT_TRUE(seedDataFolder(templates.path(), folder).isEmpty());
    EXPECT_TRUE(QFile::permissions(folder + u'/' + list) & QFile::WriteOwner);
}

TEST(DataFolder, SeedingReportsAFolderItCannotMake)
{
    QTemporaryDir templates, home;
    writeFile(templates.filePath(QStringLiteral("a.txt")), "a");
    // A file stands where the folder should be.
    writeFile(home.filePath(QStringLiteral("data")), "not a folder");
    // The failure comes back as one entry in the list, not as an exception.
    EXPECT_EQ(seedDataFolder(templates.path(), home.filePath(QStringLiteral("data"))).size(), 1);
}

TEST(DataFolder, OptionFolderMustExistBeAFolderAndBeWritable)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("file")), "x");
    // An empty text means that the folder can be used; otherwise the text says what is wrong.
    EXPECT_EQ(dataFolderOptionProblem(dir.path()), QString());
    EXPECT_TRUE(
        dataFolderOptionProblem(dir.filePath(QStringLiteral("missing"))).contains(QLatin1String("does not exist")));
    EXPECT_TRUE(dataFolderOptionProblem(dir.filePath(QStringLiteral("file"))).contains(QLatin1String("not a folder")));
    // Root may write anywhere its permission bits forbid; /proc takes no
    // new files from anyone.
    QString locked = QStringLiteral("/proc");
    if (geteuid() != 0) {
        locked = dir.filePath(QStringLiteral("locked"));
        QDir().mkpath(locked);
        // Read and execute let the folder be found and entered, so the missing write permission is
        // the only thing left to report.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    }
    EXPECT_TRUE(dataFolderOptionProblem(locked).contains(QLatin1String("not writable"))) << qPrintable(locked);
}

TEST(DataFolder, AppPathSendsDataPathsToTheChosenFolder)
{
    QTemporaryDir dir;
    // The data folder is state shared by the whole process, so the test notes it here and checks
    // at the end that it is back.
    const QString before = dataFolderPath();
    // The trailing slash must be dropped, or the joined paths below would hold two slashes.
    setDataFolder(dir.path() + u'/');
    EXPECT_EQ(settingsFilePath(), dir.path() + QStringLiteral("/jbset.ini"));
    // Backslashes become slashes and the leading data part is replaced by the chosen folder.
    EXPECT_EQ(appPath(QStringLiteral("\\data\\bq\\good")), dir.path() + QStringLiteral("/bq/good"));
    EXPECT_EQ(appPath(QStringLiteral("data")), dir.path());
    // Only the data folder moves: "database" is not below it.
    EXPECT_FALSE(appPath(QStringLiteral("database")).startsWith(dir.path()));
    // An empty text returns to the default folder; without this, later tests in the process would
    // still use the temporary one.
    setDataFolder(QString());
    EXPECT_EQ(dataFolderPath(), before);
}

namespace {

// The permission bits of a file or folder, as `ls -l` counts them.
unsigned modeOf(const QString &path)
{
    struct stat info {};
    // The mask removes the file type bits, so 0100600 is compared as 0600. A failed stat gives 0,
    // which no test here expects.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? unsigned(info.st_mode & 07777) : 0u;
}

// Sets the process's umask for a scope.
class Umask {
public:
    // umask() sets the new mask and returns the previous one, which is kept for the destructor.
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }
    // A copy would set the old mask a second time, possibly in the middle of another scope.
    Umask(const Umask &) = delete;
    Umask &operator=(const Umask &) = delete;

private:
    mode_t old_;
};

} // namespace

// The class list holds children's names: whatever the umask and whatever mode
// the templates were installed with, every file Podium makes in the data
// folder, and the folder it makes for them, belongs to the teacher alone.
TEST(PrivateFiles, EveryFileMadeIsTheOwnersAloneWhateverTheUmask)
{
    const QString list = QString::fromUtf8("名单.txt");
    const QString settings = QStringLiteral("jbset.ini");
    // Under mask 0 a file created the ordinary way is open to everyone, so a private mode must
    // come from Podium itself. 077 already hides new files and checks that the owner's bits stay.
    for (const mode_t mask : {mode_t(0), mode_t(002), mode_t(022), mode_t(077)}) {
        SCOPED_TRACE(QStringLiteral("umask %1").arg(mask, 3, 8, QChar(u'0')).toStdString());
        QTemporaryDir templates, home;
        writeFile(templates.filePath(list), "第一组\r\n张三\r\n");
        writeFile(templates.filePath(QStringLiteral("bq/good/1.png")), "picture");
        // The templates become 0644, so a copy that took over their mode would fail the 0600
        // checks below.
        for (const QString &name : {list, QStringLiteral("bq/good/1.png")})
            QFile::setPermissions(templates.filePath(name),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        const QString folder = home.filePath(QStringLiteral("podium/data"));
        // Set only after the templates are ready. It is destroyed before the temporary folders and
        // at the end of each pass, so the next one starts from the original mask.
        const Umask umask(mask);

        // A fresh seed.
        ASSERT_TRUE(seedDataFolder(templates.path(), folder).isEmpty());
        EXPECT_EQ(modeOf(folder), 0700u) << "the data folder";
        EXPECT_EQ(modeOf(folder + u'/' + list), 0600u) << "the seeded list";
        EXPECT_EQ(modeOf(folder + QStringLiteral("/bq/good/1.png")), 0600u) << "a seeded picture";

        // Saves: a changed list, a new settings file.
        NameListFile names(folder + u'/' + list);
        names.load();
        names.save(QString::fromUtf8("第一组\n李四\n"));
        EXPECT_EQ(modeOf(folder + u'/' + list), 0600u) << "the saved list";
        SettingsFile file(folder + u'/' + settings);
        // No template supplied a settings file, so this write creates it.
        file.writeString(QStringLiteral("moshi"), QStringLiteral("ms"), QStringLiteral("fzjs"));
        EXPECT_EQ(modeOf(folder + u'/' + settings), 0600u) << "the new settings file";

        // Damaged files that others could read, saved over: the copies of
        // their bytes are private too, and so are the files.
        writeFile(folder + u'/' + list, "第一组\r\n\xFF\xFE\xFF\r\n");
        writeFile(folder + u'/' + settings, "[moshi]\r\nms=\xFF\xFE\xFF\r\n");
        // Rewriting an existing file keeps its mode, so the files are still 0600 here and must be
        // opened up explicitly.
        for (const QString &name : {list, settings})
            ::chmod(QFile::encodeName(folder + u'/' + name).constData(), 0644);
        // A new object, so that load() meets the damaged bytes.
        NameListFile damaged(folder + u'/' + list);
        damaged.load();
        damaged.save(QString::fromUtf8("第一组\n王五\n"));
        file.writeString(QStringLiteral("moshi"), QStringLiteral("ms"), QStringLiteral("ptms"));
        for (const QString &name : {list, list + QStringLiteral(".bak"), settings, settings + QStringLiteral(".bak")}) {
            ASSERT_TRUE(QFile::exists(folder + u'/' + name)) << qPrintable(name);
            EXPECT_EQ(modeOf(folder + u'/' + name), 0600u) << qPrintable(name);
        }
        // No temporary file was left to be read either.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 4);
    }
}

TEST(PrivateFiles, AListOthersCanReadIsMadePrivateAndAFolderTheTeacherChoseKeepsItsMode)
{
    QTemporaryDir templates, home;
    const QString list = QString::fromUtf8("名单.txt");
    const QString folder = home.path();
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    // Access for others is removed and nothing is added: 0644 becomes 0600, but 0400 must not be
    // widened to 0600.
    struct Case {
        const char *what;
        mode_t before;
        unsigned after;
    } cases[] = {
        {"readable by all", 0644, 0600},
        {"readable by the group", 0640, 0600},
        {"writable by the group", 0660, 0600},
        {"the owner's alone, read-only", 0400, 0400},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(folder + u'/' + list, "第一组\r\n张三\r\n");
        ::chmod(QFile::encodeName(folder + u'/' + list).constData(), c.before);
        // Takes the folder and finds the list in it by itself. Only the mode may change, which is
        // why the bytes are compared afterwards.
        makeClassListPrivate(folder);
        EXPECT_EQ(modeOf(folder + u'/' + list), c.after);
        EXPECT_EQ(readFile(folder + u'/' + list), QByteArray("第一组\r\n张三\r\n"));
        // A list left at 0400 could not be rewritten by an ordinary user, so write permission is
        // put back for whichever case follows.
        QFile::setPermissions(folder + u'/' + list, QFile::ReadOwner | QFile::WriteOwner);
    }
    // Seeding an existing folder (one given with --data) leaves its mode.
    writeFile(templates.filePath(QStringLiteral("a.txt")), "a");
    EXPECT_TRUE(seedDataFolder(templates.path(), folder).isEmpty());
    // Seeding gives 0700 only to a folder it makes; this one existed at 0755 and stays so.
    EXPECT_EQ(modeOf(folder), 0755u);
}

// Which folder holds the data, and how a fresh one is filled.
#include "shell/app_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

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
        bool executableFolderWritable;
        const char *folder;
        const char *templates;
    };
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
        facts.executableFolder =
            programFolder == QLatin1String("/opt/p") ? QStringLiteral("/opt/p") : QStringLiteral("/usr/bin");
        facts.programFolder = programFolder;
        facts.requestedFolder = QString::fromLatin1(c.requested);
        facts.userDataFolder = QStringLiteral("/home/t/.local/share");
        facts.writable = [&](const QString &) { return c.executableFolderWritable; };
        const DataFolderChoice choice = chooseDataFolder(facts);
        EXPECT_EQ(choice.folder, QString::fromLatin1(c.folder)) << c.what;
        EXPECT_EQ(choice.templates, QString::fromLatin1(c.templates)) << c.what;
    }
}

TEST(DataFolder, PortableCopyAsksAboutItsDataFolderWhenThereIsOne)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("art"));
    DataFolderFacts facts;
    facts.executableFolder = root.path();
    facts.programFolder = programFolderFor(root.path());
    facts.userDataFolder = QStringLiteral("/home/t/.local/share");
    QStringList asked;
    facts.writable = [&](const QString &folder) {
        asked << folder;
        return true;
    };
    EXPECT_EQ(chooseDataFolder(facts).folder, root.path() + QStringLiteral("/data"));
    QDir(root.path()).mkpath(QStringLiteral("data"));
    chooseDataFolder(facts);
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
    EXPECT_EQ(programFolderFor(bin + u'/'), root.path() + QStringLiteral("/usr/share/podium"));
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
    const QString folder = home.filePath(QStringLiteral("podium/data"));

    EXPECT_TRUE(seedDataFolder(templates.path(), folder).isEmpty());
    EXPECT_EQ(readFile(folder + u'/' + list), QByteArray("第一组\r\n张三\r\n"));
    EXPECT_EQ(readFile(folder + QStringLiteral("/bq/good/1.png")), QByteArray("picture"));

    // The teacher's own list survives every later start; a template that
    // arrived with an update is added.
    writeFile(folder + u'/' + list, "第一组\r\n李四\r\n");
    writeFile(templates.filePath(QStringLiteral("bq/bad/2.png")), "new picture");
    EXPECT_TRUE(seedDataFolder(templates.path(), folder).isEmpty());
    EXPECT_EQ(readFile(folder + u'/' + list), QByteArray("第一组\r\n李四\r\n"));
    EXPECT_EQ(readFile(folder + QStringLiteral("/bq/bad/2.png")), QByteArray("new picture"));
}

TEST(DataFolder, SeededFilesAreTheTeachersToChangeEvenFromReadOnlyTemplates)
{
    QTemporaryDir templates, home;
    const QString list = QString::fromUtf8("名单.txt");
    writeFile(templates.filePath(list), "第一组\n");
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
    EXPECT_EQ(seedDataFolder(templates.path(), home.filePath(QStringLiteral("data"))).size(), 1);
}

TEST(DataFolder, OptionFolderMustExistBeAFolderAndBeWritable)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("file")), "x");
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
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    }
    EXPECT_TRUE(dataFolderOptionProblem(locked).contains(QLatin1String("not writable"))) << qPrintable(locked);
}

TEST(DataFolder, AppPathSendsDataPathsToTheChosenFolder)
{
    QTemporaryDir dir;
    const QString before = DataFolder();
    setDataFolder(dir.path() + u'/');
    EXPECT_EQ(SettingsFilePath(), dir.path() + QStringLiteral("/jbset.ini"));
    EXPECT_EQ(AppPath(QStringLiteral("\\data\\bq\\good")), dir.path() + QStringLiteral("/bq/good"));
    EXPECT_EQ(AppPath(QStringLiteral("data")), dir.path());
    // Only the data folder moves: "database" is not below it.
    EXPECT_FALSE(AppPath(QStringLiteral("database")).startsWith(dir.path()));
    setDataFolder(QString());
    EXPECT_EQ(DataFolder(), before);
}

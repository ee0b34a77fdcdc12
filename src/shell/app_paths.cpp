#include "shell/app_paths.h"

#include "platform/private_files.h"
#include "shell/ui_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <utility>

namespace {

QString &chosenDataFolder()
{
    static QString folder;
    return folder;
}

QString cleanRelative(const QString &relative)
{
    QString rel = relative;
    rel.replace(u'\\', u'/');
    while (rel.startsWith(u'/'))
        rel.remove(0, 1);
    return rel;
}

QString executableFolder()
{
    return QCoreApplication::applicationDirPath();
}

} // namespace

QString joinAppPath(const QString &folder, const QString &relative)
{
    const QString rel = cleanRelative(relative);
    QString base = QDir::fromNativeSeparators(folder);
    while (base.endsWith(u'/') && base.size() > 1)
        base.chop(1);
    if (base == QLatin1String("/"))
        return base + rel;
    return base + u'/' + rel;
}

QString programFolderFor(const QString &executableFolder)
{
    if (QFileInfo(joinAppPath(executableFolder, QStringLiteral("art"))).isDir())
        return QDir::cleanPath(executableFolder);
    const QString installed = QDir::cleanPath(joinAppPath(executableFolder, QStringLiteral("../share/podium")));
    if (QFileInfo(installed).isDir())
        return installed;
    return QDir::cleanPath(executableFolder);
}

QString privateProgramFolderFor(const QString &executableFolder)
{
    if (programFolderFor(executableFolder) == QDir::cleanPath(executableFolder))
        return {};
    return QDir::cleanPath(joinAppPath(executableFolder, QStringLiteral("../lib/podium")));
}

QString privateProgramFolder()
{
    return privateProgramFolderFor(executableFolder());
}

QString programsFolder()
{
    const QString installed = privateProgramFolder();
    return installed.isEmpty() ? QDir::cleanPath(executableFolder()) : installed;
}

QString dataFolderPath()
{
    if (!chosenDataFolder().isEmpty())
        return chosenDataFolder();
    return joinAppPath(executableFolder(), QStringLiteral("data"));
}

void setDataFolder(const QString &folder)
{
    chosenDataFolder() = QDir::cleanPath(folder);
}

QString appPath(const QString &relative)
{
    const QString rel = cleanRelative(relative);
    if (rel == QLatin1String("data"))
        return dataFolderPath();
    if (rel.startsWith(QLatin1String("data/")))
        return joinAppPath(dataFolderPath(), rel.mid(5));
    // Most program files are art, looked up once per picture; the folder
    // test is two stat calls.
    return joinAppPath(programFolderFor(executableFolder()), rel);
}

DataFolderChoice chooseDataFolder(const DataFolderFacts &facts)
{
    const QString shipped = joinAppPath(facts.programFolder, QStringLiteral("data"));
    if (!facts.requestedFolder.isEmpty())
        return {QDir::cleanPath(facts.requestedFolder), shipped};
    // A portable copy keeps its data beside the executable, as long as it
    // may write there. An installed program never does, even for root, who
    // could write into /usr/bin.
    const bool portable = QDir::cleanPath(facts.programFolder) == QDir::cleanPath(facts.executableFolder);
    if (portable) {
        const QString beside = joinAppPath(facts.executableFolder, QStringLiteral("data"));
        const bool exists = QFileInfo(beside).isDir();
        if (facts.writable(exists ? beside : facts.executableFolder))
            return {beside, QString()};
    }
    return {joinAppPath(facts.userDataFolder, QStringLiteral("podium/data")), shipped};
}

bool folderIsWritable(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(joinAppPath(folder, QStringLiteral(".podium-write-test-XXXXXX")));
    return probe.open();
}

QString dataFolderOptionProblem(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return QStringLiteral("the data folder %1 does not exist").arg(folder);
    if (!info.isDir())
        return QStringLiteral("the data folder %1 is not a folder").arg(folder);
    if (!folderIsWritable(folder))
        return QStringLiteral("the data folder %1 is not writable").arg(folder);
    return QString();
}

namespace {

// A copy that is the teacher's alone from the moment it exists: QFile::copy
// would give it the template's mode (readable by everyone) until changed.
bool copyOwnerOnly(const QString &source, const QString &target, bool englishClassList)
{
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return false;
    QFile to(target);
    if (!to.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        return false;
    bool written = true;
    if (englishClassList) {
        // The template list is a few lines: read whole, written once.
        const QByteArray list = withEnglishGroupHeaders(from.readAll());
        written = from.error() == QFileDevice::NoError && to.write(list) == list.size();
    }
    while (written && !from.atEnd()) {
        const QByteArray chunk = from.read(1 << 20);
        written = from.error() == QFileDevice::NoError && to.write(chunk) == chunk.size();
    }
    written = to.flush() && written;
    to.close();
    // The umask may have taken the owner's own bits away.
    if (!written || !platform::makeOwnerOnly(target)) {
        QFile::remove(target);
        return false;
    }
    return true;
}

} // namespace

QByteArray withEnglishGroupHeaders(const QByteArray &list)
{
    static const QByteArray kBom("\xEF\xBB\xBF");
    static const std::pair<QByteArray, QByteArray> kHeaders[] = {
        {QStringLiteral("第一组").toUtf8(), "Group 1"},
        {QStringLiteral("第二组").toUtf8(), "Group 2"},
        {QStringLiteral("第三组").toUtf8(), "Group 3"},
    };
    QList<QByteArray> lines = list.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray &line = lines[i];
        const bool bom = i == 0 && line.startsWith(kBom);
        const bool cr = line.endsWith('\r');
        const QByteArray text = line.mid(bom ? kBom.size() : 0, line.size() - (bom ? kBom.size() : 0) - (cr ? 1 : 0));
        for (const auto &[chinese, english] : kHeaders)
            if (text == chinese)
                line = (bom ? kBom : QByteArray()) + english + (cr ? "\r" : "");
    }
    return lines.join('\n');
}

QStringList seedDataFolder(const QString &templates, const QString &folder, bool englishClassList)
{
    QStringList failed;
    const bool made = !QFileInfo(folder).exists();
    if (!QDir().mkpath(folder))
        return {folder};
    // A folder Podium made for the teacher is theirs alone; one they chose
    // or made themselves keeps the access they gave it.
    if (made)
        platform::makeFolderOwnerOnly(folder);
    if (templates.isEmpty() || !QFileInfo(templates).isDir())
        return failed;
    const QDir from(templates);
    QDirIterator it(templates, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = joinAppPath(folder, from.relativeFilePath(source));
        // A file the teacher has (or deleted and replaced with a folder) is
        // theirs.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        const bool classList = from.relativeFilePath(source) == QStringLiteral("名单.txt");
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) ||
            !copyOwnerOnly(source, target, classList && englishClassList))
            failed << target;
    }
    return failed;
}

void makeClassListPrivate(const QString &folder)
{
    // A list saved by an older Podium, or copied in by hand, may be readable
    // by every user of the machine; from now on it is not. The save that
    // replaces it keeps it so.
    for (const QString &name : {QStringLiteral("名单.txt"), QStringLiteral("名单.txt.bak")}) {
        const QString path = joinAppPath(folder, name);
        if (QFileInfo(path).isFile() && platform::othersMayRead(path))
            platform::makeOwnerOnly(path);
    }
}

QStringList setUpDataFolder(const QString &requestedFolder, const QString &language)
{
    DataFolderFacts facts;
    facts.executableFolder = executableFolder();
    facts.programFolder = programFolderFor(facts.executableFolder);
    facts.requestedFolder = requestedFolder;
    facts.userDataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    facts.writable = folderIsWritable;
    const DataFolderChoice choice = chooseDataFolder(facts);
    setDataFolder(choice.folder);
    QStringList failed;
    if (!choice.templates.isEmpty())
        failed = seedDataFolder(choice.templates, choice.folder,
                                languageForStart(language, settingsFilePath()) == UiLanguage::English);
    makeClassListPrivate(choice.folder);
    return failed;
}

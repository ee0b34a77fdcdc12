// Podium started on damaged or unusual data files: the toolbar still comes
// up, an error the start-up rules call for is shown exactly once, and
// nothing on disk has changed when the program has ended.
#include "desktop_session.h"
#include "shell/window_roles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace desktop;

namespace {

const QString kSettings = QStringLiteral("jbset.ini");
const QString kList = QString::fromUtf8("名单.txt");

// Message boxes carry the program's name as their title.
bool errorBoxShown()
{
    return isVisible(QStringLiteral("Podium"));
}

// Everything below the program's folder: names, kinds, permissions and
// contents.
QMap<QString, QByteArray> folderState(const QString &root)
{
    QMap<QString, QByteArray> state;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QByteArray entry = QByteArray::number(int(info.permissions()), 16);
        if (info.isDir()) {
            entry += " folder";
        } else if (!info.isFile()) {
            entry += " special"; // a pipe is never opened: it would block
        } else {
            QFile file(info.filePath());
            QCryptographicHash hash(QCryptographicHash::Sha256);
            if (file.open(QIODevice::ReadOnly))
                hash.addData(&file);
            entry += ' ' + hash.result().toHex();
        }
        state.insert(QDir(root).relativeFilePath(info.filePath()), entry);
    }
    return state;
}

QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

// Starts Podium on the prepared folder; `errorBoxes` says whether start-up
// must report one error (which the teacher then confirms). The toolbar must
// stand within a few seconds of that, no other box may follow, and after
// Podium has ended the folder must be as it was.
void startsAndLeavesTheFilesAlone(PodiumRun &podium, bool errorBox, const QString &shot)
{
    const QString root = QFileInfo(podium.dataPath()).absolutePath();
    // A class list others could read is made the teacher's alone at start,
    // which changes its mode but never its content (data_folder_test checks
    // that); here it is private already, so that any other change shows.
    if (QFileInfo(podium.dataPath(kList)).isFile())
        QFile::setPermissions(podium.dataPath(kList), QFile::ReadOwner | QFile::WriteOwner);
    const QMap<QString, QByteArray> before = folderState(root);
    ASSERT_TRUE(podium.launch());
    if (errorBox) {
        ASSERT_TRUE(waitUntil(errorBoxShown, 15000)) << "the error is reported";
        // Enter confirms it once the box holds the keyboard.
        ASSERT_TRUE(waitUntil([] { return hasFocus(QStringLiteral("Podium")); }));
        saveScreenshot(shot + QStringLiteral("-error"));
        key(QStringLiteral("Return"));
        ASSERT_TRUE(waitUntil([] { return !errorBoxShown(); }));
    }
    // As long as any start is given here (a loaded machine, a sanitizer
    // build); how fast it comes with a huge list is big_list_bench's matter.
    EXPECT_TRUE(waitUntil([] { return isVisible(windowRole::kToolbar); }, 15000))
        << "the toolbar comes up within a few seconds";
    // No box follows a moment later.
    pause(1000);
    saveScreenshot(shot);
    EXPECT_FALSE(errorBoxShown()) << (errorBox ? "the error is reported once" : "nothing to report");
    podium.stop();
    EXPECT_EQ(folderState(root), before) << "the files on disk are as they were";
}

} // namespace

TEST(BadFilesAtStart, AFiftyMegabyteClassList)
{
    PodiumRun podium;
    QByteArray list;
    list.reserve(52 * 1024 * 1024);
    for (int group = 0; group < 3; ++group) {
        list += QByteArray("\xE7\xAC\xAC") +
                QByteArray(group == 0   ? "\xE4\xB8\x80"
                           : group == 1 ? "\xE4\xBA\x8C"
                                        : "\xE4\xB8\x89") +
                "\xE7\xBB\x84\r\n"; // 第一组 / 第二组 / 第三组
        for (int i = 0; i < 1000000; ++i)
            list += "\xE5\xAD\xA6\xE7\x94\x9F" + QByteArray::number(group * 1000000 + i) + "\r\n"; // 学生...
    }
    podium.writeDataFile(kList, list);
    startsAndLeavesTheFilesAlone(podium, false, QStringLiteral("bad-files-huge-list"));
}

TEST(BadFilesAtStart, AClassListOfRandomBytes)
{
    PodiumRun podium;
    podium.writeDataFile(kList, randomBytes(64 * 1024, 1));
    startsAndLeavesTheFilesAlone(podium, false, QStringLiteral("bad-files-random-list"));
}

TEST(BadFilesAtStart, ASettingsFileOfRandomBytes)
{
    PodiumRun podium;
    podium.writeDataFile(kSettings, randomBytes(64 * 1024, 2));
    startsAndLeavesTheFilesAlone(podium, false, QStringLiteral("bad-files-random-settings"));
}

TEST(BadFilesAtStart, ASettingsFileThatIsAFolder)
{
    PodiumRun podium;
    QDir().mkpath(podium.dataPath(kSettings));
    startsAndLeavesTheFilesAlone(podium, false, QStringLiteral("bad-files-settings-folder"));
}

TEST(BadFilesAtStart, AReadOnlyDataFolder)
{
    PodiumRun podium;
    QFile::setPermissions(podium.dataPath(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                 QFileDevice::ExeOther);
    startsAndLeavesTheFilesAlone(podium, false, QStringLiteral("bad-files-read-only-data"));
    QFile::setPermissions(podium.dataPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(BadFilesAtStart, NoDataFolderReportsTheMissingClassListOnce)
{
    PodiumRun podium;
    QDir(podium.dataPath()).removeRecursively();
    startsAndLeavesTheFilesAlone(podium, true, QStringLiteral("bad-files-no-data"));
}

// A pipe where the list should be would hold the start for ever if it were
// opened: it is refused at once and reported like any unreadable list.
TEST(BadFilesAtStart, AClassListThatIsAPipeIsReportedAtOnce)
{
    PodiumRun podium;
    QFile::remove(podium.dataPath(kList));
    ASSERT_EQ(::mkfifo(QFile::encodeName(podium.dataPath(kList)).constData(), 0600), 0);
    startsAndLeavesTheFilesAlone(podium, true, QStringLiteral("bad-files-pipe-list"));
}

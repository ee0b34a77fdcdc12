// What replacements of a file left behind when their writer was killed goes
// at the next start; what a running writer holds, and the teacher's own
// files, stay.
#include "platform/file_replace.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

TEST(FileReplace, LeftoversOfKilledWritersGoAndEverythingElseStays)
{
    // A process that has ended, as a killed writer has.
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForFinished());
    const QString dead = QString::number(gone.processId() ? gone.processId() : 999999);
    const QString alive = QString::number(::getpid());

    QTemporaryDir folder;
    const QString list = folder.filePath(QStringLiteral("名单.txt"));
    touch(list);
    const QStringList removed = {QStringLiteral(".名单.txt.%1-1.podium-tmp").arg(dead)};
    const QStringList kept = {
        QStringLiteral("名单.txt"),
        QStringLiteral(".名单.txt.%1-2.podium-tmp").arg(alive),     // a writer at work
        QStringLiteral(".jbset.ini.%1-1.podium-tmp").arg(dead),     // another file's
        QStringLiteral("名单.txt.bak"),                             // the teacher's
        QStringLiteral(".名单.txt.%1-1.podium-tmp.mine").arg(dead), // not our name
    };
    for (const QString &name : removed + kept)
        touch(folder.filePath(name));

    platform::removeReplacementLeftovers(list);
    QStringList expected = kept;
    expected.sort();
    QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, expected);
}

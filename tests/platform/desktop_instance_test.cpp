// The folder that keeps Podium to one instance per desktop lies in the shared
// temporary folder, where anyone may plant something under its name first:
// it is used only when it is a real folder of the user's own that nobody
// else may enter.
#include "platform/desktop_instance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Points the temporary folder at a fresh one for the scope.
class TemporaryFolder {
public:
    TemporaryFolder() : old_(qgetenv("TMPDIR")) { qputenv("TMPDIR", QFile::encodeName(dir_.path())); }
    ~TemporaryFolder() { qputenv("TMPDIR", old_); }
    QString ours() const { return dir_.path() + QStringLiteral("/podium-%1").arg(getuid()); }

private:
    QTemporaryDir dir_;
    QByteArray old_;
};

QByteArray path(const QString &name)
{
    return QFile::encodeName(name);
}

} // namespace

TEST(PrivateRuntimeFolder, IsMadeClosedToOthersWhateverTheUmask)
{
    TemporaryFolder tmp;
    const mode_t oldMask = umask(0);
    const QString folder = platform::privateRuntimeFolder();
    umask(oldMask);
    ASSERT_EQ(folder, tmp.ours());
    struct stat st {};
    ASSERT_EQ(lstat(path(folder).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The next start meets it there.
    EXPECT_EQ(platform::privateRuntimeFolder(), folder);
}

TEST(PrivateRuntimeFolder, WhatSomeoneElseCouldHavePlantedIsNotUsed)
{
    struct Case {
        const char *what;
        std::function<bool(const QString &name, const QString &elsewhere)> plant;
    } cases[] = {
        {"a folder others may enter",
         [](const QString &name, const QString &) {
             return mkdir(path(name).constData(), 0700) == 0 && chmod(path(name).constData(), 0755) == 0;
         }},
        {"a folder others may write to",
         [](const QString &name, const QString &) {
             return mkdir(path(name).constData(), 0700) == 0 && chmod(path(name).constData(), 0730) == 0;
         }},
        {"a link to a closed folder of ours",
         [](const QString &name, const QString &elsewhere) {
             return mkdir(path(elsewhere).constData(), 0700) == 0 &&
                    symlink(path(elsewhere).constData(), path(name).constData()) == 0;
         }},
        {"a file",
         [](const QString &name, const QString &) {
             QFile f(name);
             return f.open(QIODevice::WriteOnly);
         }},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        TemporaryFolder tmp;
        ASSERT_TRUE(test.plant(tmp.ours(), tmp.ours() + QStringLiteral("-elsewhere")));
        EXPECT_EQ(platform::privateRuntimeFolder(), QString());
    }
}

TEST(PrivateRuntimeFolder, AClosedFolderOfAnotherUserIsNotUsed)
{
    TemporaryFolder tmp;
    ASSERT_EQ(mkdir(path(tmp.ours()).constData(), 0700), 0);
    // Only root may give a folder away.
    if (chown(path(tmp.ours()).constData(), getuid() + 1, getgid()) != 0)
        GTEST_SKIP() << "cannot give a folder to another user here (needs root)";
    EXPECT_EQ(platform::privateRuntimeFolder(), QString());
}

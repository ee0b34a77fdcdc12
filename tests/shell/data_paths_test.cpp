// Where the two written files live, whatever the current directory is.
#include "shell/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(DataPaths, FilesLieInTheDataFolderBesideTheProgram)
{
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    const QString folder = QCoreApplication::applicationDirPath();
    EXPECT_EQ(settingsFilePath(), folder + QStringLiteral("/data/jbset.ini"));
    EXPECT_EQ(nameListFilePath(), folder + QStringLiteral("/data/") + QString::fromUtf8("名单.txt"));
    // The "\data\" form after a folder text that ends in a separator.
    EXPECT_EQ(joinAppPath(folder + u'/', QStringLiteral("\\data\\jbset.ini")), settingsFilePath());
    EXPECT_EQ(appPath(QStringLiteral("\\data\\jbset.ini")), settingsFilePath());
    QDir::setCurrent(before);
}

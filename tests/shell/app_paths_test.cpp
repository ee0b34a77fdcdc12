/*
 * Joins a program folder and a relative path, checking that backslashes, a leading separator or a
 * trailing slash on the folder make no difference.
 */
#include "shell/app_paths.h"

#include <gtest/gtest.h>

TEST(AppPath, EveryRelativeFormNamesTheSameFile)
{
    const QString expected = QStringLiteral("/opt/podium/data/jbset.ini");
    for (const char *folder : {"/opt/podium", "/opt/podium/"}) {
        for (const char *rel : {"data\\jbset.ini", "\\data\\jbset.ini", "data/jbset.ini", "/data/jbset.ini"})
            EXPECT_EQ(joinAppPath(QString::fromLatin1(folder), QString::fromLatin1(rel)), expected)
                << folder << " + " << rel;
    }
}

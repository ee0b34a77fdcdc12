// The voice check at start. The speech installer in the data folder is a
// Windows package: on Linux it is never run, not even as a program with its
// execute bit on a machine with a single voice (the case Windows runs it
// in), as a data folder may be writable by others. The check ran the
// installer before the toolbar came up, so a toolbar standing with no trace
// of the installer shows it was not run.
#include "desktop_session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace desktop;

namespace {

const char *const kSystemData = "/usr/lib/x86_64-linux-gnu/espeak-ng-data";

// A speech data folder holding only the English voice.
bool makeOneVoiceData(const QString &root)
{
    const QString data = root + QStringLiteral("/espeak-ng-data");
    if (!QDir().mkpath(data + QStringLiteral("/lang/gmw")))
        return false;
    const QString system = QString::fromLatin1(kSystemData);
    for (const char *file : {"phondata", "phonindex", "phontab", "intonations", "en_dict"})
        if (!QFile::link(system + u'/' + QLatin1String(file), data + u'/' + QLatin1String(file)))
            return false;
    return QFile::copy(system + QStringLiteral("/lang/gmw/en"), data + QStringLiteral("/lang/gmw/en"));
}

// An "installer" that notes when it starts and when it is done, ready to run.
void writeInstaller(PodiumRun &podium)
{
    podium.writeDataFile(QStringLiteral("ttscn.msi"), "#!/bin/sh\n"
                                                      "log=\"$(dirname \"$0\")/installer.log\"\n"
                                                      "echo started >> \"$log\"\n"
                                                      "sleep 2\n"
                                                      "echo done >> \"$log\"\n");
    QFile::setPermissions(podium.dataPath(QStringLiteral("ttscn.msi")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

TEST(SpeechCheckAtStart, TheInstallerInTheDataFolderNeverRuns)
{
    if (!QFile::exists(QString::fromLatin1(kSystemData) + QStringLiteral("/phondata")))
        GTEST_SKIP() << "no espeak-ng data to build a one-voice machine from";
    QTemporaryDir oneVoice, noVoice;
    ASSERT_TRUE(makeOneVoiceData(oneVoice.path()));
    ASSERT_TRUE(QDir(noVoice.path()).mkpath(QStringLiteral("espeak-ng-data")));

    struct Case {
        const char *what;
        QString speechData; // empty: the machine's own voices
    } cases[] = {
        {"one voice", oneVoice.path()},
        {"many voices", QString()},
        {"no voice", noVoice.path()},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        if (test.speechData.isEmpty())
            qunsetenv("ESPEAK_DATA_PATH");
        else
            qputenv("ESPEAK_DATA_PATH", test.speechData.toLocal8Bit());
        PodiumRun podium;
        writeInstaller(podium);
        ASSERT_TRUE(podium.start());
        EXPECT_FALSE(QFile::exists(podium.dataPath(QStringLiteral("installer.log"))))
            << podium.readDataFile(QStringLiteral("installer.log")).toStdString();
    }
    qunsetenv("ESPEAK_DATA_PATH");
}

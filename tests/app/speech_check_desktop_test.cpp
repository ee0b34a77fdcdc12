// The voice check at start: with a single voice installed, the speech
// installer from the data folder runs and the toolbar appears only once it
// has finished; with several voices, or none, it is left alone.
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

// An "installer" that notes when it starts and when it is done.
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

TEST(SpeechCheckAtStart, TheInstallerRunsOnlyWithASingleVoiceAndTheToolbarWaitsForIt)
{
    if (!QFile::exists(QString::fromLatin1(kSystemData) + QStringLiteral("/phondata")))
        GTEST_SKIP() << "no espeak-ng data to build a one-voice machine from";
    QTemporaryDir oneVoice, noVoice;
    ASSERT_TRUE(makeOneVoiceData(oneVoice.path()));
    ASSERT_TRUE(QDir(noVoice.path()).mkpath(QStringLiteral("espeak-ng-data")));

    struct Case {
        const char *what;
        QString speechData; // empty: the machine's own voices
        QByteArray log;     // what the installer wrote by the time the toolbar stood
    } cases[] = {
        {"one voice", oneVoice.path(), "started\ndone\n"},
        {"many voices", QString(), QByteArray()},
        {"no voice", noVoice.path(), QByteArray()},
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
        const bool ran = QFile::exists(podium.dataPath(QStringLiteral("installer.log")));
        EXPECT_EQ(ran ? podium.readDataFile(QStringLiteral("installer.log")) : QByteArray(), test.log);
    }
    qunsetenv("ESPEAK_DATA_PATH");
}

// The command line, read and answered by the real program without a display.
#include "app/command_line.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Checks the command line at two levels. The table feeds argument lists straight to
// parseCommandLine() and compares the fields of its result, without starting a process. The later
// tests run the built program through runPodium() and compare its exit status and both output
// streams, which also covers what parsing alone does not settle, such as a data folder that does
// not exist.
TEST(CommandLine, ReadsTheKnownOptionsAndRejectsEverythingElse)
{
    using A = CommandLine::Action;
    // The arguments come without the program's name. Rows that leave out the language expect it to
    // be empty.
    struct Case {
        QStringList args;
        A action;
        const char *dataFolder;
        const char *error;
        const char *language = "";
    };
    // An error row expects an empty folder and language even if a good value came before the
    // mistake: "--data a --data b" must not hand back "a".
    const Case cases[] = {
        {{}, A::Run, "", ""},
        {{"--data", "/srv/class"}, A::Run, "/srv/class", ""},
        {{"--data=/srv/class"}, A::Run, "/srv/class", ""},
        {{"--help"}, A::Help, "", ""},
        {{"-h"}, A::Help, "", ""},
        {{"--version"}, A::Version, "", ""},
        {{"-v"}, A::Version, "", ""},
        // Help wins over whatever follows, as it is asked for first.
        {{"--help", "--bogus"}, A::Help, "", ""},
        {{"--bogus"}, A::Error, "", "unknown option --bogus"},
        {{"-platform", "xcb"}, A::Error, "", "unknown option -platform"},
        {{"notes.txt"}, A::Error, "", "unexpected argument notes.txt"},
        {{"--data"}, A::Error, "", "option --data needs a folder"},
        {{"--data="}, A::Error, "", "option --data needs a folder"},
        {{"--data", "a", "--data", "b"}, A::Error, "", "option --data given twice"},
        {{"--lang", "en"}, A::Run, "", "", "en"},
        {{"--lang=zh_CN", "--data", "/srv/class"}, A::Run, "/srv/class", "", "zh_CN"},
        // The last word counts, as with most programs' options.
        {{"--lang", "en", "--lang", "zh_CN"}, A::Run, "", "", "zh_CN"},
        {{"--lang"}, A::Error, "", "option --lang needs zh_CN or en"},
        // Only the two spellings the settings file uses too.
        {{"--lang", "zh"}, A::Error, "", "option --lang takes zh_CN or en, not 'zh'"},
        {{"--lang=EN"}, A::Error, "", "option --lang takes zh_CN or en, not 'EN'"},
    };
    for (const Case &c : cases) {
        const CommandLine line = parseCommandLine(c.args);
        const QString what = c.args.join(u' ');
        EXPECT_EQ(line.action, c.action) << qPrintable(what);
        EXPECT_EQ(line.dataFolder, QString::fromUtf8(c.dataFolder)) << qPrintable(what);
        EXPECT_EQ(line.error, QString::fromUtf8(c.error)) << qPrintable(what);
        EXPECT_EQ(line.language, QString::fromUtf8(c.language)) << qPrintable(what);
    }
}

namespace {
struct Ran {
    // Stays -1 if the program did not start, did not finish in time or crashed, so it cannot pass
    // for a real exit status.
    int status = -1;
    QString out, err;
};

// The built program, with no display at all.
Ran runPodium(const QStringList &args)
{
    QProcess p;
    // The rest of the environment is passed on, but a platform chosen for the test run itself must
    // not reach the child. The change has to be made before start() to take effect.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("PODIUM_BIN_DIR") + QStringLiteral("/podium"), args);
    Ran r;
    // False after ten seconds or if the start failed. A child still running is killed when p is
    // destroyed.
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.status = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}
} // namespace

TEST(CommandLine, ProgramAnswersHelpAndVersionWithoutADisplay)
{
    const Ran version = runPodium({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    // versionText() has no line end of its own, while helpText() below is compared as it is.
    EXPECT_EQ(version.out, versionText() + u'\n');
    const Ran help = runPodium({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, helpText());
    EXPECT_TRUE(help.err.isEmpty()) << qPrintable(help.err);
}

TEST(CommandLine, ProgramRefusesBadUseWithStatusTwoAndOneClearMessage)
{
    QTemporaryDir dir;
    // Nothing creates this path inside the fresh temporary folder, so it is sure not to exist.
    const QString missing = dir.filePath(QStringLiteral("missing"));
    const struct {
        QStringList args;
        QString message;
    } cases[] = {
        {{QStringLiteral("--colour")}, QStringLiteral("podium: unknown option --colour")},
        {{QStringLiteral("--data")}, QStringLiteral("podium: option --data needs a folder")},
        {{QStringLiteral("--data"), missing}, QStringLiteral("podium: the data folder %1 does not exist").arg(missing)},
    };
    for (const auto &c : cases) {
        const Ran r = runPodium(c.args);
        EXPECT_EQ(r.status, kUsageExitStatus) << qPrintable(c.args.join(u' '));
        EXPECT_TRUE(r.out.isEmpty());
        // More lines may follow the message. Splitting an empty text still gives one empty part,
        // so first() is valid even if nothing was printed.
        EXPECT_EQ(r.err.split(u'\n').first(), c.message);
    }
}

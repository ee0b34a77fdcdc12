// Saves of both data files cut off by SIGKILL at random moments, many times
// in a row: each file is always in a state that complete writes leave (the
// settings file is written one key at a time, the class list whole), and no
// temporary file stays behind. The same on a full disk.
#include "save_round.h"
#include "shell/file_errors.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <sys/statvfs.h>
#include <thread>

namespace {

const QString kSettings = QStringLiteral("jbset.ini");
const QString kNames = QStringLiteral("名单.txt");

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

struct Snapshot {
    QByteArray settings;
    QByteArray names;
};

Snapshot snapshot(const QString &folder)
{
    return {readFile(folder + u'/' + kSettings), readFile(folder + u'/' + kNames)};
}

// Every state one round may leave, in order: before it, then after each of
// its writes. Found by making the same round, uncut, on a copy.
QList<Snapshot> roundStates(const QString &folder, int generation)
{
    // In memory where there is room: it is made 200 times.
    const QString root =
        QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    QTemporaryDir scratch(root + QStringLiteral("/podium-kill-reference-XXXXXX"));
    for (const QString &name : {kSettings, kNames})
        QFile::copy(folder + u'/' + name, scratch.filePath(name));
    QList<Snapshot> states{snapshot(scratch.path())};
    try {
        saveRound(scratch.path(), generation, [&] { states.append(snapshot(scratch.path())); });
    } catch (const FileWriteError &) {
        // A full disk: the round ends at the write that did not fit.
    }
    return states;
}

QStringList strayFiles(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(kSettings);
    names.removeAll(kNames);
    names.removeAll(QStringLiteral("lost+found"));
    return names;
}

// The one temporary name a writer may leave: killed between giving its
// finished file a name and moving it into place. The next writer of the same
// file clears it; until one comes (a later child killed before it got to
// that file) it stays. The file it belongs to, or empty when `name` is no
// such leftover of one of `writers`.
QString namingMomentLeftoverOf(const QString &name, const QSet<qint64> &writers)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.(jbset\\.ini|名单\\.txt)\\.(\\d+)-\\d+\\.podium-tmp$"));
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() && writers.contains(match.captured(2).toLongLong()) ? match.captured(1) : QString();
}

quint64 freeBytes(const QString &folder)
{
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0)
        return 0;
    return quint64(info.f_bavail) * info.f_frsize;
}

class SaveChild {
public:
    SaveChild(const QString &folder, int generation)
    {
        process_.start(QStringLiteral(PODIUM_SAVE_CHILD), {folder, QString::number(generation)});
        process_.waitForStarted(10000);
        // Kept: once the child is gone, QProcess no longer knows it.
        pid_ = process_.processId();
        // Timing starts when the child is about to write, not when it loads.
        while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
        }
    }
    qint64 pid() const { return pid_; }
    void killAfter(std::chrono::microseconds delay)
    {
        std::this_thread::sleep_for(delay);
        ::kill(pid_t(process_.processId()), SIGKILL);
        process_.waitForFinished(10000);
    }
    // Microseconds the whole save took.
    qint64 waitForEnd()
    {
        QElapsedTimer timer;
        timer.start();
        process_.waitForFinished(30000);
        return timer.nsecsElapsed() / 1000;
    }

private:
    QProcess process_;
    qint64 pid_ = 0;
};

struct KillReport {
    int namingMomentLeftovers = 0;
    int cutShort = 0;
};

// Rounds of a child saving generation 1, 2, ... killed at a random moment
// of its save; after each kill the files must be in a state of that round.
// On a disk of its own, `ownDisk`, no disk space may be lost either.
KillReport killRounds(const QString &folder, int rounds, bool ownDisk)
{
    KillReport report;
    // How long an uncut save takes here, for the range of moments to kill:
    // the middle of three, taken again now and then, as other work on the
    // machine comes and goes. (Each writes a generation of its own, so that
    // every one is a whole save.)
    int calibrations = 0;
    const auto saveDuration = [&] {
        std::array<qint64, 3> micros{};
        for (qint64 &m : micros)
            m = SaveChild(folder, 900 + calibrations++).waitForEnd();
        std::sort(micros.begin(), micros.end());
        return std::max<qint64>(micros[1], 1000);
    };
    qint64 saveMicros = saveDuration();

    QRandomGenerator random(20261215);
    QSet<qint64> killed;
    for (int round = 0; round < rounds; ++round) {
        if (round > 0 && round % 25 == 0)
            saveMicros = saveDuration();
        const int generation = round + 2;
        const QList<Snapshot> states = roundStates(folder, generation);
        const quint64 freeBefore = ownDisk ? freeBytes(folder) : 0;

        SaveChild child(folder, generation);
        const auto delay = std::chrono::microseconds(random.bounded(saveMicros + saveMicros / 8));
        child.killAfter(delay);
        killed.insert(child.pid());

        const Snapshot now = snapshot(folder);
        qsizetype stateIndex = -1;
        for (qsizetype i = 0; i < states.size() && stateIndex < 0; ++i) {
            if (states[i].settings == now.settings && states[i].names == now.names)
                stateIndex = i;
        }
        if (stateIndex < 0) {
            bool settingsKnown = false, namesKnown = false;
            for (const Snapshot &s : states) {
                settingsKnown = settingsKnown || s.settings == now.settings;
                namesKnown = namesKnown || s.names == now.names;
            }
            ADD_FAILURE() << "round " << round << ", killed after " << delay.count()
                          << " us: " << (settingsKnown ? "" : "the settings file is in no state a write leaves; ")
                          << (namesKnown ? "" : "the class list is neither old nor new; ")
                          << (settingsKnown && namesKnown ? "the files were written out of order" : "");
            return report;
        }
        if (stateIndex > 0 && stateIndex < states.size() - 1)
            ++report.cutShort;

        int leftovers = 0;
        QStringList leftoverFiles;
        for (const QString &stray : strayFiles(folder)) {
            const QString file = namingMomentLeftoverOf(stray, killed);
            if (file.isEmpty()) {
                ADD_FAILURE() << "round " << round << ": a file was left behind: " << qPrintable(stray);
                return report;
            }
            // Each writer clears the leftovers of the file it writes before
            // it names its own: never two for one file.
            if (leftoverFiles.contains(file)) {
                ADD_FAILURE() << "round " << round << ": two leftovers of " << qPrintable(file);
                return report;
            }
            leftoverFiles.append(file);
            leftovers += stray.contains(u'.' + QString::number(child.pid()) + u'-');
        }
        report.namingMomentLeftovers += leftovers;
        if (ownDisk && leftovers == 0) {
            // Nothing unnamed holds on to disk space either.
            const quint64 freeAfter = freeBytes(folder);
            EXPECT_GE(freeAfter + 64 * 1024, freeBefore) << "round " << round << ": disk space lost";
        }
    }

    // The next save clears whatever a naming moment left (on a full disk it
    // fails, having cleared it all the same).
    try {
        saveRound(folder, rounds + 2);
    } catch (const FileWriteError &) {
        EXPECT_TRUE(ownDisk) << "only the full disk refuses a save";
    }
    EXPECT_EQ(strayFiles(folder), QStringList());
    return report;
}

} // namespace

// Under the sanitizers a saving child starts and saves several times slower,
// and what they look for (the save's own memory faults) shows in a few dozen
// saves; the ordinary build kills enough of them to hit the rare moments.
#ifdef PODIUM_SANITIZED_BUILD
constexpr int kKillRounds = 60;
constexpr int kFullDiskKillRounds = 20;
#else
constexpr int kKillRounds = 200;
constexpr int kFullDiskKillRounds = 50;
#endif

TEST(KilledSaves, EachFileIsOldOrNewAndNoTemporaryFileStays)
{
    QTemporaryDir folder;
    saveRound(folder.path(), 0);
    const KillReport report = killRounds(folder.path(), kKillRounds, false);
    std::printf("%d kills: %d cut a save short, %d came between naming and renaming a file\n", kKillRounds,
                report.cutShort, report.namingMomentLeftovers);
    // Most kills must land inside a save, or the test proves little.
    EXPECT_GT(report.cutShort, kKillRounds / 4);
}

TEST(KilledSaves, OnAFullDiskTheClassListStaysOld)
{
    QTemporaryDir base;
    const QString folder = base.filePath(QStringLiteral("small-disk"));
    QDir().mkpath(folder);
    // Room for the settings and one class list, not for a second list.
    QProcess mount;
    mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          QStringLiteral("size=1536k"), QStringLiteral("tmpfs"), folder});
    mount.waitForFinished(10000);
    if (mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here to fill up (needs root): "
                     << mount.readAllStandardError().trimmed().constData();
    }
    struct Unmount {
        QString folder;
        ~Unmount() { QProcess::execute(QStringLiteral("umount"), {folder}); }
    } unmount{folder};

    saveRound(folder, 0);
    const QByteArray oldList = readFile(folder + u'/' + kNames);
    EXPECT_THROW(saveRound(folder, 1), FileWriteError) << "the disk was not full after all";
    killRounds(folder, kFullDiskKillRounds, true);
    EXPECT_EQ(readFile(folder + u'/' + kNames), oldList);
}

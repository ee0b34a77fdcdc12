// The settings file as a teacher's machine may hold it: hand-edited, copied
// from another system, cut short. Reading it must never fail, and what the
// settings dialog reads, saves and reads again must be the same values.
#include "fuzz_check.h"

#include "settings/settings_dialog_logic.h"
#include "shell/class_list.h"
#include "shell/settings_choices.h"
#include "shell/settings_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// A folder in memory where there is one: every input is written to disk.
QString scratchRoot()
{
    return QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

// What the dialog holds after showing the settings: a style that is none of
// the five shows no selection and is saved empty, and the class mode is a
// check box.
DialogSettings asShown(DialogSettings s)
{
    if (styleRow(doodleStyleItems(), s.doodleStyle) < 0)
        s.doodleStyle.clear();
    if (styleRow(cursorStyleItems(), s.cursorStyle) < 0)
        s.cursorStyle.clear();
    s.classMode = isGroupCompetition(s.classMode) ? QStringLiteral("fzjs") : QStringLiteral("ddtw");
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder(scratchRoot() + QStringLiteral("/podium-settings-fuzz-XXXXXX"));
    const QString path = folder.filePath(QStringLiteral("jbset.ini"));
    {
        QFile file(path);
        fuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "scratch file opens");
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }

    SettingsFile settings(path);
    ClassList names(folder.filePath(QStringLiteral("names.txt")));
    names.edit(QString());
    QStringList problems;
    const DialogSettings shown = asShown(readDialogSettings(settings, &problems));

    // Saving never refuses what reading produced.
    saveDialogSettings(shown, settings, names);

    QStringList problemsAgain;
    const DialogSettings again = readDialogSettings(settings, &problemsAgain);
    fuzzCheck(problemsAgain.isEmpty(), "a saved pen colour reads without error");
    fuzzCheck(again.doodleKind == shown.doodleKind, "pointer kind survives a save");
    fuzzCheck(again.classMode == shown.classMode, "class mode survives a save");
    fuzzCheck(again.penColor == shown.penColor, "pen colour survives a save");
    fuzzCheck(again.widthText == shown.widthText, "pen width survives a save");
    fuzzCheck(again.doodleStyle == shown.doodleStyle, "doodle style survives a save");
    fuzzCheck(again.cursorStyle == shown.cursorStyle, "cursor style survives a save");

    // A second save changes nothing at all.
    QFile saved(path);
    fuzzCheck(saved.open(QIODevice::ReadOnly), "saved file opens");
    const QByteArray once = saved.readAll();
    saved.close();
    saveDialogSettings(again, settings, names);
    fuzzCheck(saved.open(QIODevice::ReadOnly), "saved file opens");
    fuzzCheck(saved.readAll() == once, "saving the same values again leaves the file as it was");
    return 0;
}

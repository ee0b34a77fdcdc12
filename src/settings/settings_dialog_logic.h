#pragma once

#include "shell/color_notation.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

class ClassList;
class SettingsFile;
class SettingsValues;

// Everything the settings dialog shows and saves, apart from the name list.
struct DialogSettings {
    bool doodleKind = true; // leixing/lx is exactly "ty"
    QString classMode = QStringLiteral("fzjs");
    ColorValue penColor = kColorRed;
    QString widthText = QStringLiteral("8");
    QString doodleStyle; // tuya/mr; empty: nothing selected
    QString cursorStyle; // guangbiao/mr; empty: nothing selected
    QString language;    // yuyan/mr, "zh_CN" or "en"; empty: the system's

    bool operator==(const DialogSettings &) const = default;
};

// What one showing of the dialog reads from the settings file, in the order
// the file is read, each key with its default. A stored colour that is no
// colour leaves the pen red and adds the error's message to `problems`; the
// rest is read all the same. The file is read once for all the keys.
DialogSettings readDialogSettings(const SettingsValues &file, QStringList *problems);

// The two style lists: the same five names in two orders.
QStringList doodleStyleItems();
QStringList cursorStyleItems();
// The row whose whole text equals `name`, or -1 (the list shows none).
int styleRow(const QStringList &items, const QString &name);

// Which controls the chosen kind enables; the width arrows stay enabled in
// both kinds.
struct KindEnabling {
    bool colorPanel;
    bool widthEdit;
    bool doodleStyles;
    bool cursorStyles;
};
KindEnabling enablingForKind(bool doodleKind);

// A width text that is not a whole number.
class WidthConversionError : public std::runtime_error {
public:
    explicit WidthConversionError(const QString &text);
};

// Saves the dialog: first checks the width text (a text that is not a whole
// number raises WidthConversionError before anything is written), then
// writes leixing/lx, moshi/ms (and sets *modeWritten as soon as the file
// holds the class mode, so the caller can follow the file even when a later
// write fails),
// tuya/bs, tuya/bc, tuya/mr, guangbiao/mr, yuyan/mr (only when a language was
// chosen: older files lack it, and Podium then follows the system), then the
// class list
// (ClassList::save()). A refused write raises FileWriteError and ends the
// save there.
// Nothing is written back that the teacher did not change, so a file Podium
// cannot fully read is never rewritten by a mere close: with `shown` (the
// settings as the dialog showed them) equal to `settings`, no key is written
// unless the settings file is missing; a class list that was not edited is
// left alone unless its file is missing.
void saveDialogSettings(const DialogSettings &settings, SettingsFile &file, ClassList &classList,
                        QString *modeWritten = nullptr, const DialogSettings *shown = nullptr);

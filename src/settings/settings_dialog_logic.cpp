/*
 * Turns the settings file into one plain DialogSettings value and back, with no widget involved.
 * Reading fills in a default for each key and collects a bad colour as a message, while saving
 * throws on a bad width before it writes. The value returned by the read can come back to the save
 * as the shown settings, which is how an unchanged dialog is recognised. Styles travel as names,
 * and rows exist only in the lists built here.
 */
#include "settings/settings_dialog_logic.h"

#include "shell/class_list.h"
#include "shell/settings_choices.h"
#include "shell/settings_file.h"
#include "shell/ui_language.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

const QString kLeixing = QStringLiteral("leixing");
const QString kMoshi = QStringLiteral("moshi");
const QString kTuya = QStringLiteral("tuya");
const QString kGuangbiao = QStringLiteral("guangbiao");
const QString kLx = QStringLiteral("lx");
const QString kMs = QStringLiteral("ms");
const QString kBs = QStringLiteral("bs");
const QString kBc = QStringLiteral("bc");
// The same key serves two sections: the doodle style under kTuya and the cursor style under
// kGuangbiao.
const QString kMr = QStringLiteral("mr");

// The index is not checked, so it must lie within kPointerStyles; the callers here pass 0 to 4.
QString styleName(int index)
{
    return QString::fromUtf16(kPointerStyles[index].name);
}

} // namespace

DialogSettings readDialogSettings(const SettingsValues &file, QStringList *problems)
{
    DialogSettings s;
    const QString kind = file.readString(kLeixing, kLx, QStringLiteral("ty"));
    const QString color = file.readString(kTuya, kBs, QStringLiteral("clRed"));
    const int width = file.readInteger(kTuya, kBc, 8);
    s.doodleStyle = file.readString(kTuya, kMr, styleName(0));
    s.cursorStyle = file.readString(kGuangbiao, kMr, styleName(2));
    s.classMode = file.readString(kMoshi, kMs, QStringLiteral("fzjs"));
    s.language = file.readString(kLanguageSection, kLanguageKey, QString());
    s.doodleKind = isDoodleKind(kind);
    // Only the colour conversion is guarded, and a caller must pass a real list, since a failure
    // appends to it.
    try {
        s.penColor = colorFromText(color);
    } catch (const ColorConversionError &error) {
        s.penColor = kColorRed;
        problems->append(QString::fromUtf8(error.what()));
    }
    s.widthText = QString::number(width);
    return s;
}

// The row is not the style's index: styleName(0), the default when the key is absent, stands in
// row 4 here.
QStringList doodleStyleItems()
{
    // 执尺, 铅笔, 大箭头, 手指, 竹子
    return {styleName(3), styleName(1), styleName(2), styleName(4), styleName(0)};
}

QStringList cursorStyleItems()
{
    // 竹子, 铅笔, 大箭头, 执尺, 手指
    return {styleName(0), styleName(1), styleName(2), styleName(3), styleName(4)};
}

int styleRow(const QStringList &items, const QString &name)
{
    return int(items.indexOf(name));
}

KindEnabling enablingForKind(bool doodleKind)
{
    // The values follow the field order of KindEnabling, so reordering its fields means reordering
    // these.
    return {doodleKind, doodleKind, doodleKind, !doodleKind};
}

WidthConversionError::WidthConversionError(const QString &text)
    : std::runtime_error(
          QCoreApplication::translate("SettingsDialog", "笔粗 \"%1\" 不是有效的整数").arg(text).toStdString())
{
}

void saveDialogSettings(const DialogSettings &settings, SettingsFile &file, ClassList &classList, QString *modeWritten,
                        const DialogSettings *shown)
{
    // The width is checked before the first write, so a mistyped width
    // leaves both files as they were instead of half saved.
    int width = 0;
    // This also comes before the unchanged case below, so a bad width throws even when nothing
    // differs.
    if (!ini_text::parseInteger(settings.widthText, &width))
        throw WidthConversionError(settings.widthText);

    // One differing field is enough to write the whole set of keys, and so is a null `shown`.
    if (shown && settings == *shown && QFileInfo::exists(file.path())) {
        classList.save();
        return;
    }
    file.writeString(kLeixing, kLx, settings.doodleKind ? QStringLiteral("ty") : QStringLiteral("gb"));
    const QString mode = isGroupCompetition(settings.classMode) ? QStringLiteral("fzjs") : QStringLiteral("ddtw");
    file.writeString(kMoshi, kMs, mode);
    if (modeWritten)
        *modeWritten = mode;
    file.writeString(kTuya, kBs, colorToText(settings.penColor));
    file.writeInteger(kTuya, kBc, width);
    file.writeString(kTuya, kMr, settings.doodleStyle);
    file.writeString(kGuangbiao, kMr, settings.cursorStyle);
    // An empty language leaves the key untouched rather than clearing it.
    if (!settings.language.isEmpty())
        file.writeString(kLanguageSection, kLanguageKey, settings.language);
    classList.save();
}

/*
 * Makes one save whose contents all follow from the generation number: six short values go into
 * jbset.ini one at a time, then 48000 names replace the class list beside it. The callback runs
 * between the writes and after the last, when the files stand at a known step. An exception from a
 * write leaves at once, so later writes and their callbacks do not happen.
 */
#include "save_round.h"

#include "shell/color_notation.h"
#include "shell/name_list_file.h"
#include "shell/settings_file.h"

#include <QStringList>

namespace {

const char16_t *const kStyles[] = {u"竹子", u"铅笔", u"大箭头", u"执尺", u"手指"};

QString classList(int generation)
{
    // Three groups of Chinese names, about 1 MB in any of the encodings.
    QString text;
    text.reserve(800000);
    for (int group = 0; group < 3; ++group) {
        text += QStringLiteral("第%1组\n").arg(QString::fromUtf16(&u"一二三"[group], 1));
        // Numbers run on from group to group, so no name repeats.
        for (int i = 0; i < 16000; ++i)
            text += QStringLiteral("学生%1号-%2\n").arg(group * 16000 + i).arg(generation);
    }
    return text;
}

} // namespace

void saveRound(const QString &folder, int generation, const std::function<void()> &afterEachWrite)
{
    const auto after = [&] {
        if (afterEachWrite)
            afterEachWrite();
    };
    SettingsFile settings(folder + QStringLiteral("/jbset.ini"));
    settings.writeString(QStringLiteral("leixing"), QStringLiteral("lx"),
                         generation % 2 ? QStringLiteral("gb") : QStringLiteral("ty"));
    after();
    settings.writeString(QStringLiteral("moshi"), QStringLiteral("ms"),
                         generation % 3 ? QStringLiteral("ddtw") : QStringLiteral("fzjs"));
    after();
    settings.writeString(QStringLiteral("tuya"), QStringLiteral("bs"), colorToText(ColorValue(generation) * 7919u));
    after();
    settings.writeInteger(QStringLiteral("tuya"), QStringLiteral("bc"), generation % 40 + 1);
    after();
    // Generation 7 gives index 2 here and index 4 for guangbiao, so the two are never the same
    // style. A negative generation could index before the array.
    settings.writeString(QStringLiteral("tuya"), QStringLiteral("mr"), QString::fromUtf16(kStyles[generation % 5]));
    after();
    settings.writeString(QStringLiteral("guangbiao"), QStringLiteral("mr"),
                         QString::fromUtf16(kStyles[(generation + 2) % 5]));
    after();

    NameListFile names(folder + QStringLiteral("/名单.txt"));
    try {
        names.load(); // written back in the encoding it has
    } catch (const std::exception &) {
        // A first save creates the list.
    }
    names.save(classList(generation));
    after();
}

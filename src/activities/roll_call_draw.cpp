#include "activities/roll_call_draw.h"

#include "shell/cjk_fonts.h"
#include "shell/random_range.h"

#include <QFont>
#include <QPainter>

namespace {

constexpr int kLetterHeight = 267;
constexpr int kBaseline = kLetterHeight * 88 / 100;

template <typename T> T pickOne(const QList<T> &items)
{
    return items.at(randomInRange(0, int(items.size()) - 1));
}

} // namespace

int RollCallDraw::headerGroup(const QString &line, bool englishHeaders)
{
    // Headers are matched as written, case and spaces included: a line
    // that differs is a name.
    static const QString kChinese[] = {QStringLiteral("第一组"), QStringLiteral("第二组"), QStringLiteral("第三组")};
    static const QString kEnglish[] = {QStringLiteral("Group 1"), QStringLiteral("Group 2"), QStringLiteral("Group 3")};
    for (int group = 1; group <= 3; ++group) {
        if (line == kChinese[group - 1] || (englishHeaders && line == kEnglish[group - 1]))
            return group;
    }
    return 0;
}

std::array<QList<int>, 3> RollCallDraw::groupLines(const QStringList &lines, bool englishHeaders)
{
    std::array<QList<int>, 3> groups;
    int group = 1;
    for (int i = 0; i < lines.size(); ++i) {
        if (const int header = headerGroup(lines.at(i), englishHeaders))
            group = header;
        else
            groups[std::size_t(group - 1)].append(i);
    }
    return groups;
}

std::optional<RollCallDraw::Call> RollCallDraw::next(const QStringList &lines)
{
    const std::array<QList<int>, 3> groups = groupLines(lines, englishHeaders_);
    // The used sets outlive edits of the list: only lines that are still
    // names of some group count.
    std::array<QList<int>, 3> uncalled;
    const auto collectUncalled = [&] {
        bool any = false;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            uncalled[g].clear();
            for (const int line : groups[g])
                if (!usedNames_.contains(line))
                    uncalled[g].append(line);
            any = any || !uncalled[g].isEmpty();
        }
        return any;
    };
    if (!collectUncalled()) {
        usedNames_.clear();
        if (!collectUncalled())
            return std::nullopt; // no name in the list
    }

    const auto candidates = [&] {
        QList<int> open;
        for (int g = 1; g <= 3; ++g)
            if (!uncalled[std::size_t(g - 1)].isEmpty() && !cmbox2.contains(g))
                open.append(g);
        return open;
    };
    QList<int> open = candidates();
    if (open.isEmpty()) {
        cmbox2.clear();
        open = candidates();
    }

    Call call;
    call.group = pickOne(open);
    cmbox2.insert(call.group);
    call.line = pickOne(uncalled[std::size_t(call.group - 1)]);
    usedNames_.insert(call.line);
    return call;
}

QPoint rollCallNamePosition(const QSize &screen)
{
    return {screen.width() / 2 - 350, screen.height() / 2 - 100};
}

QImage renderRollCallName(const QString &name, const QSize &windowSize, const QPoint &position)
{
    QImage picture(windowSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    if (name.isEmpty())
        return picture;

    QFont font = songFont();
    font.setPixelSize(kLetterHeight);
    font.setBold(true);
    font.setStyleStrategy(QFont::PreferAntialias);

    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 128));
    // The letters fill a 267-pixel em box from the name's top edge down.
    // Chinese faces put the baseline at 88% of that box; the line spacing
    // the face declares is larger and would push the letters down.
    painter.drawText(position + QPoint(0, kBaseline), name);
    return picture;
}

// The roll call's draw over any class list, edited between draws: every call
// is a name (never a header) of the group it reports, no name comes twice
// before every name has been called, no group twice within a cycle of the
// groups that still have names, and a list without names gives no call.
#include "fuzz_check.h"

#include "activities/roll_call_draw.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QSet>

#include <cstddef>
#include <cstdint>

namespace {

QString someLine(FuzzedDataProvider &input)
{
    switch (input.ConsumeIntegralInRange(0, 7)) {
    case 0:
        return QStringLiteral("第一组");
    case 1:
        return QStringLiteral("第二组");
    case 2:
        return QStringLiteral("第三组");
    case 3:
        return QStringLiteral(" 第一组"); // not a header: a name
    case 4:
        return QString();
    case 5:
        return QStringLiteral("张%1").arg(input.ConsumeIntegral<quint8>());
    default:
        return QString::fromUtf8(input.ConsumeRandomLengthString(12));
    }
}

void edit(FuzzedDataProvider &input, QStringList &lines)
{
    const int at = lines.isEmpty() ? 0 : input.ConsumeIntegralInRange<int>(0, int(lines.size()) - 1);
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        lines.insert(at, someLine(input));
        break;
    case 1:
        if (!lines.isEmpty())
            lines.removeAt(at);
        break;
    default:
        if (!lines.isEmpty())
            lines[at] = someLine(input);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    QStringList lines;
    const int count = input.ConsumeIntegralInRange(0, 40);
    for (int i = 0; i < count; ++i)
        lines.append(someLine(input));

    RollCallDraw draw;
    // The draw's promises, followed from outside.
    QSet<int> called;
    QSet<int> groupsUsed;
    while (input.remaining_bytes() > 0) {
        if (input.ConsumeBool())
            edit(input, lines);

        const std::array<QList<int>, 3> groups = RollCallDraw::groupLines(lines);
        QSet<int> names;
        for (const QList<int> &group : groups)
            for (const int line : group)
                names.insert(line);
        // A round is over when every line that is a name now has been
        // called (lines called while they were something else count too).
        if (QSet<int>(names).subtract(called).isEmpty())
            called.clear();
        const std::optional<RollCallDraw::Call> call = draw.next(lines);
        if (names.isEmpty()) {
            fuzzCheck(!call, "a list without names gives no call");
            continue; // and the cycle of groups goes on
        }
        QSet<int> open;
        for (int g = 1; g <= 3; ++g) {
            for (const int line : groups[std::size_t(g - 1)]) {
                if (!called.contains(line) && !groupsUsed.contains(g)) {
                    open.insert(g);
                    break;
                }
            }
        }
        if (open.isEmpty()) {
            groupsUsed.clear(); // the cycle of groups is over
            for (int g = 1; g <= 3; ++g)
                for (const int line : groups[std::size_t(g - 1)])
                    if (!called.contains(line))
                        open.insert(g);
        }
        fuzzCheck(call.has_value(), "a list with names always gives a call");
        fuzzCheck(call->group >= 1 && call->group <= 3, "the group is 1, 2 or 3");
        fuzzCheck(call->line >= 0 && call->line < lines.size(), "the call is a line of the list");
        fuzzCheck(RollCallDraw::headerGroup(lines.at(call->line)) == 0, "a header is never called");
        fuzzCheck(groups[std::size_t(call->group - 1)].contains(call->line), "the name belongs to its group");
        fuzzCheck(!called.contains(call->line), "no name twice in a round");
        fuzzCheck(open.contains(call->group), "no group twice in a cycle, and never one without names left");
        called.insert(call->line);
        groupsUsed.insert(call->group);
    }
    return 0;
}

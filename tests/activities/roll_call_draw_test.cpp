// The roll call's draws: groups without repeat within a cycle, names without
// repeat until the list is used up, and every list, however malformed,
// served without hanging and without ever calling a header.
#include "activities/roll_call_draw.h"

#include <gtest/gtest.h>

#include <map>

namespace {

const QString kOne = QStringLiteral("第一组");
const QString kTwo = QStringLiteral("第二组");
const QString kThree = QStringLiteral("第三组");

QStringList classOf(int k)
{
    QStringList lines;
    int n = 0;
    for (const QString &header : {kOne, kTwo, kThree}) {
        lines << header;
        for (int i = 0; i < k; ++i)
            lines << QStringLiteral("学生%1").arg(++n);
    }
    return lines;
}

// The group each line belongs to by the list's layout, 0 for headers.
std::map<int, int> expectedGroups(const QStringList &lines)
{
    std::map<int, int> groups;
    int group = 1;
    for (int i = 0; i < lines.size(); ++i) {
        const int header = RollCallDraw::headerGroup(lines[i]);
        if (header)
            group = header;
        else
            groups[i] = group;
    }
    return groups;
}

} // namespace

TEST(RollCallDraw, ThreeRollCallsCallEachGroupOnce)
{
    RollCallDraw draw;
    const QStringList lines = classOf(4);
    for (int cycle = 0; cycle < 20; ++cycle) {
        QSet<int> groups;
        for (int i = 0; i < 3; ++i) {
            const auto call = draw.next(lines);
            ASSERT_TRUE(call);
            groups.insert(call->group);
        }
        EXPECT_EQ(groups, (QSet<int>{1, 2, 3})) << "cycle " << cycle;
    }
}

TEST(RollCallDraw, ThreeGroupsOfKNamesAreAllCalledOnceIn3kRollCalls)
{
    for (const int k : {1, 2, 5}) {
        RollCallDraw draw;
        const QStringList lines = classOf(k);
        const std::map<int, int> groupOf = expectedGroups(lines);
        for (int round = 0; round < 3; ++round) {
            QSet<int> called;
            for (int i = 0; i < 3 * k; ++i) {
                const auto call = draw.next(lines);
                ASSERT_TRUE(call);
                EXPECT_FALSE(called.contains(call->line)) << "k=" << k << " line " << call->line << " called twice";
                called.insert(call->line);
                EXPECT_EQ(groupOf.at(call->line), call->group);
            }
            EXPECT_EQ(called.size(), 3 * k);
            EXPECT_EQ(draw.usedNames().size(), 3 * k);
        }
        // The next roll call starts a new round with an emptied used-name set.
        ASSERT_TRUE(draw.next(lines));
        EXPECT_EQ(draw.usedNames().size(), 1);
    }
}

TEST(RollCallDraw, BlankLinesAreNamesAndHeadersMatchExactly)
{
    // The trailing space makes "第二组 " a name of group 1; a blank line is a
    // name too.
    const QStringList lines = {
        kOne,   QStringLiteral("张三"), QStringLiteral("第二组 "), kTwo, QString(), QStringLiteral("李四"),
        kThree, QStringLiteral("王五"), QStringLiteral(" 第三组")};
    const auto groups = RollCallDraw::groupLines(lines);
    EXPECT_EQ(groups[0], (QList<int>{1, 2}));
    EXPECT_EQ(groups[1], (QList<int>{4, 5}));
    EXPECT_EQ(groups[2], (QList<int>{7, 8}));

    RollCallDraw draw;
    QSet<int> called;
    for (int i = 0; i < 6; ++i)
        called.insert(draw.next(lines)->line);
    EXPECT_EQ(called, (QSet<int>{1, 2, 4, 5, 7, 8}));
}

// Lists that do not have the expected shape: each is still served, name by
// name, and never a header.
TEST(RollCallDraw, MalformedListsServeEveryNameOncePerRound)
{
    const QString a = QStringLiteral("甲"), b = QStringLiteral("乙"), c = QStringLiteral("丙"),
                  d = QStringLiteral("丁"), e = QStringLiteral("戊");
    struct Case {
        const char *what;
        QStringList lines;
        int groupCycle; // groups with names: a group cycle is this long while all have names left
    } cases[] = {
        {"empty first group", {kOne, kTwo, a, b, kThree, c, d}, 2},
        {"empty second group", {kOne, a, b, kTwo, kThree, c, d}, 2},
        {"empty last group", {kOne, a, b, kTwo, c, d, kThree}, 2},
        {"names before the first header", {a, b, kOne, c, kTwo, d, kThree, e}, 3},
        {"unequal groups", {kOne, a, kTwo, b, c, d, kThree, e}, 3},
        {"no headers", {a, b, c}, 1},
        {"only the third header", {kThree, a, b}, 1},
        {"headers out of order", {kThree, a, kOne, b, kTwo, c}, 3},
        {"a repeated header", {kOne, a, kTwo, b, kOne, c, kThree, d}, 3},
        {"one line", {a}, 1},
        {"blank names only", {kOne, QString(), kTwo, QString(), kThree, QString()}, 3},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        const std::map<int, int> groupOf = expectedGroups(test.lines);
        RollCallDraw draw;
        for (int round = 0; round < 4; ++round) {
            QSet<int> called;
            QList<int> groups;
            for (std::size_t i = 0; i < groupOf.size(); ++i) {
                const auto call = draw.next(test.lines);
                ASSERT_TRUE(call);
                ASSERT_TRUE(groupOf.count(call->line)) << "line " << call->line << " is a header";
                EXPECT_EQ(groupOf.at(call->line), call->group);
                EXPECT_FALSE(called.contains(call->line));
                called.insert(call->line);
                groups << call->group;
            }
            EXPECT_EQ(std::size_t(called.size()), groupOf.size());
            // The first roll calls of a round visit distinct groups.
            if (round == 0) {
                const QList<int> first = groups.mid(0, test.groupCycle);
                EXPECT_EQ(QSet<int>(first.begin(), first.end()).size(), test.groupCycle);
            }
        }
    }
}

TEST(RollCallDraw, ListsWithoutNamesCallNobody)
{
    for (const QStringList &lines : {QStringList(), QStringList{kOne, kTwo, kThree}, QStringList{kTwo}}) {
        RollCallDraw draw;
        EXPECT_FALSE(draw.next(lines));
        EXPECT_FALSE(draw.next(lines));
    }
}

TEST(RollCallDraw, AListEditedMidRoundIsStillServed)
{
    RollCallDraw draw;
    for (int i = 0; i < 7; ++i)
        draw.next(classOf(4));
    // The list shrinks under the used-name set: the round goes on with what is left.
    const QStringList shorter = classOf(1);
    QSet<int> seen;
    for (int i = 0; i < 6; ++i) {
        const auto call = draw.next(shorter);
        ASSERT_TRUE(call);
        ASSERT_LT(call->line, shorter.size());
        EXPECT_EQ(RollCallDraw::headerGroup(shorter[call->line]), 0);
        seen.insert(call->line);
    }
    EXPECT_EQ(seen, (QSet<int>{1, 3, 5}));
}

TEST(RollCallDraw, DrawsAreUniform)
{
    // The first name of each round, over many rounds: every one of the 12
    // names comes up about equally often (expected 250 each).
    const QStringList lines = classOf(4);
    RollCallDraw draw;
    std::map<int, int> firsts;
    for (int round = 0; round < 3000; ++round) {
        firsts[draw.next(lines)->line]++;
        for (int i = 1; i < 12; ++i)
            draw.next(lines);
    }
    ASSERT_EQ(firsts.size(), std::size_t(12));
    for (const auto &[line, count] : firsts)
        EXPECT_NEAR(count, 250, 80) << "line " << line;
}

TEST(RollCallPicture, TheNameStandsInBoldNavyLettersAtItsPlace)
{
    const QSize screen(1920, 1080);
    const QPoint at = rollCallNamePosition(screen);
    EXPECT_EQ(at, QPoint(610, 440));
    EXPECT_EQ(rollCallNamePosition(QSize(1366, 767)), QPoint(333, 283));

    const QImage picture = renderRollCallName(QStringLiteral("王小明"), screen, at);
    ASSERT_EQ(picture.size(), screen);
    QRect opaque;
    int solid = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            opaque |= QRect(x, y, 1, 1);
            if (qAlpha(p) == 255) {
                ++solid;
                EXPECT_EQ(p, qRgb(0, 0, 128));
            }
        }
    // Three Chinese characters of a 267-pixel bold face, to the right of and
    // below the name's corner, within one line height.
    EXPECT_GT(solid, 30000);
    EXPECT_GE(opaque.left(), at.x());
    EXPECT_GE(opaque.top(), at.y());
    EXPECT_LT(opaque.bottom(), at.y() + 267);
    EXPECT_GT(opaque.height(), 200);
    EXPECT_GT(opaque.width(), 3 * 200);

    // A blank name leaves the window with nothing to show.
    const QImage blank = renderRollCallName(QString(), screen, at);
    EXPECT_EQ(blank.pixel(at + QPoint(100, 100)), qRgba(0, 0, 0, 0));
}

TEST(RollCallDraw, EnglishHeadersMakeTheSameGroupsOnlyForAnEnglishPodium)
{
    const QStringList chinese = classOf(3);
    QStringList english = chinese;
    english.replaceInStrings(kOne, QStringLiteral("Group 1"));
    english.replaceInStrings(kTwo, QStringLiteral("Group 2"));
    english.replaceInStrings(kThree, QStringLiteral("Group 3"));
    // An English Podium reads both spellings as the same three groups.
    EXPECT_EQ(RollCallDraw::groupLines(english, true), RollCallDraw::groupLines(chinese, false));
    EXPECT_EQ(RollCallDraw::groupLines(chinese, true), RollCallDraw::groupLines(chinese, false));

    // Matched as written; a Chinese Podium calls the English lines names.
    const struct {
        const char *line;
        int chinese;
        int english;
    } cases[] = {
        {"Group 1", 0, 1},  {"Group 3", 0, 3}, {"第二组", 2, 2}, {"group 1", 0, 0},
        {"Group 1 ", 0, 0}, {"Group 4", 0, 0}, {"Group1", 0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RollCallDraw::headerGroup(QString::fromUtf8(c.line), false), c.chinese) << c.line;
        EXPECT_EQ(RollCallDraw::headerGroup(QString::fromUtf8(c.line), true), c.english) << c.line;
    }

    // The draw itself: every name of the English list once per round, each
    // in its own group, and never a header.
    RollCallDraw draw(true);
    QSet<int> called;
    for (int i = 0; i < 9; ++i) {
        const auto call = draw.next(english);
        ASSERT_TRUE(call);
        EXPECT_EQ(RollCallDraw::headerGroup(english.at(call->line), true), 0);
        EXPECT_TRUE(RollCallDraw::groupLines(english, true)[std::size_t(call->group - 1)].contains(call->line));
        called.insert(call->line);
    }
    EXPECT_EQ(called.size(), 9);
}

// The drawing palette's rules without its window: the width box's keys, the
// drag with its edge snap, the up-down arrows and the tools' cursors.
#include "annotation/palette_rules.h"
#include "annotation/palette_tool.h"
#include "controls/up_down_step.h"

#include <gtest/gtest.h>

#include <string_view>

TEST(PaletteRules, WidthBoxTakesDigitsBackspaceAndEnterOnly)
{
    // Backspace and Enter arrive as the key texts \b and \r, so the filter has to let these two
    // control characters through or the box could not be corrected or confirmed.
    for (char16_t c : std::u16string_view(u"0123456789\b\r")) {
        EXPECT_TRUE(widthKeyAccepted(QChar(c))) << int(c);
    }
    // The last character is a full-width 8, which QChar::isDigit would accept, so the rule must
    // compare with 0-9 itself. Tab, Escape and other control characters are refused as well.
    for (char16_t c : std::u16string_view(u"aZ -+.,\t\x1b\x16\x7f８")) {
        EXPECT_FALSE(widthKeyAccepted(QChar(c))) << int(c);
    }
}

TEST(PaletteRules, DragSnapsToTheLeftAndTopEdgesOnly)
{
    struct Case {
        QPoint palette, mouse, origin, expected;
    };
    // The target is palette + mouse - origin on each axis, and a left or top below 20 becomes 0.
    // In the third row 30 + 29 - 40 = 19 snaps to 0, while the row before it gives 20 and stays.
    const Case cases[] = {
        {{300, 300}, {50, 60}, {40, 40}, {310, 320}},       // follows the mouse
        {{30, 300}, {30, 60}, {40, 60}, {20, 300}},         // left 20 stays
        {{30, 300}, {29, 60}, {40, 60}, {0, 300}},          // left 19 snaps
        {{10, 300}, {0, 60}, {40, 60}, {0, 300}},           // never past the edge
        {{300, 25}, {40, 55}, {40, 60}, {300, 20}},         // top 20 stays
        {{300, 25}, {40, 54}, {40, 60}, {300, 0}},          // top 19 snaps
        {{1800, 1000}, {140, 200}, {10, 10}, {1930, 1190}}, // no limit right or bottom
    };
    for (const Case &c : cases)
        EXPECT_EQ(paletteDragTarget(c.palette, c.mouse, c.origin), c.expected)
            << c.palette.x() << "," << c.palette.y() << " mouse " << c.mouse.x() << "," << c.mouse.y();
}

TEST(PaletteRules, UpDownStepsWithinTheRangeFromWhatTheBoxShows)
{
    // The arguments are the box's text, the last position, the direction, and the lowest and
    // highest width. The result is clamped to that range, so 40 + 1 stays 40.
    EXPECT_EQ(upDownStep(QStringLiteral("8"), 8, 1, 1, 40), 9);
    EXPECT_EQ(upDownStep(QStringLiteral("40"), 40, 1, 1, 40), 40);
    EXPECT_EQ(upDownStep(QStringLiteral("1"), 1, -1, 1, 40), 1);
    EXPECT_EQ(upDownStep(QStringLiteral("0"), 8, 1, 1, 40), 1) << "a typed 0 steps up into the range";
    EXPECT_EQ(upDownStep(QStringLiteral("25"), 8, -1, 1, 40), 24) << "the typed number, not the last position";
    // The step comes first and the clamp second: 99 - 1 = 98, which is cut to 40.
    EXPECT_EQ(upDownStep(QStringLiteral("99"), 8, -1, 1, 40), 40);
    EXPECT_EQ(upDownStep(QString(), 12, 1, 1, 40), 13) << "an empty box steps from the last position";
    // This number does not fit a 32-bit int, so it counts as unreadable, like the empty box: the
    // step starts from 12 and gives 13, not the upper limit 40.
    EXPECT_EQ(upDownStep(QStringLiteral("99999999999"), 12, 1, 1, 40), 13);
}

TEST(PaletteRules, EachToolGivesTheOverlayItsCursor)
{
    EXPECT_EQ(overlayCursor(paletteToolFromButton(QStringLiteral("pen_pbtn"))), ToolCursor::Pen);
    for (const char *cross : {"line_pbtn", "yuan_pbtn", "fang_pbtn", "duo_pbtn"})
        EXPECT_EQ(overlayCursor(paletteToolFromButton(QLatin1String(cross))), ToolCursor::Cross) << cross;
    EXPECT_EQ(overlayCursor(paletteToolFromButton(QStringLiteral("xp_pbtn"))), ToolCursor::Eraser);
    EXPECT_EQ(overlayCursor(paletteToolFromButton(QStringLiteral("a_pbtn"))), ToolCursor::IBeam);
    // An unknown name and the magnifier's button both end at the default cursor.
    EXPECT_EQ(overlayCursor(paletteToolFromButton(QStringLiteral("no"))), ToolCursor::Default);
    EXPECT_EQ(overlayCursor(paletteToolFromButton(QStringLiteral("fd_pbtn"))), ToolCursor::Default);
}

TEST(PaletteRules, TextArrivingWithoutKeysKeepsOnlyItsDigits)
{
    const WidthTextValidator validator;
    struct Case {
        QString before;
        int pos;
        QString after;
        int afterPos;
    } cases[] = {
        {QStringLiteral("12ab"), 4, QStringLiteral("12"), 2},
        {QStringLiteral("8"), 1, QStringLiteral("8"), 1},
        {QStringLiteral("a1b2c"), 3, QStringLiteral("12"), 1},
        {QStringLiteral("１２"), 2, QString(), 0}, // full-width digits from an input method are not 0-9
        {QString(), 0, QString(), 0},
    };
    for (Case c : cases) {
        // validate edits its text and cursor in place, so it gets copies and c.before stays intact
        // for the messages. The cursor lands after the digits that stood before it: in "a1b2c" at
        // 3 that is just the 1, so 1.
        QString text = c.before;
        int pos = c.pos;
        EXPECT_EQ(validator.validate(text, pos), QValidator::Acceptable);
        EXPECT_EQ(text, c.after) << qPrintable(c.before);
        EXPECT_EQ(pos, c.afterPos) << qPrintable(c.before);
    }
}

// Colour texts of the settings file, both ways.
#include "shell/color_notation.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

// Checks the conversions between settings texts and colour values, then between those values and
// QColor. Reading has two entries that must agree: parseColorText answers with a bool and fills
// its output, colorFromText returns the value or throws. Writing prefers an identifier and falls
// back to hex digits. The last test also depends on the application's palette, which supplies the
// desktop colours.
TEST(ColorNotation, ReadsIdentifiersAndNumbers)
{
    struct Case {
        const char *text;
        ColorValue expected;
    };
    // Case and surrounding blanks do not matter. A negative number is the signed form of the same
    // 32 bits: 4294967296 - 16777201 = 4278190095, which is 0xFF00000F, the value of clBtnFace.
    const Case cases[] = {
        {"clRed", 0x0000FF},      {"clred", 0x0000FF},       {"CLRED", 0x0000FF},          {"$000000FF", 0x0000FF},
        {"0x000000FF", 0x0000FF}, {"255", 0x0000FF},         {"$0080FF00", 0x0080FF00},    {"clSkyBlue", 0xF0CAA6},
        {"clMedGray", 0xA4A0A0},  {"clbtnface", 0xFF00000F}, {"cl3DDkShadow", 0xFF000015}, {"clMenuBar", 0xFF00001E},
        {"clNone", 0x1FFFFFFF},   {"CLDEFAULT", 0x20000000}, {"-16777201", 0xFF00000F},    {" clWhite ", 0xFFFFFF},
    };
    for (const Case &c : cases) {
        // No row expects 0, so a parse that returns true without filling the output still fails
        // the comparison.
        ColorValue value = 0;
        EXPECT_TRUE(parseColorText(QString::fromLatin1(c.text), &value)) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
        EXPECT_EQ(colorFromText(QString::fromLatin1(c.text)), c.expected) << c.text;
    }
}

TEST(ColorNotation, AnythingElseIsAConversionError)
{
    // A known name at the start is not enough ("clReddish"), nor is a number prefix without digits
    // ("$", "0x").
    for (const char *text : {"", "red", "clReddish", "#FF0000", "$", "$GG0000", "rgb(255,0,0)", "0x", "12.5"}) {
        ColorValue value = 0;
        EXPECT_FALSE(parseColorText(QString::fromLatin1(text), &value)) << text;
        try {
            colorFromText(QString::fromLatin1(text));
            ADD_FAILURE() << text << " was accepted";
        } catch (const ColorConversionError &error) {
            EXPECT_EQ(error.text(), QString::fromLatin1(text));
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromLatin1(text)));
        }
    }
}

TEST(ColorNotation, WritesTheIdentifierWhenThereIsOne)
{
    struct Case {
        ColorValue value;
        const char *expected;
    };
    const Case cases[] = {
        {0x0000FF, "clRed"},
        {0x000000, "clBlack"},
        {0xFFFFFF, "clWhite"},
        {0xC0C0C0, "clSilver"},
        {0xF0FBFF, "clCream"},
        {0xFF00000F, "clBtnFace"},
        {0xFF000018, "clInfoBk"},
        {0x1FFFFFFF, "clNone"},
        {0x20000000, "clDefault"},
        {0x0080FF00, "$0080FF00"},
        {0x00ABCDEF, "$00ABCDEF"},
        // Desktop colour 25 has no name.
        {0xFF000019, "$FF000019"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(colorToText(c.value), QString::fromLatin1(c.expected)) << std::hex << c.value;
}

TEST(ColorNotation, ConvertsToAndFromScreenColors)
{
    // Red is in the low byte.
    EXPECT_EQ(colorFromQColor(QColor(255, 0, 0)), kColorRed);
    EXPECT_EQ(colorToText(colorFromQColor(QColor(255, 0, 0))), u"clRed");
    EXPECT_EQ(colorToText(colorFromQColor(QColor(0, 255, 128))), u"$0080FF00");
    EXPECT_EQ(colorToQColor(0x0080FF00), QColor(0, 255, 128));
    // 12, 34 and 56 are 0x0C, 0x22 and 0x38, stored from the low byte up. The alpha of 100 is
    // dropped.
    EXPECT_EQ(colorFromQColor(QColor(12, 34, 56, 100)), 0x0038220Cu);
    // The desktop's own colours follow the palette.
    EXPECT_EQ(colorToQColor(0xFF00000F), QGuiApplication::palette().color(QPalette::Button));
    EXPECT_EQ(colorToQColor(0xFF000005), QGuiApplication::palette().color(QPalette::Base));
    EXPECT_EQ(colorToQColor(kColorNone).alpha(), 0);
}

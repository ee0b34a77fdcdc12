// Colour texts of the settings file, both ways.
#include "shell/colour_notation.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

// Runs tables of texts and values through the colour conversions in both directions. A text is
// read once by parseColourText, which signals failure with false, and once by colourFromText,
// which signals it with an exception carrying the rejected text. Values are written back as
// identifiers where one exists, otherwise as hex. QColor conversions come last, including values
// that are looked up in the palette.
TEST(ColourNotation, ReadsIdentifiersAndNumbers)
{
    struct Case {
        const char *text;
        ColourValue expected;
    };
    const Case cases[] = {
        {"clRed", 0x0000FF},      {"clred", 0x0000FF},       {"CLRED", 0x0000FF},          {"$000000FF", 0x0000FF},
        {"0x000000FF", 0x0000FF}, {"255", 0x0000FF},         {"$0080FF00", 0x0080FF00},    {"clSkyBlue", 0xF0CAA6},
        {"clMedGray", 0xA4A0A0},  {"clbtnface", 0xFF00000F}, {"cl3DDkShadow", 0xFF000015}, {"clMenuBar", 0xFF00001E},
        {"clNone", 0x1FFFFFFF},   {"CLDEFAULT", 0x20000000}, {"-16777201", 0xFF00000F},    {" clWhite ", 0xFFFFFF},
    };
    for (const Case &c : cases) {
        // Starts at 0, which no row expects, so an output left unfilled shows up as a mismatch.
        ColourValue value = 0;
        EXPECT_TRUE(parseColourText(QString::fromLatin1(c.text), &value)) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
        EXPECT_EQ(colourFromText(QString::fromLatin1(c.text)), c.expected) << c.text;
    }
}

TEST(ColourNotation, AnythingElseIsAConversionError)
{
    for (const char *text : {"", "red", "clReddish", "#FF0000", "$", "$GG0000", "rgb(255,0,0)", "0x", "12.5"}) {
        ColourValue value = 0;
        EXPECT_FALSE(parseColourText(QString::fromLatin1(text), &value)) << text;
        try {
            colourFromText(QString::fromLatin1(text));
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // texts are still tried.
            ADD_FAILURE() << text << " was accepted";
        } catch (const ColourConversionError &error) {
            EXPECT_EQ(error.text(), QString::fromLatin1(text));
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromLatin1(text)));
        }
    }
}

TEST(ColourNotation, WritesTheIdentifierWhenThereIsOne)
{
    struct Case {
        ColourValue value;
        const char *expected;
    };
    // Unnamed values become "$" and eight upper-case hex digits with leading zeros kept:
    // 0x00ABCDEF gives "$00ABCDEF", a form the reader accepts too.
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
        EXPECT_EQ(colourToText(c.value), QString::fromLatin1(c.expected)) << std::hex << c.value;
}

TEST(ColourNotation, ConvertsToAndFromScreenColours)
{
    // Red is in the low byte.
    EXPECT_EQ(colourFromQColor(QColor(255, 0, 0)), kColourRed);
    EXPECT_EQ(colourToText(colourFromQColor(QColor(255, 0, 0))), u"clRed");
    // Red 0, green 255 and blue 128 pack to 0x0080FF00, which has no identifier, so the hex form
    // is written.
    EXPECT_EQ(colourToText(colourFromQColor(QColor(0, 255, 128))), u"$0080FF00");
    EXPECT_EQ(colourToQColor(0x0080FF00), QColor(0, 255, 128));
    EXPECT_EQ(colourFromQColor(QColor(12, 34, 56, 100)), 0x0038220Cu);
    // The desktop's own colours follow the palette.
    EXPECT_EQ(colourToQColor(0xFF00000F), QGuiApplication::palette().color(QPalette::Button));
    // The low byte picks the palette role: 0x05 is Base here, 0x0F is Button above.
    EXPECT_EQ(colourToQColor(0xFF000005), QGuiApplication::palette().color(QPalette::Base));
    EXPECT_EQ(colourToQColor(kColourNone).alpha(), 0);
}

/*
 * Converts a colour between its settings text, its 32-bit ColourValue and the QColor shown on the
 * screen. One table of identifiers serves both directions: parseColourText searches it by name
 * before trying a number, and colourToText searches it by value before falling back to hexadecimal
 * digits. On the way to the screen, desktop numbers are resolved by desktopColour against the
 * application palette, so the same value may look different from one desktop to another. The
 * functions share no changing state and can be called in any order.
 */
#include "shell/colour_notation.h"

#include "shell/settings_file.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

struct NamedColour {
    // Compared and returned as QLatin1String, so a name has to stay within Latin-1.
    const char *name;
    ColourValue value;
};

// Every identifier the notation knows. Writing picks the first one whose
// value matches, so each value has exactly one name here.
constexpr NamedColour kNamedColours[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clScrollBar", kSystemColourBase + 0},
    {"clBackground", kSystemColourBase + 1},
    {"clActiveCaption", kSystemColourBase + 2},
    {"clInactiveCaption", kSystemColourBase + 3},
    {"clMenu", kSystemColourBase + 4},
    {"clWindow", kSystemColourBase + 5},
    {"clWindowFrame", kSystemColourBase + 6},
    {"clMenuText", kSystemColourBase + 7},
    {"clWindowText", kSystemColourBase + 8},
    {"clCaptionText", kSystemColourBase + 9},
    {"clActiveBorder", kSystemColourBase + 10},
    {"clInactiveBorder", kSystemColourBase + 11},
    {"clAppWorkSpace", kSystemColourBase + 12},
    {"clHighlight", kSystemColourBase + 13},
    {"clHighlightText", kSystemColourBase + 14},
    {"clBtnFace", kSystemColourBase + 15},
    {"clBtnShadow", kSystemColourBase + 16},
    {"clGrayText", kSystemColourBase + 17},
    {"clBtnText", kSystemColourBase + 18},
    {"clInactiveCaptionText", kSystemColourBase + 19},
    {"clBtnHighlight", kSystemColourBase + 20},
    {"cl3DDkShadow", kSystemColourBase + 21},
    {"cl3DLight", kSystemColourBase + 22},
    {"clInfoText", kSystemColourBase + 23},
    {"clInfoBk", kSystemColourBase + 24},
    {"clHotLight", kSystemColourBase + 26},
    {"clGradientActiveCaption", kSystemColourBase + 27},
    {"clGradientInactiveCaption", kSystemColourBase + 28},
    {"clMenuHighlight", kSystemColourBase + 29},
    {"clMenuBar", kSystemColourBase + 30},
    {"clNone", kColourNone},
    {"clDefault", kColourDefault},
};

// The palette role that plays the part of each desktop colour number.
QColor desktopColour(quint32 index)
{
    // The palette belongs to the application and is read per call; a QColor handed out earlier
    // does not follow a later palette change.
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 0:  // scroll bar
    case 10: // active border
    case 11: // inactive border
    case 15: // button face
        return palette.color(QPalette::Button);
    case 5: // window background
        return palette.color(QPalette::Base);
    case 6:  // window frame
    case 21: // 3-D dark shadow
        return palette.color(QPalette::Shadow);
    case 7:  // menu text
    case 19: // inactive caption text
        return palette.color(QPalette::WindowText);
    case 8: // window text
        return palette.color(QPalette::Text);
    case 2:  // active caption
    case 13: // highlight
    case 29: // menu highlight
        return palette.color(QPalette::Highlight);
    case 27: // gradient of the active caption
        // The one entry that is computed rather than taken as it is: the highlight with its
        // brightness raised by half.
        return palette.color(QPalette::Highlight).lighter(150);
    case 9:  // caption text
    case 14: // highlighted text
        return palette.color(QPalette::HighlightedText);
    case 3:  // inactive caption
    case 12: // application work space
        return palette.color(QPalette::Mid);
    case 16: // button shadow
        return palette.color(QPalette::Dark);
    case 17: // grey text
        // The disabled look is asked for by its group, as the Text role alone would give the
        // ordinary text colour of case 8.
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return palette.color(QPalette::ButtonText);
    case 20: // button highlight
        return palette.color(QPalette::Light);
    case 22: // 3-D light
    case 28: // gradient of the inactive caption
        return palette.color(QPalette::Midlight);
    case 23: // tooltip text
        return palette.color(QPalette::ToolTipText);
    case 24: // tooltip background
        return palette.color(QPalette::ToolTipBase);
    case 26: // hot-tracked item
        return palette.color(QPalette::Link);
    default: // desktop, menu, menu bar and numbers without a name
        return palette.color(QPalette::Window);
    }
}

} // namespace

// The message, kept as UTF-8 for what(), quotes the text just as it was passed in; text_ keeps the
// same text for callers that word their own message.
ColourConversionError::ColourConversionError(const QString &text)
    : std::runtime_error(QStringLiteral("\"%1\" 不是有效的颜色值").arg(text).toStdString()), text_(text)
{
}

// Writes *value only when it returns true, so a caller may put a fallback there first. The text is
// trimmed before both the name and the number are tried.
bool parseColourText(const QString &text, ColourValue *value)
{
    const QString name = text.trimmed();
    for (const NamedColour &colour : kNamedColours) {
        if (name.compare(QLatin1String(colour.name), Qt::CaseInsensitive) == 0) {
            *value = colour.value;
            return true;
        }
    }
    // parseInteger fills a signed int, while desktop values have the top bit set. The cast keeps
    // the bits, so -16777211 turns into 0xFF000005, the value of clWindow.
    int number = 0;
    if (!ini_text::parseInteger(name, &number))
        return false;
    *value = static_cast<ColourValue>(number);
    return true;
}

// The throwing form of parseColourText; the error carries the untrimmed text.
ColourValue colourFromText(const QString &text)
{
    ColourValue value = 0;
    if (!parseColourText(text, &value))
        throw ColourConversionError(text);
    return value;
}

QString colourToText(ColourValue value)
{
    for (const NamedColour &colour : kNamedColours) {
        if (colour.value == value)
            return QLatin1String(colour.name);
    }
    // Eight digits with leading zeros, made upper-case at the end: 0xABCDEF, which has no name, is
    // written "$00ABCDEF".
    return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

QColor colourToQColor(ColourValue value)
{
    // Both special values have to be tested ahead of the byte split below, which looks only at the
    // low 24 bits and would turn kColourNone into opaque white.
    if (value == kColourNone)
        return QColor(Qt::transparent);
    if (value == kColourDefault)
        return QColor(Qt::black);
    // A top byte of 0xFF marks a desktop colour, and the mask leaves its number: 0xFF000018 gives
    // 24, the tooltip background.
    if ((value & 0xFF000000u) == kSystemColourBase)
        return desktopColour(value & 0x00FFFFFFu);
    // The bytes run blue, green, red from high to low, so 0x00F0CAA6 (clSkyBlue) is red 166, green
    // 202, blue 240.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

ColourValue colourFromQColor(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    // The reverse of the split in colourToQColor: red 166, green 202, blue 240 give 0x00F0CAA6
    // again. The top byte is left at zero, so a transparent or desktop colour comes back as an
    // ordinary one.
    return ColourValue(rgb.red()) | ColourValue(rgb.green()) << 8 | ColourValue(rgb.blue()) << 16;
}

/*
 * Translates colours between three forms: the text in the settings file, the 32-bit ColorValue and
 * the QColor that is painted. Reading goes from colorFromText through parseColorText, which tries
 * the identifier table and then a number; writing searches the same table by value. colorToQColor
 * settles the two special values first, then hands desktop numbers to desktopColor, and takes what
 * is left as plain colour bytes. Nothing is kept between calls: the table is constant and the
 * palette is fetched each time.
 */
#include "shell/color_notation.h"

#include "shell/settings_file.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>

namespace {

struct NamedColor {
    // Latin-1 text, as both lookups wrap it in QLatin1String.
    const char *name;
    ColorValue value;
};

// Every identifier the notation knows. Writing picks the first one whose
// value matches, so each value has exactly one name here.
constexpr NamedColor kNamedColors[] = {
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
    {"clScrollBar", kSystemColorBase + 0},
    {"clBackground", kSystemColorBase + 1},
    {"clActiveCaption", kSystemColorBase + 2},
    {"clInactiveCaption", kSystemColorBase + 3},
    {"clMenu", kSystemColorBase + 4},
    {"clWindow", kSystemColorBase + 5},
    {"clWindowFrame", kSystemColorBase + 6},
    {"clMenuText", kSystemColorBase + 7},
    {"clWindowText", kSystemColorBase + 8},
    {"clCaptionText", kSystemColorBase + 9},
    {"clActiveBorder", kSystemColorBase + 10},
    {"clInactiveBorder", kSystemColorBase + 11},
    {"clAppWorkSpace", kSystemColorBase + 12},
    {"clHighlight", kSystemColorBase + 13},
    {"clHighlightText", kSystemColorBase + 14},
    {"clBtnFace", kSystemColorBase + 15},
    {"clBtnShadow", kSystemColorBase + 16},
    {"clGrayText", kSystemColorBase + 17},
    {"clBtnText", kSystemColorBase + 18},
    {"clInactiveCaptionText", kSystemColorBase + 19},
    {"clBtnHighlight", kSystemColorBase + 20},
    {"cl3DDkShadow", kSystemColorBase + 21},
    {"cl3DLight", kSystemColorBase + 22},
    {"clInfoText", kSystemColorBase + 23},
    {"clInfoBk", kSystemColorBase + 24},
    {"clHotLight", kSystemColorBase + 26},
    {"clGradientActiveCaption", kSystemColorBase + 27},
    {"clGradientInactiveCaption", kSystemColorBase + 28},
    {"clMenuHighlight", kSystemColorBase + 29},
    {"clMenuBar", kSystemColorBase + 30},
    {"clNone", kColorNone},
    {"clDefault", kColorDefault},
};

// The palette role that plays the part of each desktop colour number.
QColor desktopColor(quint32 index)
{
    // Fetched anew on each call, so a changed application palette shows at the next conversion.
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
        // lighter(150) raises the brightness by half, which sets the gradient's colour apart from
        // the plain highlight of case 2.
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
        // Grey text needs the Disabled group named; the calls with a role alone use the palette's
        // current group.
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

// The message is translated when the error is made, and the text is put in afterwards, so a
// translation has to keep "%1". text_ holds the text as the caller gave it, untrimmed.
ColorConversionError::ColorConversionError(const QString &text)
    : std::runtime_error(
          QCoreApplication::translate("ColorNotation", "\"%1\" 不是有效的颜色值").arg(text).toStdString()),
      text_(text)
{
}

// On failure *value is left as it was. Names are tried before numbers, and spaces around the text
// do not count.
bool parseColorText(const QString &text, ColorValue *value)
{
    const QString name = text.trimmed();
    for (const NamedColor &color : kNamedColors) {
        if (name.compare(QLatin1String(color.name), Qt::CaseInsensitive) == 0) {
            *value = color.value;
            return true;
        }
    }
    // The number is read as a signed int and its bits are then taken as unsigned, so a negative
    // one lands among the high values: -16777201 becomes 0xFF00000F, which is clBtnFace.
    int number = 0;
    if (!ini_text::parseInteger(name, &number))
        return false;
    *value = static_cast<ColorValue>(number);
    return true;
}

ColorValue colorFromText(const QString &text)
{
    ColorValue value = 0;
    if (!parseColorText(text, &value))
        throw ColorConversionError(text);
    return value;
}

QString colorToText(ColorValue value)
{
    for (const NamedColor &color : kNamedColors) {
        if (color.value == value)
            return QLatin1String(color.name);
    }
    // The digits are padded with zeros to eight and come out in lower case, hence toUpper():
    // 0x123ABC gives "$00123abc" and then "$00123ABC".
    return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

QColor colorToQColor(ColorValue value)
{
    // The special values must be caught before the bytes are split: the low three bytes of
    // kColorNone are all 0xFF and would paint white.
    if (value == kColorNone)
        return QColor(Qt::transparent);
    if (value == kColorDefault)
        return QColor(Qt::black);
    // The whole top byte must be 0xFF; the rest is the desktop number, so 0xFF00000F asks
    // desktopColor for 15, the button face.
    if ((value & 0xFF000000u) == kSystemColorBase)
        return desktopColor(value & 0x00FFFFFFu);
    // Red is the lowest byte: 0x00FF8040 gives red 64, green 128, blue 255. The top byte is
    // dropped here.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

ColorValue colorFromQColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    // The top byte stays zero, so the result can never be taken for a desktop colour or a special
    // value. A desktop colour that went through colorToQColor therefore comes back as a fixed
    // colour, not as its number.
    return ColorValue(rgb.red()) | ColorValue(rgb.green()) << 8 | ColorValue(rgb.blue()) << 16;
}

#pragma once

#include <QColor>
#include <QString>

#include <stdexcept>

// Colours as the settings file stores them: a 32-bit value 0x00BBGGRR (red
// in the low byte). Values 0xFF0000nn stand for the desktop's own colour
// number nn (window, button face, ...), and two values are special:
// "no colour" and "the default colour".
using ColorValue = quint32;

inline constexpr ColorValue kColorRed = 0x000000FF;
inline constexpr ColorValue kColorNone = 0x1FFFFFFF;
inline constexpr ColorValue kColorDefault = 0x20000000;
inline constexpr ColorValue kSystemColorBase = 0xFF000000;

// A colour text that is neither a colour identifier nor a number.
class ColorConversionError : public std::runtime_error {
public:
    explicit ColorConversionError(const QString &text);
    const QString &text() const { return text_; }

private:
    QString text_;
};

// Read form: an identifier ("clRed", "clBtnFace", "clNone", ... compared
// without regard to case), else a number in decimal or in hexadecimal after
// "$" or "0x". Throws ColorConversionError for anything else.
ColorValue colorFromText(const QString &text);
// The same without throwing: false for a text that is no colour.
bool parseColorText(const QString &text, ColorValue *value);

// Written form: the identifier when the value has one, else "$" and the
// value as eight upper-case hexadecimal digits ("$0080FF00").
QString colorToText(ColorValue value);

// What the value looks like on the screen. The desktop's own colours come
// from the application palette; "no colour" is transparent and "the default
// colour" is black.
QColor colorToQColor(ColorValue value);
// An ordinary colour as a value (alpha is ignored).
ColorValue colorFromQColor(const QColor &color);

// The colour notation of the settings file: any text either is a colour or
// is refused, a colour written out reads back as the same colour, and every
// 32-bit value has a written form.
#include "fuzz_check.h"

#include "shell/color_notation.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

bool isWrittenForm(const QString &text)
{
    if (text.startsWith(QLatin1String("cl")))
        return true;
    if (text.size() != 9 || !text.startsWith(u'$'))
        return false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

void checkWrittenForm(ColorValue value)
{
    const QString written = colorToText(value);
    fuzzCheck(isWrittenForm(written), "written form is an identifier or $ and eight upper-case digits");
    ColorValue back = 0;
    fuzzCheck(parseColorText(written, &back), "the written form reads");
    fuzzCheck(back == value, "the written form reads as the same colour");
    // The screen colour exists for every value, desktop colours included.
    const QColor shown = colorToQColor(value);
    fuzzCheck(shown.isValid(), "every value has a screen colour");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Desktop colours come from the application palette.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    ColorValue value = 0;
    const bool isColor = parseColorText(text, &value);
    try {
        const ColorValue thrown = colorFromText(text);
        fuzzCheck(isColor && thrown == value, "both read forms agree on a colour");
    } catch (const ColorConversionError &error) {
        fuzzCheck(!isColor, "both read forms agree on a refusal");
        fuzzCheck(error.text() == text, "the refusal names the text");
    }
    if (isColor)
        checkWrittenForm(value);

    // The first four bytes as a raw value: every one of them can be saved.
    if (size >= sizeof(ColorValue)) {
        ColorValue raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        checkWrittenForm(raw);
    }
    return 0;
}

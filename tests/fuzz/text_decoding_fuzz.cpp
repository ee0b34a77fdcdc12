// The class list's text decoding, on every path: the three byte-order marks,
// the system's own charset (several of them: the first byte of the input
// picks one), the GB18030 fallback and bytes valid in neither. Nothing may
// crash, line ends all become "\n", and a list that is written back the way
// it was read reads the same again, damaged characters included.
#include "fuzz_check.h"

#include "shell/name_list_file.h"
#include "shell/text_encoding.h"

#include <QStringDecoder>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// Charsets a classroom computer's system may use.
const std::array<const char *, 8> kSystemCharsets = {"UTF-8",     "GBK",    "GB18030",      "Big5",
                                                     "Shift_JIS", "EUC-KR", "windows-1252", "ISO-8859-1"};

bool validIn(const QByteArray &bytes, const char *charset)
{
    QStringDecoder decoder(charset, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    if (!decoder.isValid())
        return true;
    // decode() converts only when its result is taken.
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

TextEncoding markedEncoding(const QByteArray &bytes, bool *marked)
{
    *marked = true;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return TextEncoding::Utf8Bom;
    if (bytes.startsWith("\xFF\xFE"))
        return TextEncoding::Utf16LeBom;
    if (bytes.startsWith("\xFE\xFF"))
        return TextEncoding::Utf16BeBom;
    *marked = false;
    return TextEncoding::Legacy;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray system(kSystemCharsets[data[0] % kSystemCharsets.size()]);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    const DecodedText decoded = decodeText(bytes, system);
    bool marked = false;
    const TextEncoding mark = markedEncoding(bytes, &marked);
    if (marked) {
        fuzzCheck(decoded.encoding == mark, "a byte-order mark picks the encoding");
    } else {
        // (A damaged text that no charset writes back as shown is saved
        // as UTF-8 with a mark.)
        fuzzCheck(decoded.encoding == TextEncoding::Legacy || decoded.encoding == TextEncoding::Gb18030 ||
                      (!decoded.clean && decoded.encoding == TextEncoding::Utf8Bom),
                  "without a mark the text is in a charset of its own");
        if (decoded.encoding == TextEncoding::Gb18030)
            fuzzCheck(!validIn(bytes, system.constData()), "GB18030 only for text the system charset refuses");
    }

    // As the class list loads it.
    const QString list = NameListFile::normaliseLineEnds(decoded.text);
    fuzzCheck(!list.contains(u'\r'), "every line end is \\n");

    // Written back as the list saves it, and read again.
    QString crlf = list;
    crlf.replace(u'\n', QLatin1String("\r\n"));
    const QByteArray written = encodeText(crlf, decoded.encoding, system);
    const DecodedText reread = decodeText(written, system);
    // Whatever was shown, damaged or not, is what a save gives back.
    fuzzCheck(NameListFile::normaliseLineEnds(reread.text) == list, "a saved list reads back the same");
    fuzzCheck(reread.encoding == decoded.encoding, "a saved list keeps its encoding");
    fuzzCheck(reread.clean, "a saved list reads cleanly");
    return 0;
}

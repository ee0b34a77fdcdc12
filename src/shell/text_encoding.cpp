#include "shell/text_encoding.h"

#include "platform/file_replace.h"
#include "shell/file_errors.h"

#include "platform/system_charset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr QStringConverter::Flags kKeepMarks =
    QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

constexpr QStringConverter::Flags kEncodeFlags = QStringConverter::Flag::Stateless;

const char kGb18030[] = "GB18030";

bool isUtf8Name(const QByteArray &name)
{
    const QByteArray n = name.toLower().replace('-', "").replace('_', "");
    return n == "utf8";
}

QStringDecoder decoderFor(const QByteArray &charset)
{
    QStringDecoder decoder = charset.isEmpty() ? QStringDecoder(QStringConverter::System, kKeepMarks)
                                               : QStringDecoder(charset.constData(), kKeepMarks);
    if (!decoder.isValid()) {
        // A charset the converter does not know: read it as UTF-8 rather
        // than lose the text.
        decoder = QStringDecoder(QStringConverter::Utf8, kKeepMarks);
    }
    return decoder;
}

// Decodes bytes that carry no mark; a U+FEFF inside the text is kept as
// text so that the bytes come back unchanged.
QString decodeStrict(const QByteArray &bytes, const QByteArray &charset, bool *ok)
{
    QStringDecoder decoder = decoderFor(charset);
    QString text = decoder.decode(bytes);
    *ok = !decoder.hasError();
    if (*ok)
        return text;
    // Some charsets' decoders drop a character cut off at the very end
    // without a trace, and some mark a bad byte with U+001A instead of
    // U+FFFD. Every loss must show the same way, or a character would be
    // lost unseen and the reading that loses least misjudged. A line end
    // after the bytes makes the cut character a marked one; no charset a
    // list is kept in has a line end inside a character, so the last line
    // alone is read again.
    const qsizetype lastLine = bytes.lastIndexOf('\n') + 1;
    const QByteArrayView tail = QByteArrayView(bytes).sliced(lastLine);
    const QString tailAsRead = decoderFor(charset).decode(tail);
    const QString tailEnded = decoderFor(charset).decode(tail.toByteArray() + '\n');
    if (tailEnded.endsWith(u'\n') && tailEnded.chopped(1) != tailAsRead && text.endsWith(tailAsRead))
        text = text.chopped(tailAsRead.size()) + tailEnded.chopped(1);
    if (!bytes.contains('\x1A'))
        text.replace(QChar(0x1A), QChar::ReplacementCharacter);
    return text;
}

QByteArray encodeIn(const QString &text, const QByteArray &charset)
{
    QStringEncoder encoder = charset.isEmpty() ? QStringEncoder(QStringConverter::System, kEncodeFlags)
                                               : QStringEncoder(charset.constData(), kEncodeFlags);
    if (!encoder.isValid())
        encoder = QStringEncoder(QStringConverter::Utf8, kEncodeFlags);
    return encoder.encode(text);
}

DecodedText decodeMarked(QByteArrayView bytes, QStringConverter::Encoding encoding, TextEncoding kind)
{
    QStringDecoder decoder(encoding, kKeepMarks);
    DecodedText read{decoder.decode(bytes), kind};
    read.clean = !decoder.hasError();
    return read;
}

QByteArray encodeMarked(const QString &text, QStringConverter::Encoding encoding)
{
    return QStringEncoder(encoding, kEncodeFlags).encode(text);
}

struct Damage {
    int lost = 0; // replacement characters
    int kept = 0; // other characters beyond ASCII
};

Damage damageOf(const QString &text)
{
    Damage d;
    for (const QChar c : text) {
        if (c == QChar::ReplacementCharacter)
            ++d.lost;
        else if (c.unicode() > 0x7F)
            ++d.kept;
    }
    return d;
}

bool nobodyMayWrite(const QFileInfo &info)
{
    return !(info.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

} // namespace

QByteArray legacyCharset()
{
    return platform::systemCharset();
}

DecodedText decodeText(const QByteArray &bytes)
{
    return decodeText(bytes, legacyCharset());
}

namespace {

DecodedText readText(const QByteArray &bytes, const QByteArray &legacy)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeMarked(QByteArrayView(bytes).sliced(3), QStringConverter::Utf8, TextEncoding::Utf8Bom);
    if (bytes.startsWith("\xFF\xFE"))
        return decodeMarked(QByteArrayView(bytes).sliced(2), QStringConverter::Utf16LE, TextEncoding::Utf16LeBom);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeMarked(QByteArrayView(bytes).sliced(2), QStringConverter::Utf16BE, TextEncoding::Utf16BeBom);
    bool ok = false;
    const QString text = decodeStrict(bytes, legacy, &ok);
    if (ok)
        return {text, TextEncoding::Legacy};
    bool gbOk = false;
    const QString gb = decodeStrict(bytes, kGb18030, &gbOk);
    if (gbOk)
        return {gb, TextEncoding::Gb18030};
    // Valid in neither (a stray or cut byte): the reading that loses least,
    // so one bad byte costs one character, not every name.
    const Damage inLegacy = damageOf(text);
    const Damage inGb = damageOf(gb);
    // Multi-byte UTF-8 sequences hardly ever arise by chance in GBK text:
    // UTF-8 that yields more characters than it loses is UTF-8.
    if ((isUtf8Name(legacy) && inLegacy.kept > inLegacy.lost) || inLegacy.lost <= inGb.lost)
        return {text, TextEncoding::Legacy, false};
    return {gb, TextEncoding::Gb18030, false};
}

bool readsBackAsItself(const DecodedText &read, TextEncoding encoding, const QByteArray &legacy)
{
    const DecodedText again = readText(encodeText(read.text, encoding, legacy), legacy);
    return again.clean && again.encoding == encoding && again.text == read.text;
}

} // namespace

DecodedText decodeText(const QByteArray &bytes, const QByteArray &legacy)
{
    DecodedText read = readText(bytes, legacy);
    if (read.clean)
        return read;
    // A damaged text is shown with its lost characters marked, and saving
    // it must give back just what was shown. Written in the charset it was
    // read in, the marks may not be writable, or the bytes may now read
    // another way (valid in the system's charset after all). Then GB18030,
    // which writes every character and keeps GBK's bytes, or else UTF-8
    // with its mark, which always reads back as written.
    for (const TextEncoding encoding : {read.encoding, TextEncoding::Gb18030, TextEncoding::Utf8Bom}) {
        if (readsBackAsItself(read, encoding, legacy)) {
            read.encoding = encoding;
            break;
        }
    }
    return read;
}

QByteArray encodeText(const QString &text, TextEncoding encoding)
{
    return encodeText(text, encoding, legacyCharset());
}

QByteArray encodeText(const QString &text, TextEncoding encoding, const QByteArray &legacy)
{
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + encodeMarked(text, QStringConverter::Utf8);
    case TextEncoding::Utf16LeBom:
        return QByteArray("\xFF\xFE") + encodeMarked(text, QStringConverter::Utf16LE);
    case TextEncoding::Utf16BeBom:
        return QByteArray("\xFE\xFF") + encodeMarked(text, QStringConverter::Utf16BE);
    case TextEncoding::Gb18030:
        return encodeIn(text, kGb18030);
    case TextEncoding::Legacy:
        break;
    }
    return encodeIn(text, legacy);
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    // A file the teacher or an administrator made read-only stays as it is,
    // although the folder would let us replace it.
    const QFileInfo existing(path);
    if (existing.exists() && (!existing.isWritable() || nobodyMayWrite(existing)))
        throw FileWriteError(path, QCoreApplication::translate("TextEncoding", "文件是只读的"));
    const QFileInfo folder(existing.absolutePath());
    if (!folder.isDir())
        throw FileWriteError(path, QCoreApplication::translate("TextEncoding", "文件夹 \"%1\" 不存在")
                                       .arg(QDir::toNativeSeparators(folder.filePath())));
    if (nobodyMayWrite(folder))
        throw FileWriteError(path, QCoreApplication::translate("TextEncoding", "文件夹是只读的"));
    const QString problem = platform::replaceFileContent(path, bytes);
    if (!problem.isEmpty())
        throw FileWriteError(path, problem);
}

void keepDamagedOriginal(const QString &path, const QByteArray &bytes)
{
    writeFileAtomically(path + QStringLiteral(".bak"), bytes);
}

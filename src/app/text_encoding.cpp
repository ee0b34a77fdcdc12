#include "app/text_encoding.h"

#include "app/file_errors.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {
QString decodeStrict(const QByteArray &bytes, QStringDecoder &&decoder, bool *ok)
{
    QString text = decoder.decode(bytes);
    *ok = !decoder.hasError();
    return text;
}
} // namespace

DecodedText decodeText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {QString::fromUtf8(bytes.mid(3)), TextEncoding::Utf8Bom};
    if (bytes.startsWith("\xFF\xFE"))
        return {QStringDecoder(QStringConverter::Utf16LE).decode(bytes.mid(2)), TextEncoding::Utf16LeBom};
    if (bytes.startsWith("\xFE\xFF"))
        return {QStringDecoder(QStringConverter::Utf16BE).decode(bytes.mid(2)), TextEncoding::Utf16BeBom};
    bool ok = false;
    QString text = decodeStrict(bytes, QStringDecoder(QStringConverter::System, QStringDecoder::Flag::Stateless), &ok);
    if (ok)
        return {text, TextEncoding::Legacy};
    QStringDecoder gb("GB18030");
    if (gb.isValid())
        return {gb.decode(bytes), TextEncoding::Gb18030};
    return {text, TextEncoding::Legacy};
}

QByteArray encodeText(const QString &text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextEncoding::Utf16LeBom:
        return QByteArray("\xFF\xFE") + QByteArray(QStringEncoder(QStringConverter::Utf16LE).encode(text));
    case TextEncoding::Utf16BeBom:
        return QByteArray("\xFE\xFF") + QByteArray(QStringEncoder(QStringConverter::Utf16BE).encode(text));
    case TextEncoding::Gb18030: {
        QStringEncoder gb("GB18030");
        if (gb.isValid())
            return gb.encode(text);
        return text.toLocal8Bit();
    }
    case TextEncoding::Legacy:
        break;
    }
    return QStringEncoder(QStringConverter::System).encode(text);
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    // A file the teacher or an administrator made read-only stays as it is,
    // although the folder would let us replace it.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isWritable())
        throw FileWriteError(path, QStringLiteral("文件是只读的"));
    QSaveFile file(path);
    // QSaveFile falls back to writing in place where it cannot make a
    // temporary file (a folder without write access but a writable file);
    // that would risk the old content, so it is refused.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw FileWriteError(path, file.errorString());
    if (file.write(bytes) != bytes.size())
        throw FileWriteError(path, file.errorString());
    if (!file.commit())
        throw FileWriteError(path, file.errorString());
}

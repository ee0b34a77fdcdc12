#include "shell/name_list_file.h"

#include "shell/file_errors.h"

#include <QFile>

NameListFile::NameListFile(QString path) : path_(std::move(path)) {}

QString NameListFile::normaliseLineEnds(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            out += u'\n';
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString NameListFile::Load()
{
    // Until a load succeeds, a save writes the system's own charset.
    encoding_ = TextEncoding::Legacy;
    QFile file(path_);
    if (!file.exists())
        throw FileReadError(path_, QStringLiteral("文件不存在"));
    if (!file.open(QIODevice::ReadOnly))
        throw FileReadError(path_, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileReadError(path_, file.errorString());
    const DecodedText decoded = decodeText(bytes);
    encoding_ = decoded.encoding;
    return normaliseLineEnds(decoded.text);
}

void NameListFile::Save(const QString &text) const
{
    QString lines = normaliseLineEnds(text);
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray old = file.readAll();
        file.close();
        const DecodedText oldText = decodeText(old);
        // The same names are not written again: a file that did not read
        // cleanly would lose its unreadable bytes, and any file its time.
        if (normaliseLineEnds(oldText.text) == lines)
            return;
        if (!oldText.clean)
            keepDamagedOriginal(path_, old);
    }
    lines.replace(u'\n', QLatin1String("\r\n"));
    writeFileAtomically(path_, encodeText(lines, encoding_));
}

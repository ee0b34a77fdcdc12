#include "shell/name_list_file.h"

#include "shell/file_errors.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

NameListFile::NameListFile(QString path) : path_(std::move(path)) {}

QString NameListFile::normaliseLineEnds(const QString &text)
{
    QString out = text;
    normaliseLineEndsInPlace(out);
    return out;
}

void NameListFile::normaliseLineEndsInPlace(QString &text)
{
    if (!text.contains(u'\r'))
        return;
    QChar *chars = text.data();
    const qsizetype n = text.size();
    qsizetype out = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (chars[i] == u'\r') {
            chars[out++] = u'\n';
            if (i + 1 < n && chars[i + 1] == u'\n')
                ++i;
        } else {
            chars[out++] = chars[i];
        }
    }
    text.truncate(out);
}

NameListFile::Reading NameListFile::read(const QString &path)
{
    Reading reading;
    QFile file(path);
    if (!file.exists()) {
        reading.failure = QStringLiteral("文件不存在");
        return reading;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        reading.failure = file.errorString();
        return reading;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        reading.failure = file.errorString();
        return reading;
    }
    DecodedText decoded = decodeText(bytes);
    // A long list is held once: the bytes go before the text is worked on.
    bytes = QByteArray();
    normaliseLineEndsInPlace(decoded.text);
    reading.text = std::move(decoded.text);
    reading.encoding = decoded.encoding;
    reading.ok = true;
    return reading;
}

QString NameListFile::signature(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return QStringLiteral("%1 %2 %3")
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(info.isFile() ? 1 : 0);
}

void NameListFile::adopt(const Reading &reading)
{
    encoding_ = reading.ok ? reading.encoding : TextEncoding::Legacy;
}

QString NameListFile::Load()
{
    Reading reading = read(path_);
    adopt(reading);
    if (!reading.ok)
        throw FileReadError(path_, reading.failure);
    return std::move(reading.text);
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

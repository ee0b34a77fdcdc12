/*
 * Moves the class list between disk and memory as text whose only line end is "\n". Reading is
 * static and leaves objects alone; load() and adopt() then record the encoding that a later save()
 * writes in, so one of them has to come first if the file's own encoding is to be kept. save()
 * reads the file again and compares before it replaces anything.
 */
#include "shell/name_list_file.h"

#include "platform/private_files.h"
#include "shell/file_errors.h"

#include <QCoreApplication>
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

// Compacts within the one buffer: out never passes i, so no character is overwritten before it is
// read. "a\r\nb" puts "\n" at 1, skips index 2, puts "b" at 2 and is cut to 3 characters.
void NameListFile::normaliseLineEndsInPlace(QString &text)
{
    // Tested first because data() detaches a shared string, which would copy a long list that
    // needs no change.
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

QString boundedReadProblem(const platform::BoundedRead &reading, qint64 limit)
{
    switch (reading.status) {
    case platform::BoundedRead::Status::Read:
        return {};
    case platform::BoundedRead::Status::Missing:
        return QCoreApplication::translate("NameListFile", "文件不存在");
    case platform::BoundedRead::Status::NotAFile:
        return QCoreApplication::translate("NameListFile", "这不是普通文件");
    case platform::BoundedRead::Status::TooLarge:
        // Bytes to whole megabytes: 64 * 1024 * 1024 >> 20 gives 64.
        return QCoreApplication::translate("NameListFile", "文件太大（超过 %1 MB）").arg(limit >> 20);
    case platform::BoundedRead::Status::Failed:
        break;
    }
    return reading.reason;
}

NameListFile::Reading NameListFile::read(const QString &path, qint64 limit)
{
    Reading reading;
    platform::BoundedRead file = platform::readRegularFile(path, limit);
    if (file.status != platform::BoundedRead::Status::Read) {
        reading.failure = boundedReadProblem(file, limit);
        reading.tooLarge = file.status == platform::BoundedRead::Status::TooLarge;
        return reading;
    }
    QByteArray bytes = std::move(file.bytes);
    DecodedText decoded = decodeText(bytes);
    // A long list is held once: the bytes go before the text is worked on.
    bytes = QByteArray();
    normaliseLineEndsInPlace(decoded.text);
    reading.text = std::move(decoded.text);
    reading.encoding = decoded.encoding;
    reading.ok = true;
    return reading;
}

// Ends in 1 for a regular file, else 0, so an empty file still differs from a missing one.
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

QString NameListFile::load()
{
    Reading reading = read(path_);
    // Comes before the throw, so that a failed load also drops the encoding of an earlier one.
    adopt(reading);
    if (!reading.ok)
        throw FileReadError(path_, reading.failure);
    return std::move(reading.text);
}

void NameListFile::save(const QString &text) const
{
    QString lines = normaliseLineEnds(text);
    const platform::BoundedRead file = platform::readRegularFile(path_, kLargestList);
    // What could not be read could not be kept as a copy either.
    if (file.status == platform::BoundedRead::Status::NotAFile ||
        file.status == platform::BoundedRead::Status::TooLarge)
        throw FileWriteError(path_, boundedReadProblem(file, kLargestList));
    // A missing file has nothing to compare or keep and goes straight to the write.
    if (file.status == platform::BoundedRead::Status::Read) {
        const QByteArray &old = file.bytes;
        const DecodedText oldText = decodeText(old);
        // The same names are not written again: a file that did not read
        // cleanly would lose its unreadable bytes, and any file its time.
        if (normaliseLineEnds(oldText.text) == lines)
            return;
        if (!oldText.clean)
            keepDamagedOriginal(path_, old);
    }
    // Only "\n" is left by now, so no "\r" gets doubled. The comparison above needed that form
    // too.
    lines.replace(u'\n', QLatin1String("\r\n"));
    writeFileAtomically(path_, encodeText(lines, encoding_));
}

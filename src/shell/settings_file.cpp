#include "shell/settings_file.h"

#include "platform/private_files.h"
#include "shell/file_errors.h"
#include "shell/name_list_file.h"

#include <QFile>
#include <QStringList>
#include <limits>

namespace {

constexpr qsizetype kMaxReadLength = 2047;

// Lines of the text, keeping what ended each of them, so a write puts back
// exactly the line breaks the file had.
struct Line {
    QString content;
    QString ending;
};

QList<Line> splitLines(const QString &text)
{
    QList<Line> lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            qsizetype endLen = (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ? 2 : 1;
            lines.append({text.mid(start, i - start), text.mid(i, endLen)});
            i += endLen;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        lines.append({text.mid(start), QString()});
    return lines;
}

QString joinLines(const QList<Line> &lines)
{
    QString out;
    for (const Line &line : lines)
        out += line.content + line.ending;
    return out;
}

// "[name]" -> name (trimmed), for a section header line.
bool sectionName(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return false;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return false;
    *name = t.mid(1, close - 1).trimmed();
    return true;
}

// "key=value" -> key, value (both trimmed); comment lines are no keys.
bool keyValue(const QString &line, QString *key, QString *value)
{
    // A comment is never a key, even when it holds an equals sign.
    const QString t = line.trimmed();
    if (t.startsWith(u';') || t.startsWith(u'#'))
        return false;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed();
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return !key->isEmpty();
}

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (base == 16 && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (base == 16 && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A value written in double quotes is read without them, as the classic
// functions do.
QString unquote(const QString &value)
{
    if (value.size() >= 2 &&
        ((value.startsWith(u'"') && value.endsWith(u'"')) || (value.startsWith(u'\'') && value.endsWith(u'\''))))
        return value.mid(1, value.size() - 2);
    return value;
}

// A settings file holds a few dozen short keys, a few kilobytes at most;
// a file of megabytes is not one Podium wrote, and reading it for every key
// would stall each window that opens.
constexpr qint64 kLargestSettingsFile = 4LL * 1024 * 1024;

} // namespace

namespace ini_text {

bool find(const QString &text, const QString &section, const QString &key, QString *value)
{
    bool inSection = false;
    for (const Line &line : splitLines(text)) {
        QString name;
        if (sectionName(line.content, &name)) {
            inSection = sameName(name, section);
            continue;
        }
        if (!inSection)
            continue;
        QString k, v;
        if (keyValue(line.content, &k, &v) && sameName(k, key)) {
            *value = unquote(v);
            return true;
        }
    }
    return false;
}

QString withValue(const QString &text, const QString &section, const QString &key, const QString &value)
{
    QList<Line> lines = splitLines(text);
    // The file's own line break, for the lines we add.
    QString lineBreak = QStringLiteral("\r\n");
    for (const Line &line : lines) {
        if (!line.ending.isEmpty()) {
            lineBreak = line.ending;
            break;
        }
    }

    // The key is looked for in every part of the file headed by the
    // section, as a read finds it; the first such part takes a new key.
    qsizetype firstSectionEnd = -1; // index after the first part's last key line
    bool inSection = false;
    bool inFirstPart = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (sectionName(lines[i].content, &name)) {
            inFirstPart = false;
            inSection = sameName(name, section);
            if (inSection && firstSectionEnd < 0) {
                firstSectionEnd = i + 1;
                inFirstPart = true;
            }
            continue;
        }
        if (!inSection)
            continue;
        QString k;
        if (!keyValue(lines[i].content, &k, nullptr))
            continue;
        if (sameName(k, key)) {
            // The key keeps its own spelling and spacing; only the value
            // changes.
            QString &content = lines[i].content;
            const qsizetype eq = content.indexOf(u'=');
            qsizetype valueStart = eq + 1;
            while (valueStart < content.size() && (content.at(valueStart) == u' ' || content.at(valueStart) == u'\t'))
                ++valueStart;
            content = content.left(valueStart) + value;
            return joinLines(lines);
        }
        if (inFirstPart)
            firstSectionEnd = i + 1;
    }

    auto ensureBreakBefore = [&](qsizetype index) {
        if (index > 0 && lines[index - 1].ending.isEmpty())
            lines[index - 1].ending = lineBreak;
    };
    const QString newLine = key + u'=' + value;
    if (firstSectionEnd >= 0) {
        ensureBreakBefore(firstSectionEnd);
        lines.insert(firstSectionEnd, {newLine, lineBreak});
    } else {
        ensureBreakBefore(lines.size());
        lines.append({u'[' + section + u']', lineBreak});
        lines.append({newLine, lineBreak});
    }
    return joinLines(lines);
}

bool parseInteger(const QString &text, int *value)
{
    QStringView t = QStringView(text).trimmed();
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t = t.mid(1);
    }
    int base = 10;
    if (t.startsWith(u'$')) {
        base = 16;
        t = t.mid(1);
    } else if (t.size() > 2 && (t.startsWith(u"0x") || t.startsWith(u"0X"))) {
        base = 16;
        t = t.mid(2);
    }
    if (t.isEmpty())
        return false;
    quint64 magnitude = 0;
    for (const QChar c : t) {
        const int digit = digitValue(c, base);
        if (digit < 0)
            return false;
        magnitude = magnitude * quint64(base) + quint64(digit);
        if (magnitude > 0xFFFFFFFFULL)
            return false;
    }
    if (base == 16) {
        // Hexadecimal spells a full 32-bit pattern, as colours do:
        // $FFFFFFFF is -1.
        const auto bits = static_cast<quint32>(magnitude);
        *value = static_cast<int>(negative ? quint32(0) - bits : bits);
        return true;
    }
    const qint64 signedValue = negative ? -qint64(magnitude) : qint64(magnitude);
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return false;
    *value = static_cast<int>(signedValue);
    return true;
}

} // namespace ini_text

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

SettingsValues::SettingsValues(const SettingsFile &file)
{
    const platform::BoundedRead read = platform::readRegularFile(file.path(), kLargestSettingsFile);
    // A file that is not there, not a file or too large gives every default,
    // as a missing one does; a write then says what is wrong with it.
    if (read.status == platform::BoundedRead::Status::Read)
        text_ = decodeText(read.bytes).text;
}

QString SettingsValues::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    QString value;
    if (!ini_text::find(text_, section, key, &value))
        value = defaultValue;
    return value.left(kMaxReadLength);
}

int SettingsValues::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const QString text = readString(section, key, QString());
    int value = 0;
    return ini_text::parseInteger(text, &value) ? value : defaultValue;
}

QString SettingsFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return SettingsValues(*this).readString(section, key, defaultValue);
}

int SettingsFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    return SettingsValues(*this).readInteger(section, key, defaultValue);
}

void SettingsFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const platform::BoundedRead read = platform::readRegularFile(path_, kLargestSettingsFile);
    const bool exists = read.status != platform::BoundedRead::Status::Missing;
    // A file that could not be read is never written over: its keys would
    // be lost.
    if (exists && read.status != platform::BoundedRead::Status::Read)
        throw FileWriteError(path_, boundedReadProblem(read, kLargestSettingsFile));
    const QByteArray &old = read.bytes;
    const DecodedText file = decodeText(old);
    // A value is one line: a line break in it would start a key or section
    // of its own.
    QString oneLine = value;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString text = ini_text::withValue(file.text, section, key, oneLine);
    // A value the file already holds is not written again: a file that did
    // not read cleanly would lose its unreadable bytes.
    if (exists && text == file.text)
        return;
    if (exists && !file.clean)
        keepDamagedOriginal(path_, old);
    // A new file is written in the system's own charset; an existing one
    // keeps the encoding it has.
    const TextEncoding encoding = exists ? file.encoding : TextEncoding::Legacy;
    writeFileAtomically(path_, encodeText(text, encoding));
}

void SettingsFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

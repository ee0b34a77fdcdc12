/*
 * Reads and writes single values in an INI-style text while keeping the text of the other lines.
 * Nothing is cached: each read loads and decodes the file anew, and each write loads it, changes
 * the text and replaces the file. The ini_text functions work on text alone; SettingsFile adds the
 * file, its encoding and the default values. Section and key names match without regard to case.
 */
#include "app/settings_file.h"

#include "app/file_errors.h"

#include <QFile>
#include <limits>
#include <QStringList>

namespace {

// Counted in UTF-16 units; ReadString cuts longer texts, default values included.
constexpr qsizetype kMaxReadLength = 2047;

// Lines of the text, keeping what ended each of them, so a write puts back
// exactly the line breaks the file had.
struct Line {
    QString content;
    // Empty only for a last line that has no break.
    QString ending;
};

// A final break adds no empty line after it, and joinLines restores the input exactly. "a\r\nb"
// gives "a" with "\r\n", then "b" with an empty ending.
QList<Line> splitLines(const QString &text)
{
    QList<Line> lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            // CR and LF together are one ending. Taken apart, they would make withValue pick a
            // bare CR as the file's line break.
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
    // Text after the first closing bracket is ignored: "[ main ] x" gives "main".
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return false;
    *name = t.mid(1, close - 1).trimmed();
    return true;
}

// "key=value" -> key, value (both trimmed).
bool keyValue(const QString &line, QString *key, QString *value)
{
    // The first equals sign divides the line, so "a=b=c" gives "a" and "b=c". Comment lines get no
    // special treatment: ";a=1" has the key ";a".
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed();
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return !key->isEmpty();
}

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A value written in double quotes is read without them, as the classic
// functions do.
QString unquote(const QString &value)
{
    // The length check keeps a lone quote from serving as both opening and closing one. Only one
    // outer pair is removed.
    if (value.size() >= 2 && ((value.startsWith(u'"') && value.endsWith(u'"')) ||
                              (value.startsWith(u'\'') && value.endsWith(u'\''))))
        return value.mid(1, value.size() - 2);
    return value;
}

DecodedText readSettingsText(const QString &path, bool *exists)
{
    QFile file(path);
    *exists = file.exists();
    // A missing file and one that cannot be opened both give an empty text; only *exists tells
    // them apart.
    if (!*exists || !file.open(QIODevice::ReadOnly))
        return {};
    return decodeText(file.readAll());
}

} // namespace

namespace ini_text {

// The first match from the top wins, and *value is left alone when there is none.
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
    const QString newLine = key + u'=' + value;

    // Blank lines after the last key stay below an added one: for "[a]", "x=1", an empty line and
    // "[b]", sectionStart is 0 and sectionEnd is 2, so the new key goes right after "x=1".
    qsizetype sectionStart = -1; // index of the header line
    qsizetype sectionEnd = -1;   // index after the section's last key line
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (sectionName(lines[i].content, &name)) {
            // Only the first section of this name is searched. A key added there still comes
            // before one in a later section of the same name, so find meets it first.
            if (sectionStart >= 0)
                break;
            if (sameName(name, section)) {
                sectionStart = i;
                sectionEnd = i + 1;
            }
            continue;
        }
        if (sectionStart < 0)
            continue;
        QString k;
        if (keyValue(lines[i].content, &k, nullptr)) {
            if (sameName(k, key)) {
                // The ending is kept, while the old key's spelling, spacing and quotes go.
                lines[i].content = newLine;
                return joinLines(lines);
            }
            sectionEnd = i + 1;
        }
    }

    // Without this, adding "y=2" after an unended last line "x=1" would give "x=1y=2".
    auto ensureBreakBefore = [&](qsizetype index) {
        if (index > 0 && lines[index - 1].ending.isEmpty())
            lines[index - 1].ending = lineBreak;
    };
    if (sectionStart >= 0) {
        ensureBreakBefore(sectionEnd);
        lines.insert(sectionEnd, {newLine, lineBreak});
    } else {
        ensureBreakBefore(lines.size());
        lines.append({u'[' + section + u']', lineBreak});
        lines.append({newLine, lineBreak});
    }
    return joinLines(lines);
}

bool parseInteger(const QString &text, int *value)
{
    const QString t = text.trimmed();
    bool ok = false;
    qlonglong v = 0;
    if (t.startsWith(u'$') && t.size() > 1)
        v = t.mid(1).toLongLong(&ok, 16);
    else if ((t.startsWith(QLatin1String("0x")) || t.startsWith(QLatin1String("0X"))) && t.size() > 2)
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    // Accepts -2147483648 to 4294967295. Values above the int range wrap to negative ones:
    // "$FFFFFFFF" gives -1.
    if (!ok || v < std::numeric_limits<int>::min() || v > 0xFFFFFFFFLL)
        return false;
    // Hexadecimal texts may spell a full 32-bit pattern, as colours do.
    *value = static_cast<int>(static_cast<quint32>(v));
    return true;
}

} // namespace ini_text

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

QString SettingsFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    bool exists = false;
    const DecodedText file = readSettingsText(path_, &exists);
    QString value;
    // A key with an empty value counts as found and gives an empty text, not the default.
    if (!exists || !ini_text::find(file.text, section, key, &value))
        value = defaultValue;
    return value.left(kMaxReadLength);
}

int SettingsFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    // The empty default does not parse as a number, so a missing key and a malformed value both
    // end in defaultValue.
    const QString text = ReadString(section, key, QString());
    int value = 0;
    return ini_text::parseInteger(text, &value) ? value : defaultValue;
}

void SettingsFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    bool exists = false;
    // An unreadable file must stop the write here: readSettingsText would return an empty text for
    // it, and the replacement would then hold nothing but the new value.
    QFile probe(path_);
    if (probe.exists() && !probe.open(QIODevice::ReadOnly))
        throw FileWriteError(path_, probe.errorString());
    probe.close();
    const DecodedText file = readSettingsText(path_, &exists);
    const QString text = ini_text::withValue(file.text, section, key, value);
    // A new file is written in the system's own charset; an existing one
    // keeps the encoding it has.
    const TextEncoding encoding = exists ? file.encoding : TextEncoding::Legacy;
    writeFileAtomically(path_, encodeText(text, encoding));
}

void SettingsFile::WriteInteger(const QString &section, const QString &key, int value)
{
    // Written in decimal with its sign, which parseInteger reads back to the same int.
    WriteString(section, key, QString::number(value));
}

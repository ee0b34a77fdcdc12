#pragma once

#include "shell/text_encoding.h"

#include <QString>
#include <QStringList>

// The settings file data/jbset.ini, read and written one key at a time with
// the classic private-profile rules, the same on every platform:
// - section and key names compare without regard to case;
// - a missing file, section or key gives the caller's default;
// - a read returns at most 2047 characters;
// - a write creates the file, section and key when missing, replaces the
//   value in place when present, and appends new sections and keys in the
//   order they are first written; nothing is ever deleted; a write that
//   changes nothing leaves the file alone, and one that changes a file that
//   did not read cleanly first keeps its bytes as "<file>.bak";
// - comments, blank lines and keys we do not know survive every write;
// - a file in UTF-16LE with its mark stays UTF-16LE.
// No handle is kept between calls: each read opens the file afresh, so a
// value saved by the settings dialog is seen at the next read. A window that
// needs several keys reads the file once with SettingsValues. Only a regular
// file of a few megabytes is read; anything else reads as a missing file and
// is never written over.
class SettingsFile {
public:
    explicit SettingsFile(QString path);

    const QString &path() const { return path_; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // Decimal, or hexadecimal after "0x" or "$"; anything else gives the
    // default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;

    // Throws FileWriteError naming the file when the file cannot be written;
    // the old file is then left as it was.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);

private:
    QString path_;
};

// The settings file as it stood when this was made, read once, for a
// window that takes several keys at a time; the same rules as the file's
// own reads. Made from a SettingsFile where one is expected, so that code
// given a file reads it only once.
class SettingsValues {
public:
    SettingsValues(const SettingsFile &file); // NOLINT(google-explicit-constructor)

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;

private:
    QString text_;
};

// Pure parts of the rules, on the file's text.
namespace ini_text {
// True, with the value, when section holds key.
bool find(const QString &text, const QString &section, const QString &key, QString *value);
// The text with key in section set to value, everything else kept.
QString withValue(const QString &text, const QString &section, const QString &key, const QString &value);
// "0x10" -> 16, "$FF" -> 255, "-12" -> -12, "$FFFFFFFF" -> -1 (hexadecimal
// spells a 32-bit pattern); false for anything else, and for a decimal
// number outside the 32-bit range.
bool parseInteger(const QString &text, int *value);
} // namespace ini_text

#pragma once

#include <QByteArray>
#include <QString>

// How a text file on disk was encoded, so that it is written back the same
// way. Legacy means the system's own 8-bit charset with no byte-order mark
// (the locale's on Linux, the ANSI code page on Windows); a legacy file that
// is not valid in that charset is read as GB18030, which covers lists made
// on Chinese Windows.
enum class TextEncoding { Legacy, Gb18030, Utf8Bom, Utf16LeBom, Utf16BeBom };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Legacy;
};

// Reads bytes by their byte-order mark (EF BB BF, FF FE, FE FF); the mark is
// not part of the text.
DecodedText decodeText(const QByteArray &bytes);

// Writes text in the encoding, preceded by that encoding's mark (none for
// the legacy forms).
QByteArray encodeText(const QString &text, TextEncoding encoding);

// Replaces a file's whole content without ever leaving it half written: the
// bytes go to a temporary file in the same folder, which then takes the
// file's place. Throws FileWriteError naming the file when anything fails;
// the old file is then untouched.
void writeFileAtomically(const QString &path, const QByteArray &bytes);

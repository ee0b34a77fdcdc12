#pragma once

#include <QByteArray>
#include <QString>

// How a text file on disk was encoded, so that it is written back the same
// way. Legacy means the system's own 8-bit charset with no byte-order mark
// (the ANSI code page on Windows, the locale's charset elsewhere); a file
// without a mark that is not valid in that charset is read as GB18030, which
// covers lists made on Chinese Windows, and stays GB18030 when written back.
enum class TextEncoding { Legacy, Gb18030, Utf8Bom, Utf16LeBom, Utf16BeBom };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Legacy;
    // False when some bytes fitted no reading and were replaced: writing the
    // text back would not give the file back.
    bool clean = true;
};

// The charset Legacy stands for on this system, by name ("UTF-8", "GBK",
// ...). A plain ASCII locale ("C") counts as UTF-8: ASCII files read the
// same, and Chinese names written from it are not lost.
QByteArray legacyCharset();

// Reads bytes by their byte-order mark (EF BB BF, FF FE, FE FF); the mark is
// not part of the text. Without a mark the bytes are in `legacy`, or in
// GB18030 when they are not valid there. Bytes valid in neither (a list cut
// in the middle of a character, a stray byte) are read in whichever of the
// two loses least, each bad byte costing only its own character, shown as
// U+FFFD. Such a damaged text comes with the encoding that writes it back
// as it reads now: its own charset where that holds, else GB18030, else
// UTF-8 with its mark.
DecodedText decodeText(const QByteArray &bytes);
DecodedText decodeText(const QByteArray &bytes, const QByteArray &legacy);

// Writes text in the encoding, preceded by that encoding's mark (none for
// the legacy forms).
QByteArray encodeText(const QString &text, TextEncoding encoding);
QByteArray encodeText(const QString &text, TextEncoding encoding, const QByteArray &legacy);

// Replaces a file's whole content without ever leaving it half written: the
// bytes go to a temporary file in the same folder, which then takes the
// file's place. A file or folder that nobody may write to (no write
// permission bit at all) counts as read-only even for an administrator, as
// a read-only mark does on other systems. Throws FileWriteError naming the
// file when anything fails; the old file is then untouched.
void writeFileAtomically(const QString &path, const QByteArray &bytes);

// Before a text file that did not read cleanly (some bytes fitted no
// charset and were replaced) is saved over: its bytes as they are, beside it
// as "<file>.bak", so that what no reading could make out is still there for
// someone who can. Throws FileWriteError naming the copy when it cannot be
// kept; the file is then not to be saved over.
void keepDamagedOriginal(const QString &path, const QByteArray &bytes);

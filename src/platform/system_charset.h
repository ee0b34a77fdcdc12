#pragma once

#include <QByteArray>

namespace platform {

// The charset of text files without a byte-order mark on this system, by
// name ("UTF-8", "GBK", ...), for QStringDecoder and QStringEncoder. Empty
// means the system's own converter (the ANSI code page on Windows). A plain
// ASCII locale ("C") counts as UTF-8: ASCII files read the same, and Chinese
// names written from it are not lost.
QByteArray systemCharset();

} // namespace platform

#pragma once

#include "shell/text_encoding.h"

#include <QString>
#include <QStringList>

// The class name list data/名单.txt: one name or group header per line,
// read and written whole. The file is written back in the encoding it was
// last read in (with that encoding's mark), or in the system's legacy
// charset when it never loaded, so that lists made on Chinese Windows stay
// readable there.
class NameListFile {
public:
    // The largest list read. A school's whole roll is far below a megabyte;
    // lists of tens of megabytes are still read (the big-list benchmark's
    // 52 MB one), but a file of gigabytes, or a device that never ends, is
    // refused before it fills the memory.
    static constexpr qint64 kLargestList = 64LL * 1024 * 1024;

    // One reading of the file, made on any thread.
    struct Reading {
        QString text; // line ends as "\n"
        TextEncoding encoding = TextEncoding::Legacy;
        QString failure; // why it failed, for a FileReadError
        bool ok = false;
        bool tooLarge = false; // refused for its size
    };
    // Reads, decodes and normalises the file without touching any object,
    // so a long list can be read off the user-interface thread. Only a
    // regular file of at most `limit` bytes is read: a pipe or a device is
    // refused at once, without waiting for it.
    static Reading read(const QString &path, qint64 limit = kLargestList);
    // What tells one version of the file from another without reading it:
    // its size and modification time (empty when it is missing).
    static QString signature(const QString &path);
    // Takes a reading made by read() as this file's last load: a failed one
    // makes save() write the legacy charset, as load() does.
    void adopt(const Reading &reading);

    explicit NameListFile(QString path);

    const QString &path() const { return path_; }

    // The file's text with every line end (CR, LF or CR LF) as "\n"; a final
    // line break stays a final "\n". Remembers the encoding for save().
    // Throws FileReadError naming the file when it is missing or
    // unreadable; the encoding for save() is then the legacy one.
    QString load();

    // Writes the text (lines separated by "\n", "\r\n" or "\r") with CR LF
    // between lines, a final line break only where the text ends in one.
    // Writes nothing when the file already holds these lines. Before saving
    // over a file that did not read cleanly, keeps its bytes beside it as
    // "<file>.bak". A file that is not read (too large, not a regular file)
    // is never saved over. Atomic: throws FileWriteError naming the file and
    // leaves the old file untouched when the write fails.
    void save(const QString &text) const;

    TextEncoding encoding() const { return encoding_; }

    // Every line end of any kind becomes "\n".
    static QString normaliseLineEnds(const QString &text);
    // The same without a copy, for lists of many megabytes.
    static void normaliseLineEndsInPlace(QString &text);

private:
    QString path_;
    TextEncoding encoding_ = TextEncoding::Legacy;
};

namespace platform {
struct BoundedRead;
}
// Why a bounded reading of a file (platform/private_files.h) gave no bytes,
// in the teacher's words; empty when it read them.
QString boundedReadProblem(const platform::BoundedRead &reading, qint64 limit);

#pragma once

#include <QByteArray>
#include <QString>

// The teacher's files hold children's names: only their owner may read them,
// and Podium reads nothing it cannot bound.
namespace platform {

// Read and write for the owner only (0600). False when the mode could not be
// set. On Windows, where a file's access lies in its folder's access list, it
// only makes sure the file is not read-only.
bool makeOwnerOnly(const QString &path);
// The same for a folder: enter, read and write for the owner only (0700).
bool makeFolderOwnerOnly(const QString &folder);
// Whether anyone but the owner may read the file (group or other bits);
// always false on Windows.
bool othersMayRead(const QString &path);

// One bounded reading of a file.
struct BoundedRead {
    enum class Status { Read, Missing, NotAFile, TooLarge, Failed };
    Status status = Status::Failed;
    QByteArray bytes;
    QString reason; // the system's words when Failed
};

// Reads a regular file of at most `limit` bytes. A pipe, a device or a
// folder is never opened for reading (a pipe would block, a device may
// never end), and a file larger than `limit`, or one that grew past it
// meanwhile, is refused without holding more than `limit` bytes of it.
BoundedRead readRegularFile(const QString &path, qint64 limit);

} // namespace platform

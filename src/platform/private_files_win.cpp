#include "platform/private_files.h"

#include <QFile>
#include <QFileInfo>

namespace platform {

// Windows keeps who may read a file in access lists that a file inherits
// from its folder (a profile's folders are the user's own); the permission
// bits Qt offers there only set or clear the read-only mark.
bool makeOwnerOnly(const QString &path)
{
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

bool makeFolderOwnerOnly(const QString &folder)
{
    return QFileInfo(folder).isDir();
}

bool othersMayRead(const QString &)
{
    return false;
}

BoundedRead readRegularFile(const QString &path, qint64 limit)
{
    BoundedRead result;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        result.status = BoundedRead::Status::Missing;
        return result;
    }
    // Pipes and devices (\\.\pipe\..., CON) are no files to Qt.
    if (!info.isFile()) {
        result.status = BoundedRead::Status::NotAFile;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.reason = file.errorString();
        return result;
    }
    if (file.size() > limit) {
        result.status = BoundedRead::Status::TooLarge;
        return result;
    }
    // One byte more than the limit tells a file that grew meanwhile.
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) {
        result.reason = file.errorString();
        return result;
    }
    if (bytes.size() > limit) {
        result.status = BoundedRead::Status::TooLarge;
        return result;
    }
    result.bytes = std::move(bytes);
    result.status = BoundedRead::Status::Read;
    return result;
}

} // namespace platform

#include "platform/private_files.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool makeOwnerOnly(const QString &path)
{
    return ::chmod(QFile::encodeName(path).constData(), S_IRUSR | S_IWUSR) == 0;
}

bool makeFolderOwnerOnly(const QString &folder)
{
    return ::chmod(QFile::encodeName(folder).constData(), S_IRWXU) == 0;
}

bool othersMayRead(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return (info.st_mode & (S_IRGRP | S_IROTH)) != 0;
}

BoundedRead readRegularFile(const QString &path, qint64 limit)
{
    BoundedRead result;
    // Without O_NONBLOCK opening a pipe waits for a writer that may never
    // come; the kind of file is only known for sure from the open
    // descriptor, so that a file swapped for a pipe meanwhile is seen too.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        result.status = error == ENOENT ? BoundedRead::Status::Missing : BoundedRead::Status::Failed;
        result.reason = QString::fromLocal8Bit(std::strerror(error));
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = BoundedRead::Status::NotAFile;
        ::close(fd);
        return result;
    }
    if (info.st_size > limit) {
        result.status = BoundedRead::Status::TooLarge;
        ::close(fd);
        return result;
    }
    // One byte more than the limit tells a file that grew since fstat.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > limit)
                break;
            bytes.resize(qMin<qsizetype>(bytes.size() * 2 + 4096, qsizetype(limit) + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.reason = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return result;
        }
        if (n == 0)
            break;
        filled += n;
    }
    ::close(fd);
    if (filled > limit) {
        result.status = BoundedRead::Status::TooLarge;
        return result;
    }
    bytes.truncate(filled);
    result.bytes = std::move(bytes);
    result.status = BoundedRead::Status::Read;
    return result;
}

} // namespace platform

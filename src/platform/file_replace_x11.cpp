#include "platform/file_replace.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes a descriptor when the scope ends.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }
    void reset(int fd)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// Temporary names: ".<file>.<pid>-<n>.podium-tmp" beside the file, so that a
// later writer can tell which process left one and whether it is gone.
QByteArray temporaryPrefix(const QByteArray &name)
{
    return '.' + name + '.';
}

const char kTemporarySuffix[] = ".podium-tmp";

QByteArray temporaryName(const QByteArray &name)
{
    static std::atomic<unsigned> counter{0};
    return temporaryPrefix(name) + QByteArray::number(qint64(::getpid())) + '-' + QByteArray::number(++counter) +
           kTemporarySuffix;
}

// The process that wrote a temporary name, or 0 when it is not one of ours.
pid_t writerOf(const QByteArray &entry, const QByteArray &name)
{
    const QByteArray prefix = temporaryPrefix(name);
    if (!entry.startsWith(prefix) || !entry.endsWith(kTemporarySuffix))
        return 0;
    const QByteArray middle =
        entry.mid(prefix.size(), entry.size() - prefix.size() - qsizetype(strlen(kTemporarySuffix)));
    const qsizetype dash = middle.indexOf('-');
    bool ok = false;
    const qint64 pid = middle.left(dash).toLongLong(&ok);
    return ok && pid > 0 ? pid_t(pid) : 0;
}

// Removes what writers of this file that were killed half way left behind.
// Another Podium that is writing the same file right now keeps its own.
void removeLeftovers(int dir, const QByteArray &name)
{
    const int scan = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (scan < 0)
        return;
    DIR *entries = ::fdopendir(scan);
    if (!entries) {
        ::close(scan);
        return;
    }
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray entryName(entry->d_name);
        const pid_t pid = writerOf(entryName, name);
        if (pid == 0 || pid == ::getpid())
            continue;
        if (::kill(pid, 0) == -1 && errno == ESRCH)
            ::unlinkat(dir, entryName.constData(), 0);
    }
    ::closedir(entries);
}

bool writeAll(int fd, const QByteArray &bytes, int *error)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

} // namespace

QString replaceFileContent(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    Descriptor dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return systemError(errno);

    removeLeftovers(dir.get(), name);

    struct stat old {};
    const bool exists = ::fstatat(dir.get(), name.constData(), &old, 0) == 0;
    // The files replaced hold a class's names: the owner's only, whatever
    // mode an older copy or the template it was seeded from had.
    const mode_t mode = S_IRUSR | S_IWUSR;

    // The new content is written into a file without a name, which
    // disappears by itself when the writer dies or the disk fills up.
    QByteArray tempName = temporaryName(name);
    Descriptor file(::openat(dir.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    const bool anonymous = file.get() >= 0;
    if (!anonymous) {
        // A file system without nameless files: a named one, which the next
        // writer clears away if this one is killed.
        file.reset(::openat(dir.get(), tempName.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode));
        if (file.get() < 0)
            return systemError(errno);
    }
    bool named = !anonymous;
    const auto fail = [&](int error) {
        if (named)
            ::unlinkat(dir.get(), tempName.constData(), 0);
        return systemError(error);
    };

    int error = 0;
    if (!writeAll(file.get(), bytes, &error))
        return fail(error);
    // The mode given at creation loses what the umask takes away; a umask
    // that takes the owner's own bits must not leave a file nobody may read.
    if (::fchmod(file.get(), mode) != 0)
        return fail(errno);
    if (exists && ::geteuid() == 0 && ::fchown(file.get(), old.st_uid, old.st_gid) != 0) {
        // The replacement keeps its owner where we may; not ours to give
        // away after all, the file stays ours.
    }
    // On the disk before it gets the name: after a power cut the file is
    // never the new name with missing content.
    if (::fsync(file.get()) != 0)
        return fail(errno);

    if (anonymous) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(file.get());
        if (::linkat(AT_FDCWD, self.constData(), dir.get(), tempName.constData(), AT_SYMLINK_FOLLOW) != 0)
            return fail(errno);
        named = true;
    }
    if (::renameat(dir.get(), tempName.constData(), dir.get(), name.constData()) != 0)
        return fail(errno);
    named = false;
    // The new name itself on the disk.
    ::fsync(dir.get());
    return {};
}

void removeReplacementLeftovers(const QString &path)
{
    const QFileInfo info(path);
    Descriptor dir(::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        removeLeftovers(dir.get(), QFile::encodeName(info.fileName()));
}

} // namespace platform

#include "platform/file_replace.h"

#include "platform/private_files.h"

#include <QSaveFile>

namespace platform {

QString replaceFileContent(const QString &path, const QByteArray &bytes)
{
    // The temporary file takes the old one's place with ReplaceFile, which
    // is atomic on NTFS.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size())
        return file.errorString();
    if (!file.commit())
        return file.errorString();
    makeOwnerOnly(path);
    return {};
}

void removeReplacementLeftovers(const QString &)
{
    // QSaveFile's temporary names carry nothing that tells them from a
    // teacher's own files beside the list; none is removed on a guess.
}

} // namespace platform

/*
 * Gives a test its own temporary folder with raw byte access to the files in it, and turns u8
 * literals into QByteArray or QString. The folder is removed with its object, so that object must
 * outlive each use of a path taken from it.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A data folder of its own for each test.
class dataFolderPath {
public:
    QString path(const QString &name) const { return dir_.path() + u'/' + name; }
    QString folder() const { return dir_.path(); }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        // A file that cannot be opened reads as empty bytes; exists() tells a missing file from an
        // empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool exists(const QString &name) const { return QFile::exists(path(name)); }

private:
    QTemporaryDir dir_;
};

inline QByteArray utf8(const char8_t *text)
{
    return QByteArray(reinterpret_cast<const char *>(text));
}
inline QString qs(const char8_t *text)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(text));
}

#pragma once

#include <QDir>
#include <QString>

#include <QCoreApplication>
#include <stdexcept>

// A file that could not be written; the message names the file, for the
// error box the teacher sees.
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(const QString &path, const QString &reason)
        : std::runtime_error(QCoreApplication::translate("FileErrors", "无法写入文件 \"%1\"：%2")
                                 .arg(QDir::toNativeSeparators(path), reason)
                                 .toStdString()),
          path_(path)
    {
    }
    const QString &path() const { return path_; }

private:
    QString path_;
};

// A file that is missing or could not be read.
class FileReadError : public std::runtime_error {
public:
    FileReadError(const QString &path, const QString &reason)
        : std::runtime_error(QCoreApplication::translate("FileErrors", "无法读取文件 \"%1\"：%2")
                                 .arg(QDir::toNativeSeparators(path), reason)
                                 .toStdString()),
          path_(path)
    {
    }
    const QString &path() const { return path_; }

private:
    QString path_;
};

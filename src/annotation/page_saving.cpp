/*
 * Puts a picture on disk as a PNG under a name not yet in use and reports success or a translated
 * reason in a result value. The folder comes in as an argument, and an empty one, as
 * pagePicturesFolder can give, ends in an error. Each try claims its name by creating the file and
 * only then encodes into it, so a failure after that point has to remove the file.
 */
#include "annotation/page_saving.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QStandardPaths>

QString pagePicturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty())
        return {};
    return QDir(pictures).filePath(QStringLiteral("Podium"));
}

PageSaveResult savePage(const QImage &page, const QString &folder, const QDateTime &when)
{
    PageSaveResult result;
    if (folder.isEmpty()) {
        result.error = QCoreApplication::translate("PageSaving", "没有找到图片文件夹，画面未保存。");
        return result;
    }
    if (!QDir().mkpath(folder)) {
        result.error = QCoreApplication::translate("PageSaving", "无法创建文件夹 %1，画面未保存。")
                           .arg(QDir::toNativeSeparators(folder));
        return result;
    }
    const QString stem = QStringLiteral("Podium ") + when.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const QDir dir(folder);
    // The first try has no number and the second is " (2)", so " (999)" is the last name tried
    // before the error after the loop.
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? stem + QStringLiteral(".png") : QStringLiteral("%1 (%2).png").arg(stem).arg(n);
        QFile file(dir.filePath(name));
        // NewOnly: another save (or another program) in the same second
        // can never be overwritten, not even in a race.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A taken name moves on to the next number; a failure with no such file there would
            // not be cured by another name, so it ends the save.
            if (file.exists())
                continue;
            result.error = QCoreApplication::translate("PageSaving", "无法写入 %1（%2），画面未保存。")
                               .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
            return result;
        }
        QImageWriter writer(&file, "png");
        // QFile buffers its writes, so a full disk may show only at the flush.
        const bool written = writer.write(page) && file.flush();
        // Read before close(), which clears the file's error text.
        const QString why =
            written ? QString()
                    : (writer.error() == QImageWriter::DeviceError ? file.errorString() : writer.errorString());
        file.close();
        // close() can fail as well; `why` is then empty and the file's own error text is used.
        if (!written || file.error() != QFileDevice::NoError) {
            file.remove();
            result.error =
                QCoreApplication::translate("PageSaving", "写入 %1 失败（%2），画面未保存。")
                    .arg(QDir::toNativeSeparators(dir.filePath(name)), why.isEmpty() ? file.errorString() : why);
            return result;
        }
        result.saved = true;
        result.path = file.fileName();
        return result;
    }
    result.error = QCoreApplication::translate("PageSaving", "文件夹 %1 中同名文件太多，画面未保存。")
                       .arg(QDir::toNativeSeparators(folder));
    return result;
}

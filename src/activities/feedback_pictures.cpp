#include "activities/feedback_pictures.h"

#include "shell/app_paths.h"
#include "shell/file_errors.h"
#include "shell/random_range.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

QString feedbackFolder(bool good)
{
    return appPath(good ? QStringLiteral("data/bq/good/") : QStringLiteral("data/bq/bad/"));
}

QStringList listFeedbackPictures(const QString &folder)
{
    QStringList names;
    const QDir dir(folder);
    // Hidden and system entries count too; only folders are left out. Names
    // come in name order regardless of case, as the teachers' usual file
    // systems list them.
    const QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System;
    for (const QString &pattern : {QStringLiteral("*.gif"), QStringLiteral("*.png")})
        names += dir.entryList({pattern}, filters, QDir::Name | QDir::IgnoreCase);
    return names;
}

bool showsAnimated(const QString &name)
{
    return name.endsWith(QLatin1String("gif"), Qt::CaseSensitive);
}

int pickPicture(qsizetype count)
{
    return randomInRange(0, static_cast<int>(count) - 1);
}

QImage readFeedbackPicture(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw FileReadError(path, QCoreApplication::translate("FeedbackPictures", "文件不存在"));
    if (info.size() > kMaxPictureFileBytes)
        throw FileReadError(path, QCoreApplication::translate("FeedbackPictures", "文件太大（%1 MB），不作为图片显示")
                                      .arg(info.size() >> 20));
    QImageReader reader(path);
    // The name's ending only chooses how the picture is shown; what the file
    // holds decides how it is read.
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPicturePixels)
        throw FileReadError(path, QCoreApplication::translate("FeedbackPictures", "图片太大（%1 × %2 像素），无法显示")
                                      .arg(size.width())
                                      .arg(size.height()));
    const QImage picture = reader.read();
    if (picture.isNull())
        throw FileReadError(
            path,
            QCoreApplication::translate("FeedbackPictures", "不是可以显示的图片（%1）").arg(reader.errorString()));
    return picture;
}

/*
 * Picks and loads art to suit the densest screen: the density decides between the plain file and
 * its "@2x" twin, and the loaded picture keeps its 1x size.
 */
#include "shell/art_pictures.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

qreal artDensity()
{
    qreal density = 1.0;
    for (const QScreen *screen : QGuiApplication::screens())
        density = std::max(density, screen->devicePixelRatio());
    return density;
}

QString artPictureFile(const QString &path, qreal density)
{
    if (density <= 1.0 || !path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return path;
    const QString dense = path.left(path.size() - 4) + QStringLiteral("@2x") + path.right(4);
    return QFileInfo::exists(dense) ? dense : path;
}

QImage loadArtPicture(const QString &path, qreal density)
{
    const QString file = artPictureFile(path, density);
    QImage picture(file);
    // A differing name means the "@2x" file was picked.
    if (!picture.isNull() && file != path)
        picture.setDevicePixelRatio(2.0);
    return picture;
}

QImage loadArtPicture(const QString &path)
{
    return loadArtPicture(path, artDensity());
}

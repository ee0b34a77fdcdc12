#include "shell/app_paths.h"

#include <QCoreApplication>
#include <QDir>

QString joinAppPath(const QString &folder, const QString &relative)
{
    QString rel = relative;
    rel.replace(u'\\', u'/');
    while (rel.startsWith(u'/'))
        rel.remove(0, 1);
    QString base = QDir::fromNativeSeparators(folder);
    while (base.endsWith(u'/') && base.size() > 1)
        base.chop(1);
    if (base == QLatin1String("/"))
        return base + rel;
    return base + u'/' + rel;
}

QString AppPath(const QString &relative)
{
    return joinAppPath(QCoreApplication::applicationDirPath(), relative);
}

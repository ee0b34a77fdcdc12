/*
 * Loads the pointer artwork from a folder into a map keyed by picture name, then answers requests
 * from that map without touching the disk again. The style table supplies both the names to load
 * and the order of the last-resort search.
 */
#include "pointer/pointer_pictures.h"

#include "pointer/pointer_choice.h"
#include "shell/art_pictures.h"

QStringList pointerPictureNames()
{
    QStringList names;
    for (const PointerStyle &style : kPointerStyles)
        names.append(QString::fromLatin1(style.picture));
    return names;
}

PointerPictures PointerPictures::load(const QString &folder)
{
    PointerPictures set;
    for (const QString &name : pointerPictureNames()) {
        const QImage picture = loadArtPicture(folder + u'/' + name + QStringLiteral(".png"));
        // Storing no null image here lets has() stand for "can be shown", which choose() relies
        // on.
        if (!picture.isNull())
            set.insert(name, picture);
    }
    return set;
}

// Inserting a name again replaces its earlier picture.
void PointerPictures::insert(const QString &name, const QImage &picture)
{
    // Premultiplied is what the window's painting wants; converting once
    // here keeps every show free of conversions.
    pictures_.insert(name, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

bool PointerPictures::has(const QString &name) const
{
    return pictures_.contains(name);
}

PointerPictures::Choice PointerPictures::choose(const QString &requested) const
{
    if (has(requested))
        return {requested, pictures_.value(requested)};
    const QString fallback = QString::fromLatin1(kFallbackPointerPicture);
    if (has(fallback))
        return {fallback, pictures_.value(fallback)};
    // Goes by the style table's order, not the map's sorted keys, so the first style that loaded
    // wins.
    for (const QString &name : pointerPictureNames()) {
        if (has(name))
            return {name, pictures_.value(name)};
    }
    // A new QImage's pixels are uninitialised, hence the fill.
    QImage nothing(1, 1, QImage::Format_ARGB32_Premultiplied);
    nothing.fill(Qt::transparent);
    return {QString(), nothing};
}

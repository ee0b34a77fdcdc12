#pragma once

#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

// The pointer window's five pictures, one per pointer style, by the name of
// their image component.
QStringList pointerPictureNames();

// What the pointer shows when it is asked for a picture it does not have:
// the only way to get there is an edited settings file naming an unknown
// doodle style, so the doodle default, the bamboo stick, is the natural
// stand-in.
inline constexpr const char *kFallbackPointerPicture = "JB_zz";

// The pictures of the pointer window and the choice of the one to show.
class PointerPictures {
public:
    // Reads <folder>/<name>.png for each of the five names; a picture that
    // cannot be read is simply missing.
    static PointerPictures load(const QString &folder);

    void insert(const QString &name, const QImage &picture);
    bool has(const QString &name) const;

    struct Choice {
        QString name; // the picture actually shown; empty when none exists
        QImage picture;
    };
    // The picture named `requested`, or the stick when that name is none of
    // ours (or its file was missing), or any picture there is. With no
    // picture at all the choice is a single transparent pixel, so showing
    // the pointer never fails.
    Choice choose(const QString &requested) const;

private:
    QMap<QString, QImage> pictures_;
};

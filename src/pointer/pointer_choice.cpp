#include "pointer/pointer_choice.h"

#include "pointer/pointer_pictures.h"

#include "shell/settings_choices.h"

QString pointerPictureForStyle(const QString &styleName)
{
    for (const PointerStyle &style : kPointerStyles) {
        if (styleName == QStringView(style.name))
            return QString::fromLatin1(style.picture);
    }
    return {};
}

PointerPress decidePointerPress(const QString &kind, const QString &doodleStyle, const QString &cursorStyle,
                                bool cursorPointerUp)
{
    if (isDoodleKind(kind)) {
        // The pointer window looks its picture up by name, so an unknown
        // doodle style still has to name a real picture: the stick is the
        // doodle kind's default.
        QString picture = pointerPictureForStyle(doodleStyle);
        if (picture.isEmpty())
            picture = QString::fromLatin1(kFallbackPointerPicture);
        return {PointerPress::Action::OpenDoodle, picture};
    }
    if (cursorPointerUp)
        return {PointerPress::Action::CloseCursorPointer, {}};
    QString picture = pointerPictureForStyle(cursorStyle);
    if (picture.isEmpty())
        picture = QStringLiteral("JB_jt");
    return {PointerPress::Action::ShowCursorPointer, picture};
}

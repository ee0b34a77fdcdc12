#include "annotation/drawing_cursors.h"

#include "shell/app_paths.h"

#include <QPixmap>

#include <map>

namespace {

struct CursorArt {
    const char *file;
    QPoint hotSpot;
};

CursorArt artOf(DrawingCursor which)
{
    switch (which) {
    case DrawingCursor::PEN:
        return {"pen", {12, 24}};
    case DrawingCursor::CROSS:
        return {"cross", {16, 16}};
    case DrawingCursor::XP:
        return {"xp", {10, 9}};
    case DrawingCursor::FANGDA:
        return {"fangda", {10, 9}};
    }
    return {"cross", {16, 16}};
}

} // namespace

QString DrawingCursorFile(DrawingCursor which)
{
    return AppPath(QStringLiteral("art/cursors/") + QLatin1String(artOf(which).file) + QStringLiteral(".png"));
}

QPoint DrawingCursorHotSpot(DrawingCursor which)
{
    return artOf(which).hotSpot;
}

QCursor LoadDrawingCursor(DrawingCursor which)
{
    static std::map<DrawingCursor, QCursor> loaded;
    const auto found = loaded.find(which);
    if (found != loaded.end())
        return found->second;
    const QPixmap picture(DrawingCursorFile(which));
    const QPoint hot = DrawingCursorHotSpot(which);
    const QCursor cursor = picture.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(picture, hot.x(), hot.y());
    loaded.emplace(which, cursor);
    return cursor;
}

QCursor CursorForTool(ToolCursor cursor)
{
    switch (cursor) {
    case ToolCursor::Pen:
        return LoadDrawingCursor(DrawingCursor::PEN);
    case ToolCursor::Cross:
        return LoadDrawingCursor(DrawingCursor::CROSS);
    case ToolCursor::Eraser:
        return LoadDrawingCursor(DrawingCursor::XP);
    case ToolCursor::IBeam:
        return QCursor(Qt::IBeamCursor);
    case ToolCursor::Default:
        break;
    }
    return QCursor(Qt::ArrowCursor);
}

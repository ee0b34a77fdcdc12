/*
 * Turns a tool's cursor choice into a QCursor. cursorForTool picks either a system shape or one of
 * the drawn pictures, and loadDrawingCursor builds the drawn ones. File name and hot spot both
 * come from artOf, so a picture and its hot spot are changed in one place.
 */
#include "annotation/drawing_cursors.h"

#include "platform/cursor_picture.h"
#include "shell/app_paths.h"
#include "shell/art_pictures.h"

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
    // Reached only by a value that is none of the enumerators, since each of those returns above.
    return {"cross", {16, 16}};
}

} // namespace

QString drawingCursorFile(DrawingCursor which)
{
    return appPath(QStringLiteral("art/cursors/") + QLatin1String(artOf(which).file) + QStringLiteral(".png"));
}

QPoint drawingCursorHotSpot(DrawingCursor which)
{
    return artOf(which).hotSpot;
}

QCursor loadDrawingCursor(DrawingCursor which, qreal ratio)
{
    // Keyed by ratio as well as kind: ratios 1 and 2 of the pen are two separate entries.
    static std::map<std::pair<DrawingCursor, qreal>, QCursor> loaded;
    const auto key = std::make_pair(which, ratio);
    const auto found = loaded.find(key);
    if (found != loaded.end())
        return found->second;
    const QImage picture = loadArtPicture(drawingCursorFile(which), ratio);
    const QCursor cursor = picture.isNull() ? QCursor(Qt::ArrowCursor)
                                            : platform::pictureCursor(picture, drawingCursorHotSpot(which), ratio);
    // The arrow for a failed load is stored too, so that file is not tried again while the program
    // runs.
    loaded.emplace(key, cursor);
    return cursor;
}

QCursor cursorForTool(ToolCursor cursor, qreal ratio)
{
    switch (cursor) {
    case ToolCursor::Pen:
        return loadDrawingCursor(DrawingCursor::PEN, ratio);
    case ToolCursor::Cross:
        return loadDrawingCursor(DrawingCursor::CROSS, ratio);
    case ToolCursor::Eraser:
        return loadDrawingCursor(DrawingCursor::XP, ratio);
    case ToolCursor::IBeam:
        return QCursor(Qt::IBeamCursor);
    case ToolCursor::Default:
        break;
    }
    return QCursor(Qt::ArrowCursor);
}

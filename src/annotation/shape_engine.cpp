#include "annotation/shape_engine.h"

#include "annotation/shape_cover.h"
#include "shell/cjk_fonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace {

bool restoresBeforeDrawing(ShapeTool tool)
{
    return tool == ShapeTool::Line || tool == ShapeTool::Ellipse || tool == ShapeTool::Rectangle ||
           tool == ShapeTool::Polygon;
}

bool setsPenAtMove(ShapeTool tool)
{
    return tool == ShapeTool::Pen || restoresBeforeDrawing(tool);
}

// The face of drawn text is the program's normal user-interface face; the
// CJK faces behind it make typed Chinese come out in a Chinese face rather
// than a locale-chosen one.
QFont drawingFont(int pixels)
{
    QFont font = cjkBehind(QGuiApplication::font().family());
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

} // namespace

ShapeEngine::ShapeEngine(const ShapeSettingsSource *settings) : settings_(settings) {}

void ShapeEngine::setImage(const QImage &picture)
{
    pixelRatio_ = picture.isNull() || picture.devicePixelRatio() <= 0 ? 1.0 : picture.devicePixelRatio();
    image_ = picture.convertToFormat(QImage::Format_RGB32);
    image_.setDevicePixelRatio(1.0);
    state_.screenRect = image_.rect();
    band_.end();
}

void ShapeEngine::open()
{
    // A stroke cut short by the previous closing does not go on.
    state_.penDown = false;
    state_.screenRect = image_.rect();
    band_.reopen(image_.size());
}

void ShapeEngine::release()
{
    band_.release();
}

void ShapeEngine::startPolyline()
{
    state_.vertexCount = 1;
    state_.polyPoints.clear();
}

void ShapeEngine::setPolyline(int vertexCount, const QList<QPoint> &points)
{
    state_.vertexCount = vertexCount;
    state_.polyPoints = points;
}

QPen ShapeEngine::currentPen() const
{
    // Round ends and joins, so thick strokes join up smoothly move by move.
    return QPen(penColor_, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

int ShapeEngine::toPixels(int programPixels) const
{
    return std::max(1, qRound(programPixels * pixelRatio_));
}

QColor ShapeEngine::settingsPenColor() const
{
    return settings_ ? settings_->currentPenColor() : kDefaultPenColor;
}

void ShapeEngine::applyPenSettings()
{
    penColor_ = settingsPenColor();
    const int chosen = settings_ ? settings_->currentPenWidth() : kDefaultPenWidth;
    penWidth_ = widthFactor_ == 1.0 ? toPixels(chosen) : std::max(1, qRound(chosen * widthFactor_ * pixelRatio_));
}

void ShapeEngine::aboutToWrite(const QRegion &area)
{
    if (!watch_ && !band_.active())
        return;
    for (const QRect &piece : area)
        aboutToWrite(piece);
}

QRegion ShapeEngine::press(ShapeTool tool, QPoint at)
{
    state_.penDown = true;
    state_.origin = at;
    if (tool == ShapeTool::Polygon && state_.vertexCount == 1)
        state_.polyPoints = {at};
    // Only the rubber-band tools put the snapshot back; the others draw
    // straight on, so they need no copy of the whole picture.
    band_.end();
    if (restoresBeforeDrawing(tool))
        band_.start(image_);
    position_ = at;
    return {};
}

QRegion ShapeEngine::lineTo(QPoint to)
{
    const QPoint from = position_;
    position_ = to;
    QRegion changed = lineCover(from, to, penWidth_, image_.rect());
    aboutToWrite(changed);
    {
        QPainter painter(&image_);
        painter.setPen(currentPen());
        painter.drawLine(from, to);
    }
    noteDrawn(changed);
    return changed;
}

QRegion ShapeEngine::move(ShapeTool tool, QPoint at)
{
    // The doodle's line runs two program pixels below the mouse.
    const QPoint below(0, toPixels(2));
    if (!state_.penDown) {
        position_ = at + below;
        return {};
    }
    if (setsPenAtMove(tool))
        applyPenSettings();

    switch (tool) {
    case ShapeTool::Pen:
        return lineTo(at);
    case ShapeTool::Doodle:
        // The doodle pen comes from its own settings source, and is set
        // before the segment so that even the first one has it.
        applyPenSettings();
        return lineTo(at + below);
    case ShapeTool::Line:
    case ShapeTool::Ellipse:
    case ShapeTool::Rectangle:
    case ShapeTool::Polygon:
        return drawBand(tool, at);
    case ShapeTool::Eraser: {
        // A square of 24 program pixels around the mouse.
        const int half = toPixels(12);
        const QRect square(at.x() - half, at.y() - half, 2 * half, 2 * half);
        return fillRect(square, QColor(255, 255, 255));
    }
    case ShapeTool::Text:
    case ShapeTool::FloodFill:
    case ShapeTool::None:
        break;
    }
    return {};
}

QRegion ShapeEngine::segment(ShapeTool tool, QPoint from, QPoint to)
{
    if (tool != ShapeTool::Pen && tool != ShapeTool::Doodle)
        return {};
    applyPenSettings();
    const QPoint below = tool == ShapeTool::Doodle ? QPoint(0, toPixels(2)) : QPoint();
    const QPoint kept = position_;
    position_ = from + below;
    const QRegion changed = lineTo(to + below);
    position_ = kept;
    return changed;
}

QRegion ShapeEngine::drawBand(ShapeTool tool, QPoint at)
{
    RubberBand::Shape shape;
    shape.tool = tool;
    shape.from = state_.origin;
    shape.to = at;
    shape.penColor = penColor_;
    shape.penWidth = penWidth_;
    if (tool == ShapeTool::Polygon && state_.polyPoints.size() >= state_.vertexCount)
        shape.from = state_.polyPoints.at(state_.vertexCount - 1);
    if (tool == ShapeTool::Ellipse || tool == ShapeTool::Rectangle) {
        shape.filled = (settings_ ? settings_->currentFillIndex() : 0) != 0;
        if (shape.filled)
            shape.fillColor = settings_ ? settings_->currentFillColor() : kDefaultFillColor;
    }
    const QRegion changed = band_.draw(image_, shape, watch_);
    position_ = at;
    return changed;
}

QRegion ShapeEngine::release(ShapeTool tool, QPoint at)
{
    QRegion changed;
    if (tool == ShapeTool::Polygon) {
        // The segment to the release point, also for a click without a
        // drag, drawn with the current settings (a click-only polyline
        // would otherwise use whatever pen an earlier stroke left behind).
        applyPenSettings();
        const QPoint last = state_.polyPoints.size() >= state_.vertexCount
                                ? state_.polyPoints.at(state_.vertexCount - 1)
                                : state_.origin;
        position_ = last;
        changed = lineTo(at);
        if (state_.polyPoints.size() < state_.vertexCount)
            state_.polyPoints.resize(state_.vertexCount, last);
        ++state_.vertexCount;
        state_.polyPoints.resize(state_.vertexCount - 1);
        state_.polyPoints.append(at);
    }
    state_.penDown = false;
    band_.end();
    return changed;
}

QRegion ShapeEngine::fillRect(const QRect &rect, const QColor &color)
{
    const QRect r = rect.intersected(image_.rect());
    if (r.isEmpty())
        return {};
    aboutToWrite(r);
    const quint32 value = color.rgb() | 0xFF000000u;
    const qsizetype stride = image_.bytesPerLine() / 4;
    quint32 *bits = reinterpret_cast<quint32 *>(image_.bits());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        quint32 *row = bits + y * stride;
        std::fill(row + r.left(), row + r.right() + 1, value);
    }
    const QRegion changed(r);
    noteDrawn(changed);
    return changed;
}

QRegion ShapeEngine::floodFill(QPoint at)
{
    const QRect filled = fill_.fill(image_, at, settingsPenColor().rgb(), writeNotice());
    if (filled.isEmpty())
        return {};
    const QRegion changed(filled);
    noteDrawn(changed);
    return changed;
}

QRegion ShapeEngine::drawText(const QString &text, QPoint topLeft, int points)
{
    if (text.isEmpty())
        return {};
    const QColor color = settingsPenColor();
    const int pixels = toPixels(textPixelSize(points));
    const QFont font = drawingFont(pixels);
    const QRect room(topLeft, QSize(1 << 20, 1 << 20));
    constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    // Laid out as the painter below lays it out, so that the area is known
    // before anything is written.
    const QRect drawn = QFontMetrics(font, &image_).boundingRect(room, flags, text);
    // Glyphs may overhang their advance a little (bold, italics of a
    // fallback face).
    const int overhang = pixels / 4 + 2;
    QRegion changed(drawn.adjusted(-overhang, -overhang, overhang, overhang).intersected(image_.rect()));
    aboutToWrite(changed);
    {
        QPainter painter(&image_);
        painter.setFont(font);
        painter.setPen(color);
        painter.setBrush(Qt::NoBrush);
        painter.drawText(room, flags, text);
    }
    noteDrawn(changed);
    return changed;
}

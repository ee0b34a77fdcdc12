#include "annotation/shape_engine.h"

#include "annotation/shape_cover.h"
#include "shell/cjk_fonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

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

// The corner points of a drag, in either direction, as the rectangle the
// ellipse and rectangle tools draw in.
QRectF dragRect(QPoint origin, QPoint at)
{
    const int left = std::min(origin.x(), at.x());
    const int top = std::min(origin.y(), at.y());
    const int right = std::max(origin.x(), at.x());
    const int bottom = std::max(origin.y(), at.y());
    return QRectF(left, top, right - left, bottom - top);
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

// Pens this wide and wider draw ellipses with ellipseRuns below; thinner
// ones use the painter's stroke, which never leaves a gap in a thin curve.
constexpr int kRingPenWidth = 3;

// An ellipse with a wide pen, row by row: the pen is the ring between the
// ellipses half a pen width outside and inside the shape's own, the fill
// (if any) everything within the inner one; a pixel belongs to the shape
// when its centre does. Seen on the screen this is the painter's stroke,
// but it is a list of runs of pixels, within the picture, top row first and
// left to right in a row: the caller writes only those, and can compare
// them with the runs of the previous band.
template <typename Runs> void ellipseRuns(QSize size, const QRectF &rect, double halfWidth, Runs &ring, Runs *inside)
{
    const double cx = rect.center().x();
    const double cy = rect.center().y();
    const double outerA = rect.width() / 2.0 + halfWidth;
    const double outerB = rect.height() / 2.0 + halfWidth;
    const double innerA = rect.width() / 2.0 - halfWidth;
    const double innerB = rect.height() / 2.0 - halfWidth;
    const int width = size.width();
    const int top = std::max(0, static_cast<int>(std::floor(cy - outerB)));
    const int bottom = std::min(size.height() - 1, static_cast<int>(std::ceil(cy + outerB)));
    // Pixels x whose centre lies within `half` of the centre line.
    auto span = [&](double half, int *left, int *right) {
        *left = std::max(0, static_cast<int>(std::ceil(cx - half - 0.5)));
        *right = std::min(width - 1, static_cast<int>(std::floor(cx + half - 0.5)));
        return *left <= *right;
    };
    for (int y = top; y <= bottom; ++y) {
        const double dy = y + 0.5 - cy;
        if (std::abs(dy) >= outerB)
            continue;
        const double qo = dy / outerB;
        const double outerHalf = outerA * std::sqrt(1.0 - qo * qo);
        int left = 0, right = 0;
        if (!span(outerHalf, &left, &right))
            continue;
        int holeLeft = 0, holeRight = -1;
        if (innerA > 0 && innerB > 0 && std::abs(dy) < innerB) {
            const double qi = dy / innerB;
            if (!span(innerA * std::sqrt(1.0 - qi * qi), &holeLeft, &holeRight))
                holeRight = holeLeft - 1;
        }
        if (holeLeft > holeRight) {
            ring.push_back({y, left, right});
            continue;
        }
        const int ringEnd = std::max(left, holeLeft);
        const int ringStart = std::min(right + 1, holeRight + 1);
        if (left < ringEnd)
            ring.push_back({y, left, ringEnd - 1});
        if (ringStart <= right)
            ring.push_back({y, ringStart, right});
        if (inside)
            inside->push_back({y, holeLeft, holeRight});
    }
}

// Calls piece(left, right) for each part of `run` that none of `others`
// covers; `others` are runs of the same row, left to right, not overlapping.
template <typename Run, typename Piece>
void forEachPieceOutside(const Run &run, const Run *others, const Run *othersEnd, Piece piece)
{
    int x = run.left;
    for (; others != othersEnd; ++others) {
        if (others->right < x)
            continue;
        if (others->left > run.right)
            break;
        if (others->left > x)
            piece(x, others->left - 1);
        x = std::max(x, others->right + 1);
        if (x > run.right)
            return;
    }
    if (x <= run.right)
        piece(x, run.right);
}

} // namespace

int ShapeSettingsSource::currentPenWidth() const
{
    return penWidthFromText(currentPenWidthText());
}

int penWidthFromText(const QString &text)
{
    if (text.isEmpty())
        return kDefaultPenWidth;
    bool ok = false;
    const int width = text.toInt(&ok, 10);
    if (!ok)
        return kDefaultPenWidth;
    return std::max(width, 1);
}

int textPixelSize(int points)
{
    return (points * 96 + 36) / 72;
}

ShapeEngine::ShapeEngine(const ShapeSettingsSource *settings) : settings_(settings) {}

void ShapeEngine::setImage(const QImage &picture)
{
    pixelRatio_ = picture.isNull() || picture.devicePixelRatio() <= 0 ? 1.0 : picture.devicePixelRatio();
    image_ = picture.convertToFormat(QImage::Format_RGB32);
    image_.setDevicePixelRatio(1.0);
    state_.screenRect = image_.rect();
    snapshotValid_ = false;
    drawnSinceSnapshot_ = QRegion();
    drawnExactly_ = false;
}

void ShapeEngine::open()
{
    // A stroke cut short by the previous closing does not go on.
    state_.penDown = false;
    state_.screenRect = image_.rect();
    // The snapshot is made for the current picture at the first rubber
    // band (takeSnapshot): a host opened for the pen, the text or the
    // doodle never needs one.
    if (state_.rubberBandTiles.size() != image_.size())
        state_.rubberBandTiles.release();
    snapshotValid_ = false;
    drawnSinceSnapshot_ = QRegion();
    drawnExactly_ = false;
}

void ShapeEngine::release()
{
    state_.rubberBandTiles.release();
    wholeSnapshot_ = QImage();
    snapshotValid_ = false;
    drawnSinceSnapshot_ = QRegion();
    drawnExactly_ = false;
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

void ShapeEngine::applyPenSettings()
{
    if (settings_) {
        penColor_ = settings_->currentPenColor();
        penWidth_ = toPixels(settings_->currentPenWidth());
    } else {
        penColor_ = kDefaultPenColor;
        penWidth_ = toPixels(kDefaultPenWidth);
    }
}

void ShapeEngine::takeSnapshot()
{
    // Nothing is copied yet: each band keeps the tiles it is about to
    // write for the first time (aboutToWrite).
    state_.rubberBandTiles.start(image_.size());
    // The reference way puts back a plain copy of the whole picture.
    if (restore_ == RubberBandRestore::WholePicture)
        wholeSnapshot_ = image_.copy();
    snapshotValid_ = true;
    drawnSinceSnapshot_ = QRegion();
    drawnExactly_ = false;
}

void ShapeEngine::noteDrawn(const QRegion &area)
{
    drawnExactly_ = false;
    if (snapshotValid_)
        drawnSinceSnapshot_ += area;
}

void ShapeEngine::aboutToWrite(const QRegion &area)
{
    if (!watch_ && !snapshotValid_)
        return;
    for (const QRect &piece : area)
        aboutToWrite(piece);
}

void ShapeEngine::restoreFromSnapshot(const QRegion &area)
{
    const QRect bounds = state_.screenRect.intersected(image_.rect());
    const qsizetype stride = image_.bytesPerLine() / 4;
    quint32 *bits = reinterpret_cast<quint32 *>(image_.bits());
    for (const QRect &piece : area) {
        const QRect r = piece.intersected(bounds);
        for (int y = r.top(); y <= r.bottom(); ++y)
            state_.rubberBandTiles.copyRow(image_, y, r.left(), r.right(), bits + y * stride + r.left());
    }
}

void ShapeEngine::restoreSpans()
{
    const qsizetype stride = image_.bytesPerLine() / 4;
    quint32 *bits = reinterpret_cast<quint32 *>(image_.bits());
    for (const RowSpan &span : exactlyDrawn_)
        state_.rubberBandTiles.copyRow(image_, span.y, span.left, span.right, bits + span.y * stride + span.left);
}

void ShapeEngine::writeRuns(const std::vector<RowSpan> &runs, quint32 color)
{
    const qsizetype stride = image_.bytesPerLine() / 4;
    quint32 *bits = reinterpret_cast<quint32 *>(image_.bits());
    for (const RowSpan &run : runs) {
        quint32 *row = bits + run.y * stride;
        std::fill(row + run.left, row + run.right + 1, color);
    }
}

void ShapeEngine::changeRuns(const std::vector<RowSpan> &before, const std::vector<RowSpan> &after, quint32 color,
                             bool sameColor)
{
    // Row by row: put back what only the old band covered and paint what
    // only the new one covers. The two bands of one drag mostly lie on each
    // other, so most of their pixels are not touched at all, and memory is
    // what this costs at 4K, not arithmetic.
    const qsizetype stride = image_.bytesPerLine() / 4;
    quint32 *bits = reinterpret_cast<quint32 *>(image_.bits());
    const KeptTiles &snapshot = state_.rubberBandTiles;
    const RowSpan *oldRun = before.data();
    const RowSpan *const oldEnd = oldRun + before.size();
    const RowSpan *newRun = after.data();
    const RowSpan *const newEnd = newRun + after.size();
    while (oldRun != oldEnd || newRun != newEnd) {
        const int y = std::min(oldRun != oldEnd ? oldRun->y : std::numeric_limits<int>::max(),
                               newRun != newEnd ? newRun->y : std::numeric_limits<int>::max());
        const RowSpan *oldRowEnd = oldRun;
        while (oldRowEnd != oldEnd && oldRowEnd->y == y)
            ++oldRowEnd;
        const RowSpan *newRowEnd = newRun;
        while (newRowEnd != newEnd && newRowEnd->y == y)
            ++newRowEnd;
        quint32 *row = bits + y * stride;
        for (const RowSpan *run = oldRun; run != oldRowEnd; ++run)
            forEachPieceOutside(*run, newRun, newRowEnd,
                                [&](int left, int right) { snapshot.copyRow(image_, y, left, right, row + left); });
        for (const RowSpan *run = newRun; run != newRowEnd; ++run) {
            const auto paint = [&](int left, int right) { std::fill(row + left, row + right + 1, color); };
            if (sameColor)
                forEachPieceOutside(*run, oldRun, oldRowEnd, paint);
            else
                paint(run->left, run->right);
        }
        oldRun = oldRowEnd;
        newRun = newRowEnd;
    }
}

QRegion ShapeEngine::press(ShapeTool tool, QPoint at)
{
    state_.penDown = true;
    state_.origin = at;
    if (tool == ShapeTool::Polygon && state_.vertexCount == 1)
        state_.polyPoints = {at};
    // Only the rubber-band tools put the snapshot back; the others draw
    // straight on, so they need no copy of the whole picture.
    snapshotValid_ = false;
    if (restoresBeforeDrawing(tool))
        takeSnapshot();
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

QRegion ShapeEngine::drawBand(ShapeTool tool, QPoint at)
{
    if (!snapshotValid_)
        takeSnapshot();

    const QRect bounds = image_.rect();
    bool filled = false;
    QColor fillColor;
    if (tool == ShapeTool::Ellipse || tool == ShapeTool::Rectangle) {
        const int fillIndex = settings_ ? settings_->currentFillIndex() : 0;
        filled = fillIndex != 0;
        if (filled)
            fillColor = settings_ ? settings_->currentFillColor() : kDefaultFillColor;
    }

    // What the new band will touch, and what it surely paints over.
    QPoint from;
    QRectF shapeRect;
    QRegion cover;
    QRect paintedOver;
    switch (tool) {
    case ShapeTool::Line:
        from = state_.origin;
        cover = lineCover(from, at, penWidth_, bounds);
        break;
    case ShapeTool::Polygon:
        from = state_.polyPoints.size() >= state_.vertexCount ? state_.polyPoints.at(state_.vertexCount - 1)
                                                              : state_.origin;
        cover = lineCover(from, at, penWidth_, bounds);
        break;
    case ShapeTool::Ellipse:
        shapeRect = dragRect(state_.origin, at);
        if (filled) {
            cover = filledShapeCover(shapeRect, penWidth_, bounds);
            paintedOver = filledEllipseInterior(shapeRect);
        } else {
            cover = ellipseOutlineCover(shapeRect, penWidth_, bounds);
        }
        break;
    case ShapeTool::Rectangle:
        shapeRect = dragRect(state_.origin, at);
        if (filled) {
            cover = filledShapeCover(shapeRect, penWidth_, bounds);
            paintedOver = filledRectangleInterior(shapeRect);
        } else {
            cover = rectangleOutlineCover(shapeRect, penWidth_, bounds);
        }
        break;
    default:
        return {};
    }

    const bool ringEllipse = tool == ShapeTool::Ellipse && penWidth_ >= kRingPenWidth;
    const quint32 penValue = penColor_.rgb() | 0xFF000000u;
    // The previous band's runs are compared with the new band's below.
    const bool changeRing = ringEllipse && !filled && drawnExactly_ && restore_ == RubberBandRestore::DirtyArea;
    QRegion changed;
    if (restore_ == RubberBandRestore::WholePicture) {
        if (watch_)
            watch_->aboutToWrite(bounds);
        if (wholeSnapshot_.size() == image_.size())
            std::memcpy(image_.bits(), wholeSnapshot_.constBits(), static_cast<size_t>(image_.sizeInBytes()));
        else
            restoreFromSnapshot(QRegion(bounds));
        changed = QRegion(bounds);
    } else {
        // Outside drawnSinceSnapshot_ the picture still equals the snapshot,
        // so putting back just that area is the same as putting back all.
        changed = drawnSinceSnapshot_ + cover;
        // (A ring that follows a ring puts back only what changed, below.)
        if (changeRing) {
        } else if (drawnExactly_) {
            restoreSpans();
        } else {
            restoreFromSnapshot(paintedOver.isEmpty() ? drawnSinceSnapshot_ : drawnSinceSnapshot_ - paintedOver);
        }
    }
    drawnSinceSnapshot_ = QRegion();
    drawnExactly_ = false;
    // What was put back above was written by earlier bands of this press,
    // and so told already.
    aboutToWrite(cover);

    bool paintedExactly = false;
    if (ringEllipse) {
        nextRuns_.clear();
        insideRuns_.clear();
        ellipseRuns(image_.size(), shapeRect, penWidth_ / 2.0, nextRuns_, filled ? &insideRuns_ : nullptr);
        if (changeRing) {
            changeRuns(exactlyDrawn_, nextRuns_, penValue, exactColor_ == penValue);
        } else {
            writeRuns(nextRuns_, penValue);
            if (filled)
                writeRuns(insideRuns_, fillColor.rgb() | 0xFF000000u);
        }
        exactlyDrawn_.swap(nextRuns_);
        exactColor_ = penValue;
        paintedExactly = true;
    } else {
        QPainter painter(&image_);
        painter.setPen(currentPen());
        if (filled)
            painter.setBrush(fillColor);
        else
            painter.setBrush(Qt::NoBrush);
        switch (tool) {
        case ShapeTool::Line:
        case ShapeTool::Polygon:
            painter.drawLine(from, at);
            break;
        case ShapeTool::Ellipse:
            painter.drawEllipse(shapeRect);
            break;
        case ShapeTool::Rectangle:
            painter.drawRect(shapeRect);
            break;
        default:
            break;
        }
    }
    position_ = at;
    noteDrawn(cover);
    // A filled band is put back more cheaply by the area less its inside,
    // which the next fill paints over anyway.
    drawnExactly_ = paintedExactly && !filled && restore_ == RubberBandRestore::DirtyArea;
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
    snapshotValid_ = false;
    drawnSinceSnapshot_ = QRegion();
    drawnExactly_ = false;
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
    if (!image_.rect().contains(at))
        return {};
    const QColor penColor = settings_ ? settings_->currentPenColor() : kDefaultPenColor;
    const quint32 fill = penColor.rgb() | 0xFF000000u;
    const int width = image_.width();
    const int height = image_.height();
    const qsizetype stride = image_.bytesPerLine() / 4;
    quint32 *bits = reinterpret_cast<quint32 *>(image_.bits());
    const quint32 target = bits[at.y() * stride + at.x()];
    if (target == fill)
        return {};

    // Scanline filling with spans that remember where they came from: a
    // span is a run of row `y` just filled, and the row it still has to look
    // at is y + dy. Runs found there are filled at once, while they are in
    // the cache, and only the parts of a run that reach past its parent's
    // ends are looked at again in the parent's row. Every pixel is read about
    // once and written once, which is what a page-sized fill at 4K needs.
    std::vector<FillSpan> &stack = fillStack_;
    stack.clear();
    auto push = [&](int y, int left, int right, int dy) {
        if (y + dy >= 0 && y + dy < height)
            stack.push_back({y, left, right, dy});
    };
    // The seed's row is reached from a pretend parent one pixel wide below
    // it; the seed's run looks up, and down through the parts that reach past
    // that pixel, and the pretend parent one pixel wide in the seed's row
    // looks down below the seed itself.
    push(at.y(), at.x(), at.x(), 1);
    push(at.y() + 1, at.x(), at.x(), -1);
    int minX = at.x(), maxX = at.x(), minY = at.y(), maxY = at.y();
    while (!stack.empty()) {
        const FillSpan parent = stack.back();
        stack.pop_back();
        const int y = parent.y + parent.dy;
        quint32 *row = bits + y * stride;
        int x = parent.left;
        bool firstRun = true;
        while (x <= parent.right) {
            if (row[x] != target) {
                ++x;
                firstRun = false;
                continue;
            }
            // The run's ends are found before it is written, so that its
            // old pixels can be kept first.
            int left = x;
            if (firstRun) {
                while (left > 0 && row[left - 1] == target)
                    --left;
            }
            while (x < width && row[x] == target)
                ++x;
            const int right = x - 1;
            aboutToWrite(QRect(left, y, right - left + 1, 1));
            std::fill(row + left, row + x, fill);
            minX = std::min(minX, left);
            maxX = std::max(maxX, right);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            push(y, left, right, parent.dy);
            if (left < parent.left)
                push(y, left, parent.left - 1, -parent.dy);
            if (right > parent.right)
                push(y, parent.right + 1, right, -parent.dy);
            firstRun = false;
        }
    }
    const QRegion changed(QRect(QPoint(minX, minY), QPoint(maxX, maxY)));
    noteDrawn(changed);
    return changed;
}

QRegion ShapeEngine::drawText(const QString &text, QPoint topLeft, int points)
{
    if (text.isEmpty())
        return {};
    const QColor color = settings_ ? settings_->currentPenColor() : kDefaultPenColor;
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

void ShapeTextBox::place(QPoint at)
{
    topLeft_ = at;
    shown_ = true;
}

ShapeTextBox::ClickResult ShapeTextBox::click(QPoint at, const QString &boxText, ShapeEngine &engine, int points,
                                              QRegion *changed)
{
    if (!shown_) {
        place(at);
        if (changed)
            *changed = QRegion();
        return ClickResult::Placed;
    }
    const QRegion drawn = commit(boxText, engine, points);
    if (changed)
        *changed = drawn;
    return ClickResult::Committed;
}

QRegion ShapeTextBox::commit(const QString &boxText, ShapeEngine &engine, int points)
{
    shown_ = false;
    return engine.drawText(boxText, topLeft_, points);
}

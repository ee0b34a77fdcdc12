#include "annotation/rubber_band.h"

#include "annotation/page_write_watch.h"
#include "annotation/shape_cover.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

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

template <typename Runs> void writeRuns(QImage &picture, const Runs &runs, quint32 color)
{
    const qsizetype stride = picture.bytesPerLine() / 4;
    quint32 *bits = reinterpret_cast<quint32 *>(picture.bits());
    for (const auto &run : runs) {
        quint32 *row = bits + run.y * stride;
        std::fill(row + run.left, row + run.right + 1, color);
    }
}

} // namespace

void RubberBand::start(const QImage &picture)
{
    // Nothing is copied yet: each band keeps the tiles it is about to
    // write for the first time (keep()).
    tiles_.start(picture.size());
    // The reference way puts back a plain copy of the whole picture.
    if (restore_ == Restore::WholePicture)
        wholeSnapshot_ = picture.copy();
    active_ = true;
    drawnSinceSnapshot_ = QRegion();
    drawnExactly_ = false;
}

void RubberBand::end()
{
    active_ = false;
    drawnSinceSnapshot_ = QRegion();
    drawnExactly_ = false;
}

void RubberBand::reopen(QSize pictureSize)
{
    // The snapshot is made for the current picture at the first band
    // (start): a host opened for the pen, the text or the doodle never
    // needs one.
    if (tiles_.size() != pictureSize)
        tiles_.release();
    end();
}

void RubberBand::release()
{
    tiles_.release();
    wholeSnapshot_ = QImage();
    end();
}

void RubberBand::noteDrawn(const QRegion &area)
{
    drawnExactly_ = false;
    if (active_)
        drawnSinceSnapshot_ += area;
}

void RubberBand::keepAndTell(const QImage &picture, const QRegion &area, PageWriteWatch *watch)
{
    for (const QRect &piece : area) {
        keep(picture, piece);
        if (watch)
            watch->aboutToWrite(piece);
    }
}

void RubberBand::restoreFromSnapshot(QImage &picture, const QRegion &area) const
{
    const QRect bounds = picture.rect();
    const qsizetype stride = picture.bytesPerLine() / 4;
    quint32 *bits = reinterpret_cast<quint32 *>(picture.bits());
    for (const QRect &piece : area) {
        const QRect r = piece.intersected(bounds);
        for (int y = r.top(); y <= r.bottom(); ++y)
            tiles_.copyRow(picture, y, r.left(), r.right(), bits + y * stride + r.left());
    }
}

void RubberBand::restoreSpans(QImage &picture) const
{
    const qsizetype stride = picture.bytesPerLine() / 4;
    quint32 *bits = reinterpret_cast<quint32 *>(picture.bits());
    for (const RowSpan &span : exactlyDrawn_)
        tiles_.copyRow(picture, span.y, span.left, span.right, bits + span.y * stride + span.left);
}

void RubberBand::changeRuns(QImage &picture, const std::vector<RowSpan> &before, const std::vector<RowSpan> &after,
                            quint32 color, bool sameColor) const
{
    // Row by row: put back what only the old band covered and paint what
    // only the new one covers. The two bands of one drag mostly lie on each
    // other, so most of their pixels are not touched at all, and memory is
    // what this costs at 4K, not arithmetic.
    const qsizetype stride = picture.bytesPerLine() / 4;
    quint32 *bits = reinterpret_cast<quint32 *>(picture.bits());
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
                                [&](int left, int right) { tiles_.copyRow(picture, y, left, right, row + left); });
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

QRegion RubberBand::draw(QImage &picture, const Shape &shape, PageWriteWatch *watch)
{
    if (!active_)
        start(picture);

    const QRect bounds = picture.rect();
    const ShapeTool tool = shape.tool;
    const bool filled = shape.filled && (tool == ShapeTool::Ellipse || tool == ShapeTool::Rectangle);
    const int penWidth = shape.penWidth;

    // What the new band will touch, and what it surely paints over.
    QRectF shapeRect;
    QRegion cover;
    QRect paintedOver;
    switch (tool) {
    case ShapeTool::Line:
    case ShapeTool::Polygon:
        cover = lineCover(shape.from, shape.to, penWidth, bounds);
        break;
    case ShapeTool::Ellipse:
        shapeRect = dragRect(shape.from, shape.to);
        if (filled) {
            cover = filledShapeCover(shapeRect, penWidth, bounds);
            paintedOver = filledEllipseInterior(shapeRect);
        } else {
            cover = ellipseOutlineCover(shapeRect, penWidth, bounds);
        }
        break;
    case ShapeTool::Rectangle:
        shapeRect = dragRect(shape.from, shape.to);
        if (filled) {
            cover = filledShapeCover(shapeRect, penWidth, bounds);
            paintedOver = filledRectangleInterior(shapeRect);
        } else {
            cover = rectangleOutlineCover(shapeRect, penWidth, bounds);
        }
        break;
    default:
        return {};
    }

    const bool ringEllipse = tool == ShapeTool::Ellipse && penWidth >= kRingPenWidth;
    const quint32 penValue = shape.penColor.rgb() | 0xFF000000u;
    // The previous band's runs are compared with the new band's below.
    const bool changeRing = ringEllipse && !filled && drawnExactly_ && restore_ == Restore::DirtyArea;
    QRegion changed;
    if (restore_ == Restore::WholePicture) {
        if (watch)
            watch->aboutToWrite(bounds);
        if (wholeSnapshot_.size() == picture.size())
            std::memcpy(picture.bits(), wholeSnapshot_.constBits(), static_cast<size_t>(picture.sizeInBytes()));
        else
            restoreFromSnapshot(picture, QRegion(bounds));
        changed = QRegion(bounds);
    } else {
        // Outside drawnSinceSnapshot_ the picture still equals the snapshot,
        // so putting back just that area is the same as putting back all.
        changed = drawnSinceSnapshot_ + cover;
        // (A ring that follows a ring puts back only what changed, below.)
        if (changeRing) {
        } else if (drawnExactly_) {
            restoreSpans(picture);
        } else {
            restoreFromSnapshot(picture,
                                paintedOver.isEmpty() ? drawnSinceSnapshot_ : drawnSinceSnapshot_ - paintedOver);
        }
    }
    drawnSinceSnapshot_ = QRegion();
    drawnExactly_ = false;
    // What was put back above was written by earlier bands of this press,
    // and so told already.
    keepAndTell(picture, cover, watch);

    bool paintedExactly = false;
    if (ringEllipse) {
        nextRuns_.clear();
        insideRuns_.clear();
        ellipseRuns(picture.size(), shapeRect, penWidth / 2.0, nextRuns_, filled ? &insideRuns_ : nullptr);
        if (changeRing) {
            changeRuns(picture, exactlyDrawn_, nextRuns_, penValue, exactColor_ == penValue);
        } else {
            writeRuns(picture, nextRuns_, penValue);
            if (filled)
                writeRuns(picture, insideRuns_, shape.fillColor.rgb() | 0xFF000000u);
        }
        exactlyDrawn_.swap(nextRuns_);
        exactColor_ = penValue;
        paintedExactly = true;
    } else {
        QPainter painter(&picture);
        // Round ends and joins, as the pen's strokes have.
        painter.setPen(QPen(shape.penColor, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (filled)
            painter.setBrush(shape.fillColor);
        else
            painter.setBrush(Qt::NoBrush);
        switch (tool) {
        case ShapeTool::Line:
        case ShapeTool::Polygon:
            painter.drawLine(shape.from, shape.to);
            break;
        case ShapeTool::Ellipse: {
            // As a path: the painter's own ellipse with a one-pixel pen strays
            // past the ends of a flat one (17 pixels at 160 by 3), beyond
            // the cover and even beyond a clip, and the band would leave
            // those dots behind.
            QPainterPath outline;
            outline.addEllipse(shapeRect);
            painter.drawPath(outline);
            break;
        }
        case ShapeTool::Rectangle:
            painter.drawRect(shapeRect);
            break;
        default:
            break;
        }
    }
    noteDrawn(cover);
    // A filled band is put back more cheaply by the area less its inside,
    // which the next fill paints over anyway.
    drawnExactly_ = paintedExactly && !filled && restore_ == Restore::DirtyArea;
    return changed;
}

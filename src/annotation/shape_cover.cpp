#include "annotation/shape_cover.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace {

// Rows are grouped in strips of this height; each strip gets the x-range(s)
// the stroke reaches inside it. Smaller strips follow a slanted stroke more
// tightly but make more rectangles.
constexpr int kStripHeight = 16;

// Half the pen plus room for rounding of the aliased rasteriser.
double reach(int penWidth)
{
    return std::max(penWidth, 1) / 2.0 + 2.0;
}

QRect pixelRect(double left, double top, double right, double bottom)
{
    const int l = static_cast<int>(std::floor(left));
    const int t = static_cast<int>(std::floor(top));
    const int r = static_cast<int>(std::ceil(right));
    const int b = static_cast<int>(std::ceil(bottom));
    return QRect(QPoint(l, t), QPoint(r, b));
}

// Builds a region from strips that are already sorted top to bottom and
// left to right and do not overlap, which is QRegion's own banded form.
QRegion bandedRegion(QList<QRect> &rects)
{
    QRegion region;
    if (!rects.isEmpty())
        region.setRects(rects.constData(), static_cast<int>(rects.size()));
    return region;
}

} // namespace

QRegion lineCover(QPointF a, QPointF b, int penWidth, const QRect &bounds)
{
    const double d = reach(penWidth);
    if (a.y() > b.y())
        std::swap(a, b);
    const QRect box =
        pixelRect(std::min(a.x(), b.x()) - d, a.y() - d, std::max(a.x(), b.x()) + d, b.y() + d).intersected(bounds);
    if (box.isEmpty())
        return {};
    const double dy = b.y() - a.y();
    if (box.height() <= 2 * kStripHeight || dy < 1.0)
        return QRegion(box);

    QList<QRect> rects;
    for (int y0 = box.top(); y0 <= box.bottom(); y0 += kStripHeight) {
        const int y1 = std::min(y0 + kStripHeight, box.bottom() + 1);
        // The part of the segment within reach of these rows.
        const double t0 = std::clamp((y0 - d - a.y()) / dy, 0.0, 1.0);
        const double t1 = std::clamp((y1 + d - a.y()) / dy, 0.0, 1.0);
        const double x0 = a.x() + (b.x() - a.x()) * t0;
        const double x1 = a.x() + (b.x() - a.x()) * t1;
        const QRect strip =
            pixelRect(std::min(x0, x1) - d, y0, std::max(x0, x1) + d, y1 - 1).intersected(bounds).intersected(box);
        if (!strip.isEmpty())
            rects.append(QRect(strip.left(), y0, strip.width(), y1 - y0));
    }
    return bandedRegion(rects);
}

QRegion rectangleOutlineCover(const QRectF &rect, int penWidth, const QRect &bounds)
{
    const double d = reach(penWidth);
    const QRectF r = rect.normalized();
    const QRect outer = pixelRect(r.left() - d, r.top() - d, r.right() + d, r.bottom() + d);
    const QRect hole = pixelRect(r.left() + d, r.top() + d, r.right() - d, r.bottom() - d).adjusted(1, 1, -1, -1);
    QRegion region(outer.intersected(bounds));
    if (hole.width() > 0 && hole.height() > 0)
        region -= hole;
    return region;
}

QRegion ellipseOutlineCover(const QRectF &rect, int penWidth, const QRect &bounds)
{
    const QRectF r = rect.normalized();
    const double a = r.width() / 2.0;
    const double b = r.height() / 2.0;
    // The curve is drawn as Bezier pieces, which stray from the true ellipse
    // by a tiny fraction of its radius.
    const double d = reach(penWidth) + std::max(a, b) * 0.001;
    const QRect box = pixelRect(r.left() - d, r.top() - d, r.right() + d, r.bottom() + d).intersected(bounds);
    if (box.isEmpty())
        return {};
    if (box.height() <= 2 * kStripHeight || box.width() <= 2 * kStripHeight || b < 1.0)
        return QRegion(box);

    const double cx = r.center().x();
    const double cy = r.center().y();
    auto halfWidthAt = [&](double distanceFromCentre) {
        const double q = distanceFromCentre / b;
        return a * std::sqrt(std::max(0.0, 1.0 - q * q));
    };

    QList<QRect> rects;
    for (int y0 = box.top(); y0 <= box.bottom(); y0 += kStripHeight) {
        const int y1 = std::min(y0 + kStripHeight, box.bottom() + 1);
        // Curve points within reach of these rows have y in [lo, hi].
        const double lo = std::max(y0 - d, cy - b);
        const double hi = std::min(y1 + d, cy + b);
        if (lo > hi)
            continue;
        const double nearest = (lo <= cy && cy <= hi) ? 0.0 : std::min(std::abs(lo - cy), std::abs(hi - cy));
        const double farthest = std::max(std::abs(lo - cy), std::abs(hi - cy));
        const double outerHalf = halfWidthAt(nearest) + d;
        const double innerHalf = halfWidthAt(farthest) - d;
        auto addSpan = [&](double left, double right) {
            const QRect span = pixelRect(left, y0, right, y1 - 1).intersected(box);
            if (!span.isEmpty())
                rects.append(QRect(span.left(), y0, span.width(), y1 - y0));
        };
        if (innerHalf <= 1.0) {
            addSpan(cx - outerHalf, cx + outerHalf);
        } else {
            // Keep the two spans apart by at least one pixel so they stay
            // separate rectangles of the band.
            const QRect left = pixelRect(cx - outerHalf, y0, cx - innerHalf, y1 - 1);
            const QRect right = pixelRect(cx + innerHalf, y0, cx + outerHalf, y1 - 1);
            if (right.left() <= left.right() + 1)
                addSpan(cx - outerHalf, cx + outerHalf);
            else {
                addSpan(cx - outerHalf, cx - innerHalf);
                addSpan(cx + innerHalf, cx + outerHalf);
            }
        }
    }
    return bandedRegion(rects);
}

QRect filledShapeCover(const QRectF &rect, int penWidth, const QRect &bounds)
{
    const double d = reach(penWidth);
    const QRectF r = rect.normalized();
    return pixelRect(r.left() - d, r.top() - d, r.right() + d, r.bottom() + d).intersected(bounds);
}

QRect filledRectangleInterior(const QRectF &rect)
{
    const QRectF r = rect.normalized();
    const QRect inner = pixelRect(r.left(), r.top(), r.right(), r.bottom()).adjusted(2, 2, -2, -2);
    return inner.isValid() ? inner : QRect();
}

QRect filledEllipseInterior(const QRectF &rect)
{
    // The rectangle inscribed in the ellipse, its corners on the curve at
    // 45 degrees, less a margin.
    const QRectF r = rect.normalized();
    const double k = 1.0 / std::sqrt(2.0);
    const double hx = r.width() / 2.0 * k;
    const double hy = r.height() / 2.0 * k;
    const QPointF c = r.center();
    const QRect inner = pixelRect(c.x() - hx, c.y() - hy, c.x() + hx, c.y() + hy).adjusted(3, 3, -3, -3);
    return inner.isValid() ? inner : QRect();
}

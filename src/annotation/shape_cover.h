#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRegion>

// The pixels a stroke can touch, worked out from its geometry rather than
// from its bounding box: a long diagonal line or a large ellipse outline
// covers a thin band, not the whole screen. Each result is generous by a
// couple of pixels for the rasteriser's rounding and the curve approximation,
// and clipped to `bounds`. Rubber-banding restores and repaints only these
// areas, so an area that is too small shows as a trail: the property tests
// compare against restoring the whole picture.

// A straight stroke from a to b with the given pen width (round caps).
QRegion lineCover(QPointF a, QPointF b, int penWidth, const QRect &bounds);

// The outline of an axis-aligned rectangle, the pen centred on its edges.
QRegion rectangleOutlineCover(const QRectF &rect, int penWidth, const QRect &bounds);

// The outline of the ellipse inscribed in `rect`, the pen centred on it.
QRegion ellipseOutlineCover(const QRectF &rect, int penWidth, const QRect &bounds);

// A filled shape with its outline: the rectangle grown by the pen.
QRect filledShapeCover(const QRectF &rect, int penWidth, const QRect &bounds);

// Pixels surely painted over by a solid fill of the rectangle or ellipse
// (possibly empty): they need no restoring before the fill is drawn.
QRect filledRectangleInterior(const QRectF &rect);
QRect filledEllipseInterior(const QRectF &rect);

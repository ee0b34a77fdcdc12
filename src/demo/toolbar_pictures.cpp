/*
 * Renders the toolbar's SVG into images. toolIcon() measures one tile in the drawing, picks the
 * scale at which that tile fills the icon, has renderToolbar() draw the whole toolbar at that
 * scale and cuts the tile out through a round clip. The icon is thus drawn at its final size
 * rather than enlarged from a smaller picture.
 */
#include "demo/toolbar_pictures.h"

#include "demo/help_text.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cmath>

namespace {

// The radius of the tile drawn at `centre`, its white rim included, read
// from the drawing's circles; tiles differ a little in size.
double tileRadius(const QString &svg, const QPointF &centre)
{
    // Matches only circles that list cx, cy and r in this order, with a six-digit hex fill later
    // in the same tag.
    static const QRegularExpression circle(
        QStringLiteral(R"re(<circle cx="([\d.]+)" cy="([\d.]+)" r="([\d.]+)"[^>]*fill="#[0-9a-fA-F]{6}")re"));
    for (auto it = circle.globalMatch(svg); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (qFuzzyCompare(m.captured(1).toDouble(), centre.x()) && qFuzzyCompare(m.captured(2).toDouble(), centre.y()))
            return m.captured(3).toDouble() + 0.6;
    }
    // Used when no circle matches the centre.
    return 13.6;
}

} // namespace

QImage renderToolbar(const QString &svgSource, double scale, const QPointF *hoverCentre)
{
    QSvgRenderer renderer(toolbarDrawing(svgSource, hoverCentre).toUtf8());
    QImage image(int(std::ceil(120 * scale)), int(std::ceil(211 * scale)), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before drawing.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, QRectF(0, 0, 120 * scale, 211 * scale));
    return image;
}

QImage toolIcon(const QString &svgSource, const QPointF &centre, int size)
{
    const double r = tileRadius(svgSource, centre);
    // Makes the tile's diameter equal to size: with r 13.6 and size 150 the scale is 150 / 27.2,
    // about 5.51, and the whole toolbar comes out 662 pixels wide.
    const double scale = size / (2 * r);
    const QImage big = renderToolbar(svgSource, scale);
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath round;
    round.addEllipse(QRectF(0, 0, size, size));
    p.setClipPath(round);
    // The source rectangle is in pixels of the big image, hence the tile's top-left corner times
    // scale.
    p.drawImage(QPointF(0, 0), big, QRectF((centre - QPointF(r, r)) * scale, QSizeF(size, size)));
    return icon;
}

#pragma once

#include <QImage>
#include <QPointF>
#include <QString>

// Pictures of the toolbar for teaching about it, drawn from the toolbar's
// own drawing at any size.

// The whole toolbar `scale` times its 120 x 211 size, with the hover ring on
// `hoverCentre` when given.
QImage renderToolbar(const QString &svgSource, double scale, const QPointF *hoverCentre = nullptr);

// One button's round tile alone, `size` pixels across, on a transparent
// ground.
QImage toolIcon(const QString &svgSource, const QPointF &centre, int size);

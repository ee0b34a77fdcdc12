#pragma once

#include "annotation/shape_engine.h"

// The doodle pointer's pen, from the settings file: the colour text and the
// width as read at each doodle opening.
class DoodleSettings : public ShapeSettingsSource {
public:
    QString colourName = QStringLiteral("clRed");
    int width = kDefaultPenWidth;

    // A colour text that is neither a colour name nor a number draws red.
    QColor PenColor() const override;
    QString PenWidthText() const override { return QString::number(width); }
    int FillIndex() const override { return 0; }
    QColor FillColor() const override { return kDefaultFillColor; }
};

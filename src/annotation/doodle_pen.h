#pragma once

#include "annotation/shape_settings_source.h"

#include <algorithm>

// The doodle pointer's pen, from the settings file: the colour text and the
// width as read at each doodle opening.
class DoodleSettings : public ShapeSettingsSource {
public:
    QString colorName = QStringLiteral("clRed");
    int width = kDefaultPenWidth;

    // A colour text that is neither a colour name nor a number draws red.
    QColor currentPenColor() const override;
    QString currentPenWidthText() const override { return QString::number(width); }
    int currentPenWidth() const override { return std::max(width, 1); }
    int currentFillIndex() const override { return 0; }
    QColor currentFillColor() const override { return kDefaultFillColor; }
};

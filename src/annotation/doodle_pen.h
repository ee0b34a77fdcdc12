#pragma once

#include "annotation/shape_settings_source.h"

#include <algorithm>

// The doodle pointer's pen, from the settings file: the colour text and the
// width as read at each doodle opening.
class DoodleSettings : public ShapeSettingsSource {
public:
    int width = kDefaultPenWidth;

    // The colour text is read once, here, rather than at every move of a
    // stroke. A text that is neither a colour name nor a number draws red.
    void setColorName(const QString &text);
    const QString &colorName() const { return colorName_; }

    QColor currentPenColor() const override { return penColor_; }
    QString currentPenWidthText() const override { return QString::number(width); }
    int currentPenWidth() const override { return std::max(width, 1); }
    int currentFillIndex() const override { return 0; }
    QColor currentFillColor() const override { return kDefaultFillColor; }

private:
    QString colorName_ = QStringLiteral("clRed");
    QColor penColor_ = kDefaultPenColor;
};

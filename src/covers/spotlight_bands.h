#pragma once

#include <QRect>
#include <QSize>

// The spotlight's two see-through bands and their rules, without a window:
// a horizontal band along the top edge whose height is its thickness, and
// a vertical band along the left edge whose width is its thickness. One of
// them is shown at a time; the other keeps its thickness.
class SpotlightBands {
public:
    // The thicknesses each opening starts from.
    static constexpr int kVerticalStart = 106;
    static constexpr int kHorizontalStart = 73;
    static constexpr int kStep = 10;
    // The bands' outline, part of the black cover.
    static constexpr int kOutline = 3;

    void reset(int verticalWidth = kVerticalStart, int horizontalHeight = kHorizontalStart);

    bool vertical() const { return vertical_; }
    int verticalWidth() const { return verticalWidth_; }
    int horizontalHeight() const { return horizontalHeight_; }
    // The shown band's thickness.
    int thickness() const { return vertical_ ? verticalWidth_ : horizontalHeight_; }

    // Space: the other band.
    void toggle() { vertical_ = !vertical_; }
    // Wheel down: 10 thicker while thinner than the screen. Stops the
    // uncovering.
    void wheelDown(const QSize &screen);
    // Wheel up: 10 thinner while thicker than 10. The uncovering goes on.
    void wheelUp();

    // The uncovering after a click on the cover: the shown band grows by 10
    // each step until it is no thinner than the screen.
    void startUncovering() { uncovering_ = true; }
    void stopUncovering() { uncovering_ = false; }
    bool uncovering() const { return uncovering_; }
    // One step; false once the band covers the screen (the spotlight then
    // closes and the uncovering is over).
    bool uncoverStep(const QSize &screen);

    // The shown band's bounds, from the screen's top-left corner.
    QRect band(const QSize &screen) const;
    // The see-through inside of the shown band, within its outline.
    QRect hole(const QSize &screen) const;

private:
    int limit(const QSize &screen) const { return vertical_ ? screen.width() : screen.height(); }

    int verticalWidth_ = kVerticalStart;
    int horizontalHeight_ = kHorizontalStart;
    bool vertical_ = false;
    bool uncovering_ = false;
};

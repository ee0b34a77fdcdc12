#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <vector>

class PageWriteWatch;

// The whiteboard's fill: the connected area (left, right, up, down) of the
// clicked pixel's colour becomes one colour. One object serves a host's
// every fill, so that a page-sized fill does not grow its work list again
// each time.
class FloodFill {
public:
    // Fills from `at` in `picture` (Format_RGB32) with `color` and returns
    // the bounding rectangle of the pixels it wrote: empty when `at` lies
    // outside the picture or already has that colour. Each run of pixels is
    // announced to `watch` (if any) just before it is written.
    QRect fill(QImage &picture, QPoint at, QRgb color, PageWriteWatch *watch);

private:
    // A run of row y just filled, whose row y + dy is still to be looked at.
    struct Span {
        int y, left, right, dy;
    };
    std::vector<Span> stack_;
};

#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

// An area of a 32-bit page kept as runs of equal pixels: what undo keeps of
// a step. Drawing on a board or a slide leaves long runs (the white of the
// board, a filled shape, a thick stroke), so a cleared board takes a small
// part of its pixels' size; pixels without runs cost one word more per
// stretch than they would as they are.
class PixelRuns {
public:
    PixelRuns() = default;
    // The pixels of `area` (inside the page) of a 32-bit page.
    PixelRuns(const QImage &page, const QRect &area);

    QSize size() const { return size_; }
    bool isNull() const { return size_.isEmpty(); }
    // What the kept pixels take, in bytes.
    qsizetype bytes() const { return qsizetype(words_.size() * sizeof(quint32)); }

    // Writes the pixels back into the page (32-bit, the same format), with
    // their top-left corner at `at`; the area must lie inside the page.
    void writeInto(QImage &page, const QPoint &at) const;
    // The pixels as an image of their own (QImage::Format_RGB32).
    QImage toImage() const;

private:
    QSize size_;
    // A word with the top bit set starts a run: its count, then the pixel.
    // Otherwise it counts the single pixels that follow it.
    std::vector<quint32> words_;
};

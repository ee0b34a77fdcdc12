#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

// An area of a 32-bit page kept as runs of equal pixels: what undo keeps of
// a step. Drawing on a board or a slide leaves long runs (the white of the
// board, a filled shape, a thick stroke), so a cleared board takes a small
// part of its pixels' size. Pixels without runs (a photo) are kept as they
// are, so they cost no more than their size.
class PixelRuns {
public:
    PixelRuns() = default;
    // The pixels of `area` (inside the page) of a 32-bit page.
    PixelRuns(const QImage &page, const QRect &area);

    QSize size() const { return size_; }
    bool isNull() const { return size_.isEmpty(); }
    // Whether the pixels are kept as they are (they have too few runs).
    bool isPlain() const { return plain_; }
    // What the kept pixels take, in bytes.
    qsizetype bytes() const { return qsizetype(words_.size() * sizeof(quint32)); }
    // Whether the area of a page would be kept plain.
    static bool wouldBePlain(const QImage &page, const QRect &area);

    // Writes the pixels back into the page (32-bit, the same format), with
    // their top-left corner at `at`; the area must lie inside the page.
    void writeInto(QImage &page, const QPoint &at) const;
    // Exchanges plain pixels with the page's at `at`, without new memory:
    // they then hold what the page had there.
    void swapWith(QImage &page, const QPoint &at);
    // The pixels as an image of their own (QImage::Format_RGB32).
    QImage toImage() const;

private:
    QSize size_;
    bool plain_ = false;
    // Plain: the pixels row by row. Otherwise a word with the top bit set
    // starts a run (its count, then the pixel); any other word counts the
    // single pixels that follow it.
    std::vector<quint32> words_;
};

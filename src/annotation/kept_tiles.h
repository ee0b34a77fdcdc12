#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

// The old pixels of the parts of a picture that are about to be written:
// the picture is cut into tiles of 64 x 64 pixels, and the first time an
// area of a tile is announced, the whole tile is copied aside. What was
// never announced is still on the picture as it was. So "the picture as it
// was" costs only the tiles that change, never a copy of the whole picture
// (8 MB at 1080p, 33 MB at 4K, and slow to map in fresh).
//
// The tiles live in blocks of 1 MB that are reused from one start to the
// next; a few stay after a forget(), a bigger run's are given back.
class KeptTiles {
public:
    // Starts over for a picture of `size`: nothing is kept.
    void start(QSize size);
    // Nothing is kept any more (the size stays).
    void forget();
    // Everything goes, blocks included; the size becomes empty.
    void release();

    QSize size() const { return size_; }
    bool isNull() const { return size_.isEmpty(); }

    // Keeps the tiles of `area` not kept yet from `picture` (of size()).
    void keep(const QImage &picture, const QRect &area);

    // Row `y` from `left` to `right` (inside the picture) as it was: kept
    // pixels where they were kept, elsewhere `picture`'s own, copied to `to`.
    void copyRow(const QImage &picture, int y, int left, int right, quint32 *to) const;
    // `area` of the picture as it was.
    QImage copy(const QImage &picture, const QRect &area) const;
    // The smallest rectangle inside `area` whose pixels differ between
    // `picture` and what was kept; empty when none do.
    QRect changedWithin(const QImage &picture, const QRect &area) const;

private:
    static constexpr int kShift = 6;
    static constexpr int kTile = 1 << kShift;
    static constexpr int kTilesPerBlock = 64;
    static constexpr std::size_t kBlocksKept = 4;

    // The kept pixel (x, y), the rest of its tile's row after it; null when
    // its tile is not kept.
    const quint32 *kept(int x, int y) const;
    // The end (exclusive) of the tile piece of a row that starts at x.
    static int pieceEnd(int x, int right) { return std::min(right + 1, (x | (kTile - 1)) + 1); }

    QSize size_;
    int across_ = 0;
    // Per tile, row by row: its place in the blocks, -1 while not kept.
    std::vector<int> slot_;
    std::vector<int> keptTiles_;
    std::vector<std::unique_ptr<quint32[]>> blocks_;
};

/*
 * Copies tiles of a picture aside before they are overwritten, and later rebuilds or compares the
 * old pixels. start() sizes the tile table, then keep() must run before an area is written,
 * because it copies what the picture holds at that moment. The reading methods look tiles up
 * through kept(); where there is none, the live picture still holds the old pixels. slot_ leads
 * from a tile to its copy and keptTiles_ lists the tiles in use, so forgetting costs only as much
 * as was kept.
 */
#include "annotation/kept_tiles.h"

#include <algorithm>
#include <cstring>

void KeptTiles::start(QSize size)
{
    forget();
    // forget() has already set the used slots back to -1, so a table of the same size serves
    // again.
    if (size == size_)
        return;
    size_ = size;
    // Rounded up so that a partial tile at the edge counts: 1920 x 1080 gives 30 across and 17
    // down.
    across_ = (size.width() + kTile - 1) >> kShift;
    const int down = (size.height() + kTile - 1) >> kShift;
    slot_.assign(static_cast<std::size_t>(std::max(0, across_)) * static_cast<std::size_t>(std::max(0, down)), -1);
}

void KeptTiles::forget()
{
    // Needs the list, so it comes before the list is cleared.
    for (const int tile : keptTiles_)
        slot_[static_cast<std::size_t>(tile)] = -1;
    keptTiles_.clear();
    if (blocks_.size() > kBlocksKept)
        blocks_.resize(kBlocksKept);
}

void KeptTiles::release()
{
    keptTiles_.clear();
    slot_.clear();
    slot_.shrink_to_fit();
    blocks_.clear();
    blocks_.shrink_to_fit();
    // With the size emptied, the next start() builds the table again even for the same picture
    // size.
    size_ = QSize();
    across_ = 0;
}

void KeptTiles::keep(const QImage &picture, const QRect &area)
{
    // Clipping to both sizes keeps the slot index and the pixel reads in range.
    const QRect r = area.intersected(QRect(QPoint(0, 0), size_)).intersected(picture.rect());
    if (r.isEmpty())
        return;
    const qsizetype stride = picture.bytesPerLine() / 4;
    const auto *pixels = reinterpret_cast<const quint32 *>(picture.constBits());
    for (int ty = r.top() >> kShift; ty <= r.bottom() >> kShift; ++ty) {
        for (int tx = r.left() >> kShift; tx <= r.right() >> kShift; ++tx) {
            const int tile = ty * across_ + tx;
            int &slot = slot_[static_cast<std::size_t>(tile)];
            // The first copy stands: a later one would pick up pixels already overwritten.
            if (slot >= 0)
                continue;
            slot = static_cast<int>(keptTiles_.size());
            keptTiles_.push_back(tile);
            // Slots are handed out in order, so at most one block is lacking: slot 64 is the first
            // to need block 1, which may remain from an earlier run.
            const auto block = static_cast<std::size_t>(slot / kTilesPerBlock);
            if (block == blocks_.size()) {
                // Not cleared: only what is copied into it is ever read.
                blocks_.emplace_back(new quint32[std::size_t(kTilesPerBlock) * kTile * kTile]);
            }
            quint32 *to = blocks_[block].get() + std::size_t(slot % kTilesPerBlock) * kTile * kTile;
            // Edge tiles are cut to the picture, but their rows stay kTile apart in the block, as
            // kept() expects.
            const QRect piece = QRect(tx << kShift, ty << kShift, kTile, kTile).intersected(picture.rect());
            for (int y = piece.top(); y <= piece.bottom(); ++y)
                std::memcpy(to + (y - piece.top()) * kTile, pixels + y * stride + piece.left(),
                            static_cast<std::size_t>(piece.width()) * 4);
        }
    }
}

const quint32 *KeptTiles::kept(int x, int y) const
{
    // No range check: (x, y) must lie inside size_. With 30 tiles across, (70, 130) is in tile 61,
    // at offset 2 * 64 + 6 = 134.
    const int slot = slot_[static_cast<std::size_t>((y >> kShift) * across_ + (x >> kShift))];
    if (slot < 0)
        return nullptr;
    return blocks_[static_cast<std::size_t>(slot / kTilesPerBlock)].get() +
           std::size_t(slot % kTilesPerBlock) * kTile * kTile + ((y & (kTile - 1)) << kShift) + (x & (kTile - 1));
}

void KeptTiles::copyRow(const QImage &picture, int y, int left, int right, quint32 *to) const
{
    const auto *now = reinterpret_cast<const quint32 *>(picture.constScanLine(y));
    for (int x = left; x <= right;) {
        // Neighbouring tiles are not adjacent in memory, so a row goes piece by piece: 50 to 200
        // ends at 64, 128, 192 and 201.
        const int end = pieceEnd(x, right);
        const quint32 *from = kept(x, y);
        if (!from)
            from = now + x;
        quint32 *target = to + (x - left);
        // When `to` is the picture's own row, pixels not kept are already in place, and memcpy
        // must not be given overlapping ranges.
        if (from != target)
            std::memcpy(target, from, static_cast<std::size_t>(end - x) * 4);
        x = end;
    }
}

QImage KeptTiles::copy(const QImage &picture, const QRect &area) const
{
    QImage pixels(area.size(), QImage::Format_RGB32);
    for (int y = area.top(); y <= area.bottom(); ++y)
        copyRow(picture, y, area.left(), area.right(), reinterpret_cast<quint32 *>(pixels.scanLine(y - area.top())));
    return pixels;
}

QRect KeptTiles::changedWithin(const QImage &picture, const QRect &area) const
{
    const QRect r = area.intersected(picture.rect()).intersected(QRect(QPoint(0, 0), size_));
    if (r.isEmpty())
        return {};
    int top = -1, bottom = -1, left = r.right() + 1, right = r.left() - 1;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto *now = reinterpret_cast<const quint32 *>(picture.constScanLine(y));
        bool rowChanged = false;
        // A tile not kept was not written.
        for (int x = r.left(); x <= r.right();) {
            const int end = pieceEnd(x, r.right());
            const quint32 *old = kept(x, y);
            const quint32 *current = now + x;
            const int count = end - x;
            // Pixels rewritten with their old value do not count as changed. The two scans below
            // need no bounds, since a difference is known to exist.
            if (old && std::memcmp(old, current, static_cast<std::size_t>(count) * 4) != 0) {
                int first = 0;
                while (old[first] == current[first])
                    ++first;
                int last = count - 1;
                while (old[last] == current[last])
                    --last;
                left = std::min(left, x + first);
                right = std::max(right, x + last);
                rowChanged = true;
            }
            x = end;
        }
        if (rowChanged) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    if (top < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

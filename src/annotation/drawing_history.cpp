#include "annotation/drawing_history.h"

#include "annotation/shape_engine.h"

#include <algorithm>
#include <cstring>

namespace {

qsizetype pixelBytes(const QRect &r)
{
    return qsizetype(r.width()) * r.height() * 4;
}

} // namespace

DrawingHistory::DrawingHistory(int maxSteps, qsizetype maxBytes) : maxSteps_(std::max(1, maxSteps)), maxBytes_(maxBytes)
{
}

DrawingHistory::~DrawingHistory()
{
    stopWatching();
}

void DrawingHistory::stopWatching()
{
    if (watched_ && watched_->writeWatch() == this)
        watched_->setWriteWatch(nullptr);
    watched_ = nullptr;
    for (const int tile : keptTiles_)
        tileSlot_[static_cast<std::size_t>(tile)] = -1;
    keptTiles_.clear();
    if (blocks_.size() > kBlocksKept)
        blocks_.resize(kBlocksKept);
}

void DrawingHistory::aboutToWrite(const QRect &area)
{
    if (!watched_)
        return;
    const QImage &page = watched_->image();
    const QRect r = area.intersected(page.rect());
    if (r.isEmpty())
        return;
    const qsizetype stride = page.bytesPerLine() / 4;
    const auto *pixels = reinterpret_cast<const quint32 *>(page.constBits());
    for (int ty = r.top() >> kTileShift; ty <= r.bottom() >> kTileShift; ++ty) {
        for (int tx = r.left() >> kTileShift; tx <= r.right() >> kTileShift; ++tx) {
            const int tile = ty * grid_.width() + tx;
            int &slot = tileSlot_[static_cast<std::size_t>(tile)];
            if (slot >= 0)
                continue;
            slot = static_cast<int>(keptTiles_.size());
            keptTiles_.push_back(tile);
            const auto block = static_cast<std::size_t>(slot / kTilesPerBlock);
            if (block == blocks_.size()) {
                // Not cleared: only what is written into it is ever read.
                blocks_.emplace_back(new quint32[std::size_t(kTilesPerBlock) * kTile * kTile]);
            }
            quint32 *kept = blocks_[block].get() + std::size_t(slot % kTilesPerBlock) * kTile * kTile;
            const QRect piece = QRect(tx << kTileShift, ty << kTileShift, kTile, kTile).intersected(page.rect());
            for (int y = piece.top(); y <= piece.bottom(); ++y)
                std::memcpy(kept + (y - piece.top()) * kTile, pixels + y * stride + piece.left(),
                            static_cast<std::size_t>(piece.width()) * 4);
        }
    }
}

const quint32 *DrawingHistory::keptRow(int x, int y) const
{
    const int slot = tileSlot_[static_cast<std::size_t>((y >> kTileShift) * grid_.width() + (x >> kTileShift))];
    if (slot < 0)
        return nullptr;
    return blocks_[static_cast<std::size_t>(slot / kTilesPerBlock)].get() +
           std::size_t(slot % kTilesPerBlock) * kTile * kTile + ((y & (kTile - 1)) << kTileShift) + (x & (kTile - 1));
}

// The smallest rectangle inside `area` whose pixels differ between the page
// and its kept tiles; empty when none do. Engines report generous areas (a
// rubber band's whole box, a fill's bounding box), and a patch should hold
// only what really changed. A tile not kept was not written in the step.
QRect DrawingHistory::changedWithin(const QImage &page, const QRect &area) const
{
    const QRect r = area.intersected(page.rect());
    if (r.isEmpty())
        return {};
    int top = -1, bottom = -1, left = r.right() + 1, right = r.left() - 1;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto *now = reinterpret_cast<const quint32 *>(page.constScanLine(y));
        bool rowChanged = false;
        // A row runs through several tiles; each piece is compared with its own.
        for (int x = r.left(); x <= r.right();) {
            const int end = std::min(r.right() + 1, (x | (kTile - 1)) + 1);
            const quint32 *old = keptRow(x, y);
            const quint32 *current = now + x;
            const int count = end - x;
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

QImage DrawingHistory::keptPixels(const QImage &page, const QRect &area) const
{
    QImage pixels(area.size(), QImage::Format_RGB32);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto *row = reinterpret_cast<quint32 *>(pixels.scanLine(y - area.top()));
        const auto *now = reinterpret_cast<const quint32 *>(page.constScanLine(y));
        for (int x = area.left(); x <= area.right();) {
            const int end = std::min(area.right() + 1, (x | (kTile - 1)) + 1);
            // What the step did not write is on the page as it was.
            const quint32 *old = keptRow(x, y);
            std::memcpy(row + (x - area.left()), old ? old : now + x, static_cast<std::size_t>(end - x) * 4);
            x = end;
        }
    }
    return pixels;
}

DrawingHistory::Polyline DrawingHistory::polylineOf(const ShapeEngine &engine)
{
    return {engine.state().abc, engine.state().PolyPoints};
}

void DrawingHistory::begin(ShapeEngine &engine)
{
    if (open_)
        return;
    open_ = true;
    stopWatching();
    watched_ = &engine;
    engine.setWriteWatch(this);
    const QSize size = engine.image().size();
    const QSize grid((size.width() + kTile - 1) >> kTileShift, (size.height() + kTile - 1) >> kTileShift);
    if (grid != grid_) {
        grid_ = grid;
        tileSlot_.assign(static_cast<std::size_t>(grid.width()) * static_cast<std::size_t>(grid.height()), -1);
    }
    touched_ = QRegion();
    polylineBefore_ = polylineOf(engine);
}

void DrawingHistory::touch(const QRegion &area)
{
    if (open_)
        touched_ += area;
}

bool DrawingHistory::commit(ShapeEngine &engine)
{
    if (!open_)
        return false;
    open_ = false;
    const QImage &page = engine.image();
    Step step;
    step.polyline = polylineBefore_;
    // A page of another size (set during the step) has nothing to compare with.
    const QSize grid((page.width() + kTile - 1) >> kTileShift, (page.height() + kTile - 1) >> kTileShift);
    if (watched_ == &engine && grid == grid_) {
        QRegion changed;
        for (const QRect &piece : touched_) {
            const QRect r = changedWithin(page, piece);
            if (!r.isEmpty())
                changed += r;
        }
        // Overlapping pieces are cut once.
        for (const QRect &r : changed) {
            step.patches.push_back({r, keptPixels(page, r)});
            step.bytes += pixelBytes(r);
        }
    }
    stopWatching();
    touched_ = QRegion();
    const Polyline after = polylineOf(engine);
    const bool polylineMoved = after.abc != step.polyline.abc || after.points != step.polyline.points;
    if (step.patches.empty() && !polylineMoved)
        return false;
    while (steps_.size() > done_) {
        bytes_ -= steps_.back().bytes;
        steps_.pop_back();
    }
    bytes_ += step.bytes;
    steps_.push_back(std::move(step));
    done_ = steps_.size();
    trim();
    return true;
}

void DrawingHistory::trim()
{
    while (steps_.size() > 1 && done_ > 0 &&
           (steps_.size() > static_cast<std::size_t>(maxSteps_) || bytes_ > maxBytes_)) {
        bytes_ -= steps_.front().bytes;
        steps_.pop_front();
        --done_;
    }
}

QRegion DrawingHistory::swap(Step &step, ShapeEngine &engine)
{
    QImage &page = engine.mutableImage();
    QRegion changed;
    const qsizetype stride = page.bytesPerLine() / 4;
    for (Patch &patch : step.patches) {
        if (!page.rect().contains(patch.rect))
            continue;
        // Exchanged in place: the patch then holds what the page had, for
        // the way back, and no page-sized block is made for it.
        auto *pixels = reinterpret_cast<quint32 *>(page.bits());
        const int width = patch.rect.width();
        for (int y = 0; y < patch.rect.height(); ++y) {
            quint32 *row = pixels + (patch.rect.top() + y) * stride + patch.rect.left();
            std::swap_ranges(row, row + width, reinterpret_cast<quint32 *>(patch.pixels.scanLine(y)));
        }
        changed += patch.rect;
    }
    Polyline current = polylineOf(engine);
    engine.setPolyline(step.polyline.abc, step.polyline.points);
    step.polyline = std::move(current);
    return changed;
}

QRegion DrawingHistory::undo(ShapeEngine &engine)
{
    if (open_ || engine.state().PenDown || done_ == 0)
        return {};
    --done_;
    return swap(steps_[done_], engine);
}

QRegion DrawingHistory::redo(ShapeEngine &engine)
{
    if (open_ || engine.state().PenDown || done_ >= steps_.size())
        return {};
    const QRegion changed = swap(steps_[done_], engine);
    ++done_;
    return changed;
}

void DrawingHistory::clear()
{
    steps_.clear();
    done_ = 0;
    bytes_ = 0;
    open_ = false;
    stopWatching();
    touched_ = QRegion();
}

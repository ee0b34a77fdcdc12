#include "annotation/drawing_history.h"

#include "annotation/shape_engine.h"

#include <algorithm>
#include <cstring>

namespace {

// The smallest rectangle inside `area` whose pixels differ between the two
// pictures (same size and format); empty when none do. Engines report
// generous areas (a rubber band's whole box), and a patch should hold only
// what really changed.
QRect changedWithin(const QImage &before, const QImage &after, const QRect &area)
{
    const QRect r = area.intersected(after.rect());
    if (r.isEmpty())
        return {};
    int top = -1, bottom = -1, left = r.right() + 1, right = r.left() - 1;
    const size_t offset = static_cast<size_t>(r.left()) * 4;
    const size_t bytes = static_cast<size_t>(r.width()) * 4;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto *a = reinterpret_cast<const quint32 *>(before.constScanLine(y) + offset);
        const auto *b = reinterpret_cast<const quint32 *>(after.constScanLine(y) + offset);
        if (std::memcmp(a, b, bytes) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int first = 0;
        while (a[first] == b[first])
            ++first;
        int last = r.width() - 1;
        while (a[last] == b[last])
            --last;
        left = std::min(left, r.left() + first);
        right = std::max(right, r.left() + last);
    }
    if (top < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

qsizetype pixelBytes(const QRect &r)
{
    return qsizetype(r.width()) * r.height() * 4;
}

} // namespace

DrawingHistory::DrawingHistory(int maxSteps, qsizetype maxBytes) : maxSteps_(std::max(1, maxSteps)), maxBytes_(maxBytes)
{
}

DrawingHistory::Polyline DrawingHistory::polylineOf(const ShapeEngine &engine)
{
    return {engine.state().abc, engine.state().PolyPoints};
}

void DrawingHistory::begin(const ShapeEngine &engine)
{
    if (open_)
        return;
    open_ = true;
    // Shallow: the engine's first write detaches its picture, and this
    // reference keeps the page as it was.
    before_ = engine.image();
    touched_ = QRegion();
    polylineBefore_ = polylineOf(engine);
}

void DrawingHistory::touch(const QRegion &area)
{
    if (open_)
        touched_ += area;
}

bool DrawingHistory::commit(const ShapeEngine &engine)
{
    if (!open_)
        return false;
    open_ = false;
    const QImage &page = engine.image();
    Step step;
    step.polyline = polylineBefore_;
    if (before_.size() == page.size() && before_.format() == page.format()) {
        QRegion changed;
        for (const QRect &piece : touched_) {
            const QRect r = changedWithin(before_, page, piece);
            if (!r.isEmpty())
                changed += r;
        }
        // Overlapping pieces are cut once.
        for (const QRect &r : changed) {
            step.patches.push_back({r, before_.copy(r)});
            step.bytes += pixelBytes(r);
        }
    }
    before_ = QImage();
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
    const qsizetype stride = page.bytesPerLine();
    for (Patch &patch : step.patches) {
        if (!page.rect().contains(patch.rect))
            continue;
        QImage now = page.copy(patch.rect);
        const size_t offset = static_cast<size_t>(patch.rect.left()) * 4;
        const size_t bytes = static_cast<size_t>(patch.rect.width()) * 4;
        for (int y = 0; y < patch.rect.height(); ++y)
            std::memcpy(page.bits() + (patch.rect.top() + y) * stride + offset, patch.pixels.constScanLine(y), bytes);
        patch.pixels = std::move(now);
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
    before_ = QImage();
    touched_ = QRegion();
}

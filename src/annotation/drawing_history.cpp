/*
 * Records drawing steps as pixel patches plus the polyline, and moves back and forth through them.
 * begin() sets a write watch on the engine, aboutToWrite() saves old pixels, touch() gathers the
 * reported areas and commit() cuts the patches. undo() and redo() both exchange a step with the
 * page through swap(), and done_ says which step is next.
 */
#include "annotation/drawing_history.h"

#include "annotation/shape_engine.h"

#include <algorithm>
#include <cstring>

DrawingHistory::DrawingHistory(int maxSteps, qsizetype maxBytes) : maxSteps_(std::max(1, maxSteps)), maxBytes_(maxBytes)
{
}

DrawingHistory::~DrawingHistory()
{
    stopWatching();
}

void DrawingHistory::stopWatching()
{
    // Another history may have put its own watch on the engine since; that one must stay.
    if (watched_ && watched_->writeWatch() == this)
        watched_->setWriteWatch(nullptr);
    watched_ = nullptr;
    before_.forget();
}

void DrawingHistory::aboutToWrite(const QRect &area)
{
    if (watched_)
        before_.keep(watched_->image(), area);
}

DrawingHistory::Polyline DrawingHistory::polylineOf(const ShapeEngine &engine)
{
    return {engine.state().vertexCount, engine.state().polyPoints};
}

void DrawingHistory::begin(ShapeEngine &engine)
{
    if (open_)
        return;
    open_ = true;
    stopWatching();
    watched_ = &engine;
    engine.setWriteWatch(this);
    before_.start(engine.image().size());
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
    if (watched_ == &engine && page.size() == before_.size()) {
        QRegion changed;
        for (const QRect &piece : touched_) {
            const QRect r = before_.changedWithin(page, piece);
            if (!r.isEmpty())
                changed += r;
        }
        // Overlapping pieces are cut once.
        for (const QRect &r : changed) {
            const QImage before = before_.copy(page, r);
            step.patches.push_back({r, PixelRuns(before, before.rect())});
            step.bytes += step.patches.back().pixels.bytes();
        }
    }
    // Comes after the last copy out of before_, because this also forgets the kept tiles.
    stopWatching();
    touched_ = QRegion();
    const Polyline after = polylineOf(engine);
    // A step that changed no pixels but moved the polyline is still kept, so that undo can restore
    // the vertices.
    const bool polylineMoved = after.vertexCount != step.polyline.vertexCount || after.points != step.polyline.points;
    if (step.patches.empty() && !polylineMoved)
        return false;
    // Done only past the check above, so an empty step leaves the redo steps alone. With 5 steps
    // and done_ at 3, two are dropped and the new one becomes the fourth.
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
        // With the front gone every index shifts down by one, and done_ must follow.
        --done_;
    }
}

QRegion DrawingHistory::swap(Step &step, ShapeEngine &engine)
{
    QImage &page = engine.mutableImage();
    QRegion changed;
    for (Patch &patch : step.patches) {
        if (!page.rect().contains(patch.rect))
            continue;
        // Exchanged: the patch then holds what the page had, for the way
        // back. Pixels kept as they are on both sides trade places in
        // place; otherwise the patch's size changes with what it holds.
        if (patch.pixels.isPlain() && PixelRuns::wouldBePlain(page, patch.rect)) {
            patch.pixels.swapWith(page, patch.rect.topLeft());
            changed += patch.rect;
            continue;
        }
        // The page's pixels must be read before writeInto() overwrites them.
        PixelRuns now(page, patch.rect);
        patch.pixels.writeInto(page, patch.rect.topLeft());
        // Negative when the new content packs smaller: 4000 bytes replaced by 1000 takes 3000 off
        // both the step and the total.
        const qsizetype grown = now.bytes() - patch.pixels.bytes();
        step.bytes += grown;
        bytes_ += grown;
        patch.pixels = std::move(now);
        changed += patch.rect;
    }
    Polyline current = polylineOf(engine);
    engine.setPolyline(step.polyline.vertexCount, step.polyline.points);
    step.polyline = std::move(current);
    return changed;
}

QRegion DrawingHistory::undo(ShapeEngine &engine)
{
    if (open_ || engine.state().penDown || done_ == 0)
        return {};
    // With done_ at 3, undo swaps steps_[2] and leaves 2; redo then swaps steps_[2] again and
    // returns to 3.
    --done_;
    return swap(steps_[done_], engine);
}

QRegion DrawingHistory::redo(ShapeEngine &engine)
{
    if (open_ || engine.state().penDown || done_ >= steps_.size())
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
    // A step still open is abandoned, and a later commit() for it returns false.
    open_ = false;
    stopWatching();
    touched_ = QRegion();
}

#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include "annotation/kept_tiles.h"
#include "annotation/pixel_runs.h"
#include "annotation/shape_engine.h"

#include <deque>
#include <vector>

// Undo and redo for one drawing page. The engine draws straight into its
// picture, so a step is kept as the pixels it changed: while a step is open
// the engine tells the history of every area before it writes there, and
// the history keeps the old pixels of the tiles of the page (64 x 64) that
// the step is about to touch for the first time. At the end, the areas the
// engine reported are compared with those tiles and only what really changed
// is cut out of them. Undo swaps the patch with the page, so the same patch
// serves the redo. A step costs what it touches, never a copy of the screen,
// and the page itself is never copied or detached (it may be memory shared
// with the display server).
//
// The polyline's vertices belong to the step too: undoing a segment makes
// the next segment start where the undone one did.
class DrawingHistory : private PageWriteWatch {
public:
    // Up to maxSteps steps are kept, fewer when their pixels pass maxBytes
    // (a few cleared 4K pages would otherwise eat gigabytes); the newest step
    // is always kept.
    explicit DrawingHistory(int maxSteps = 200, qsizetype maxBytes = qsizetype(256) * 1024 * 1024);
    ~DrawingHistory();
    DrawingHistory(const DrawingHistory &) = delete;
    DrawingHistory &operator=(const DrawingHistory &) = delete;

    // A step starts before the engine changes anything; until it ends, the
    // engine tells this history of its writes (its write watch). Starting
    // again while a step is open keeps the first start.
    void begin(ShapeEngine &engine);
    // An area the engine reports as changed during the open step.
    void touch(const QRegion &area);
    // Ends the open step. A step that changed no pixel is dropped. Any redo
    // steps are forgotten once a new step is kept. Returns whether one was.
    bool commit(ShapeEngine &engine);
    bool stepOpen() const { return open_; }

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    // Take back or redo one step on the engine's page (never during a
    // stroke). Returns the area that changed on the page.
    QRegion undo(ShapeEngine &engine);
    QRegion redo(ShapeEngine &engine);

    // A new page, or a page closed: every step goes.
    void clear();

    std::size_t size() const { return steps_.size(); }
    // Pixels held by all kept steps, in bytes.
    qsizetype bytes() const { return bytes_; }

private:
    struct Polyline {
        int vertexCount = 1;
        QList<QPoint> points;
    };
    struct Patch {
        QRect rect;
        // Kept as runs: a cleared board's step is mostly its white.
        PixelRuns pixels;
    };
    struct Step {
        std::vector<Patch> patches;
        // The polyline as it was before the step (while undone: after it).
        Polyline polyline;
        qsizetype bytes = 0;
    };

    static Polyline polylineOf(const ShapeEngine &engine);
    QRegion swap(Step &step, ShapeEngine &engine);
    void trim();
    void stopWatching();

    // PageWriteWatch: keeps the old pixels of the area's tiles not kept yet.
    void aboutToWrite(const QRect &area) override;

    int maxSteps_;
    qsizetype maxBytes_;
    std::deque<Step> steps_;
    // Steps [0, done_) are on the page; the rest can be redone.
    std::size_t done_ = 0;
    qsizetype bytes_ = 0;

    bool open_ = false;
    ShapeEngine *watched_ = nullptr;
    QRegion touched_;
    Polyline polylineBefore_;

    // The page as it was at the start of the open step, where it wrote.
    KeptTiles before_;
};

#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <deque>
#include <vector>

class ShapeEngine;

// Undo and redo for one drawing page. The engine draws straight into its
// picture, so a step is kept as the pixels it changed: at the start of a step
// the page is referenced (a shallow copy, made deep only by the first write),
// the areas the engine reports are collected, and at the end only those
// areas are cut out of the old page. Undo swaps the patch with the page, so
// the same patch serves the redo; a step costs its changed pixels once, not
// a copy of the screen.
//
// The polyline's vertices belong to the step too: undoing a segment makes
// the next segment start where the undone one did.
class DrawingHistory {
public:
    // Up to maxSteps steps are kept, fewer when their pixels pass maxBytes
    // (a few cleared 4K pages would otherwise eat gigabytes); the newest step
    // is always kept.
    explicit DrawingHistory(int maxSteps = 200, qsizetype maxBytes = qsizetype(256) * 1024 * 1024);

    // A step starts before the engine changes anything. Starting again
    // while a step is open keeps the first start.
    void begin(const ShapeEngine &engine);
    // An area the engine reports as changed during the open step.
    void touch(const QRegion &area);
    // Ends the open step. A step that changed no pixel is dropped. Any redo
    // steps are forgotten once a new step is kept. Returns whether one was.
    bool commit(const ShapeEngine &engine);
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
        int abc = 1;
        QList<QPoint> points;
    };
    struct Patch {
        QRect rect;
        QImage pixels;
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

    int maxSteps_;
    qsizetype maxBytes_;
    std::deque<Step> steps_;
    // Steps [0, done_) are on the page; the rest can be redone.
    std::size_t done_ = 0;
    qsizetype bytes_ = 0;

    bool open_ = false;
    QImage before_;
    QRegion touched_;
    Polyline polylineBefore_;
};

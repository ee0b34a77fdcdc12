#pragma once

#include "annotation/kept_tiles.h"
#include "annotation/shape_tool.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <vector>

class PageWriteWatch;

// The shape that follows the mouse while the line, ellipse, rectangle or
// polyline tool is dragged: each move takes the previous band back and draws
// the new one, so that only the last one stays when the button is released.
//
// What a band is drawn over is the picture as it was when the press began
// (the snapshot): kept tile by tile where bands and other writes of the
// press are about to go (see KeptTiles), the picture itself elsewhere.
// Putting back only what the bands since the press covered is what makes a
// move cheap at 4K; the picture is never copied whole.
class RubberBand {
public:
    // How a band is taken back before the next one is drawn.
    enum class Restore {
        // Only what the previous and the new band cover (the normal way).
        DirtyArea,
        // The whole snapshot at every move: the reference the dirty-area way
        // must match pixel for pixel; kept for tests and measurements.
        WholePicture,
    };

    // One band: the tool's shape from `from` to `to` (a line from `from`, or
    // the ellipse or rectangle in the box the two points span), drawn with a
    // round pen, and filled when `filled`.
    struct Shape {
        ShapeTool tool = ShapeTool::Line; // Line, Polygon, Ellipse or Rectangle
        QPoint from;
        QPoint to;
        QColor penColor;
        int penWidth = 1;
        bool filled = false;
        QColor fillColor;
    };

    void setRestore(Restore mode) { restore_ = mode; }
    Restore restore() const { return restore_; }

    // The picture as it is now becomes the snapshot for the bands that
    // follow. Nothing is copied yet.
    void start(const QImage &picture);
    // The press is over: the last band stays, and the next band starts anew.
    void end();
    // Between start() and end().
    bool active() const { return active_; }
    // A host opened on a picture of this size: a snapshot's tiles for another
    // size are freed, and no press goes on.
    void reopen(QSize pictureSize);
    // Frees the snapshot's memory (the host closed).
    void release();

    // Every write to the picture during a press is announced here first
    // (the snapshot keeps what it is about to lose) and reported after
    // (the next band puts that area back).
    void keep(const QImage &picture, const QRect &area)
    {
        if (active_)
            tiles_.keep(picture, area);
    }
    void noteDrawn(const QRegion &area);

    // Takes the previous band of the press back and draws `shape`, starting
    // a press if none goes on. Every area written is announced to the
    // snapshot and to `watch` (if any) first. Returns the area of the picture
    // that changed.
    QRegion draw(QImage &picture, const Shape &shape, PageWriteWatch *watch);

    // The snapshot's kept tiles; null until the first band after an opening.
    const KeptTiles &snapshot() const { return tiles_; }

private:
    // A run of pixels in one row, right end included.
    struct RowSpan {
        int y, left, right;
    };

    void keepAndTell(const QImage &picture, const QRegion &area, PageWriteWatch *watch);
    void restoreFromSnapshot(QImage &picture, const QRegion &area) const;
    void restoreSpans(QImage &picture) const;
    // Turns the picture with the band `before` (painted in the colour of
    // the last band) into the picture with `after` in `color`.
    void changeRuns(QImage &picture, const std::vector<RowSpan> &before, const std::vector<RowSpan> &after,
                    quint32 color, bool sameColor) const;

    Restore restore_ = Restore::DirtyArea;
    KeptTiles tiles_;
    // The whole picture at the press, for the WholePicture way only.
    QImage wholeSnapshot_;
    // The snapshot matches the picture as it was at the current press.
    bool active_ = false;
    // Everything drawn over the snapshot since the press; restoring this
    // area gives the same picture as restoring the whole snapshot.
    QRegion drawnSinceSnapshot_;
    // When the only thing drawn since the snapshot is one wide-pen ellipse,
    // the exact runs of pixels it wrote: putting back just these is cheaper
    // than the whole (generous) area above.
    std::vector<RowSpan> exactlyDrawn_;
    bool drawnExactly_ = false;
    // The colour exactlyDrawn_ was painted in.
    quint32 exactColor_ = 0;
    // Room for the next band's runs, kept so that a drag does not allocate.
    std::vector<RowSpan> nextRuns_;
    std::vector<RowSpan> insideRuns_;
};

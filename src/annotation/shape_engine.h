#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

#include "annotation/flood_fill.h"
#include "annotation/page_write_watch.h"
#include "annotation/rubber_band.h"
#include "annotation/shape_settings_source.h"
#include "annotation/shape_tool.h"

// The drawing engine shared by the annotation overlay and the whiteboard.
// It draws straight into one picture (no shape list; undo lives in DrawingHistory): once a stroke
// is released its pixels are part of the picture. Each host owns one
// ShapeEngine, so the overlay's and the whiteboard's strokes, polylines and
// snapshots never mix. No window is involved: the host maps its mouse and
// key events onto the steps below and repaints the region each step returns.

// The engine state of one host.
struct ShapeEngineState {
    // A stroke is in progress: set at a press, cleared at every release.
    bool penDown = false;
    // The press point of the current stroke.
    QPoint origin;
    // The whole picture's rectangle.
    QRect screenRect;
    // Polyline vertices; vertex k (1-based, as vertexCount counts) is polyPoints[k-1].
    // Not limited in number.
    QList<QPoint> polyPoints;
    // The last vertex of the polyline; 1 while it has no segment yet.
    int vertexCount = 1;
};

class ShapeEngine : private PageWriteWatch {
public:
    using RubberBandRestore = RubberBand::Restore;

    explicit ShapeEngine(const ShapeSettingsSource *settings = nullptr);

    // Settings read at every step; may be changed at any time. Without a
    // source the defaults apply.
    void setSettingsSource(const ShapeSettingsSource *settings) { settings_ = settings; }
    const ShapeSettingsSource *settingsSource() const { return settings_; }

    void setRubberBandRestore(RubberBandRestore mode) { band_.setRestore(mode); }
    // The rubber band of the line, ellipse, rectangle and polyline tools.
    const RubberBand &rubberBand() const { return band_; }

    // Every write of the steps below is announced to the watch first (none:
    // nothing is told). Writes through mutableImage() are not.
    void setWriteWatch(PageWriteWatch *watch) { watch_ = watch; }
    PageWriteWatch *writeWatch() const { return watch_; }

    // The picture drawn on, always in QImage::Format_RGB32. Setting a picture
    // converts it if needed and ends nothing: the polyline and the text box
    // state are kept.
    //
    // A picture of a high-density screen has more pixels than the program's
    // coordinates (its device pixel ratio, 2 at 200 %). The engine works in
    // the picture's own pixels: points come in as pixels of the picture, and
    // the sizes the teacher chooses in program pixels (pen width, eraser,
    // text size, the doodle's offset) are drawn that many times larger, so
    // that a stroke of width 8 looks 8 wide and is sharp. image() holds the
    // pixels with a ratio of 1 (painters then draw in its pixels);
    // pixelRatio() says how many of them one program pixel is.
    void setImage(const QImage &picture);
    const QImage &image() const { return image_; }
    qreal pixelRatio() const { return pixelRatio_; }
    // For host-level changes such as clearing the page. Not while a stroke
    // is in progress (penDown), or a rubber band may leave pieces behind.
    QImage &mutableImage() { return image_; }

    // A host opens: screenRect is set for the current picture and the
    // rubber band's snapshot is made for it at the first band.
    // At closing, release() frees the snapshot.
    void open();
    void release();

    const ShapeEngineState &state() const { return state_; }

    // Starts a new polyline: the next polygon press gives its first vertex.
    void startPolyline();
    // Puts a polyline back as it was (taking back a segment).
    void setPolyline(int vertexCount, const QList<QPoint> &points);

    // The three mouse steps. The host has already handled what it handles
    // itself (right-button closing or clearing, text placement, flood fill).
    // Each returns the area of the picture that changed, for repainting.
    QRegion press(ShapeTool tool, QPoint at);
    QRegion move(ShapeTool tool, QPoint at);
    QRegion release(ShapeTool tool, QPoint at);

    // A freehand segment of a stroke beside the current one (another
    // finger's), with the tool's pen (pen and doodle only); the current
    // stroke is left as it is.
    QRegion segment(ShapeTool tool, QPoint from, QPoint to);

    // The pen's width is the chosen width times this (a tablet's pressure);
    // 1 for the mouse and fingers.
    void setWidthFactor(qreal factor) { widthFactor_ = factor; }
    qreal widthFactor() const { return widthFactor_; }

    // Fills the connected area of the clicked pixel's colour with the pen
    // colour. Not a stroke: penDown and the snapshot are untouched.
    QRegion floodFill(QPoint at);

    // Fills a rectangle of the picture with a colour (the whiteboard's clear).
    QRegion fillRect(const QRect &rect, const QColor &color);

    // Draws text bold, in the pen colour, without background, its top-left
    // corner at topLeft. Empty text draws nothing.
    QRegion drawText(const QString &text, QPoint topLeft, int points);

private:
    QPen currentPen() const;
    void applyPenSettings();
    QColor settingsPenColor() const;
    // A length in program pixels as pixels of the picture (at least 1).
    int toPixels(int programPixels) const;
    QRegion drawBand(ShapeTool tool, QPoint at);
    QRegion lineTo(QPoint to);
    void noteDrawn(const QRegion &area) { band_.noteDrawn(area); }
    // Keeps what the rubber band's snapshot needs and tells the watch.
    void aboutToWrite(const QRect &area) override
    {
        band_.keep(image_, area);
        if (watch_)
            watch_->aboutToWrite(area);
    }
    void aboutToWrite(const QRegion &area);
    // Where the writes of a step are announced: nowhere when neither the
    // band nor a watch keeps anything.
    PageWriteWatch *writeNotice() { return watch_ || band_.active() ? this : nullptr; }

    const ShapeSettingsSource *settings_;
    PageWriteWatch *watch_ = nullptr;
    QImage image_;
    qreal pixelRatio_ = 1.0;
    ShapeEngineState state_;
    // The picture's current drawing position (move-to / line-to).
    QPoint position_;
    // The picture's pen as the last step left it; a fresh picture draws
    // black, one pixel wide.
    QColor penColor_{0, 0, 0};
    int penWidth_ = 1;
    qreal widthFactor_ = 1.0;
    RubberBand band_;
    FloodFill fill_;
};

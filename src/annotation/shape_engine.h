#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

#include "annotation/kept_tiles.h"

#include <vector>

// The drawing engine shared by the annotation overlay and the whiteboard.
// It draws straight into one picture (no shape list; undo lives in DrawingHistory): once a stroke
// is released its pixels are part of the picture. Each host owns one
// ShapeEngine, so the overlay's and the whiteboard's strokes, polylines and
// snapshots never mix. No window is involved: the host maps its mouse and
// key events onto the steps below and repaints the region each step returns.

// Where the engine reads the tool settings from. The overlay reads the
// palette's controls, the whiteboard its own; the engine asks again at every
// move and never keeps an answer, so a change on the palette shows at the
// very next move.
class ShapeSettingsSource {
public:
    virtual ~ShapeSettingsSource() = default;

    // Pen colour (the pen colour panel).
    virtual QColor currentPenColor() const = 0;
    // Pen width as typed (the width box's text); see penWidthFromText().
    virtual QString currentPenWidthText() const = 0;
    // The pen width the text stands for. A source that keeps its settings
    // reads the text once, when it changes, rather than at every move.
    virtual int currentPenWidth() const;
    // Index of the fill choice (the fill box): 0 ("无") draws outlines only; any
    // other index, -1 (nothing chosen) included, fills with currentFillColor().
    virtual int currentFillIndex() const = 0;
    // Fill colour (the fill colour panel).
    virtual QColor currentFillColor() const = 0;
};

// The look of a freshly opened palette or whiteboard.
inline const QColor kDefaultPenColor{255, 0, 0};
inline const QString kDefaultPenWidthText = QStringLiteral("8");
inline constexpr int kDefaultPenWidth = 8;
// The classic "active border" system colour, the fill panel's first colour.
inline const QColor kDefaultFillColor{180, 180, 180};

// Settings with fixed values; the defaults unless changed. Used where no
// settings controls exist yet, and by tests.
class FixedShapeSettings : public ShapeSettingsSource {
public:
    QColor penColor = kDefaultPenColor;
    QString penWidthText = kDefaultPenWidthText;
    int fillIndex = 0;
    QColor fillColor = kDefaultFillColor;

    QColor currentPenColor() const override { return penColor; }
    QString currentPenWidthText() const override { return penWidthText; }
    int currentFillIndex() const override { return fillIndex; }
    QColor currentFillColor() const override { return fillColor; }
};

// The tools, independent of how a host numbers them.
enum class ShapeTool {
    None, // moves draw nothing
    Pen,  // freehand
    Line,
    Ellipse,
    Rectangle,
    Polygon, // open polyline
    Text,
    Eraser,
    FloodFill, // whiteboard only
    Doodle,    // the doodle pointer's freehand stroke, two pixels below the mouse
};

// Pen width from the width text: empty gives 8, a decimal number gives
// itself (above 40 as typed), 0 or less the thinnest line (1), and a text that
// is not a number 8.
int penWidthFromText(const QString &text);

// Text size in pixels for a size in points, at the 96 dots per inch the
// program's coordinates are in (42 points -> 56 pixels).
int textPixelSize(int points);

// Text sizes of the two hosts.
inline constexpr int kOverlayTextPoints = 42;
inline constexpr int kBoardTextPoints = 32;

// The engine state of one host.
struct ShapeEngineState {
    // A stroke is in progress: set at a press, cleared at every release.
    bool penDown = false;
    // The press point of the current stroke.
    QPoint origin;
    // The picture as it was at the press, put back under each rubber band:
    // kept where the bands write (see KeptTiles), the picture itself
    // elsewhere. Null until the first band after an opening.
    KeptTiles rubberBandTiles;
    // The whole picture's rectangle.
    QRect screenRect;
    // Polyline vertices; vertex k (1-based, as vertexCount counts) is polyPoints[k-1].
    // Not limited in number.
    QList<QPoint> polyPoints;
    // The last vertex of the polyline; 1 while it has no segment yet.
    int vertexCount = 1;
};

// Told of each area of the picture just before the engine writes there, so
// that what was there can be kept (the undo history keeps only what a step
// changes, and needs the old pixels of exactly those areas).
class PageWriteWatch {
public:
    virtual void aboutToWrite(const QRect &area) = 0;

protected:
    ~PageWriteWatch() = default;
};

class ShapeEngine {
public:
    // How a rubber band is taken back before the next one is drawn.
    enum class RubberBandRestore {
        // Only what the previous and the new band cover (the normal way).
        DirtyArea,
        // The whole snapshot at every move: the reference the dirty-area way
        // must match pixel for pixel; kept for tests and measurements.
        WholePicture,
    };

    explicit ShapeEngine(const ShapeSettingsSource *settings = nullptr);

    // Settings read at every step; may be changed at any time. Without a
    // source the defaults apply.
    void setSettingsSource(const ShapeSettingsSource *settings) { settings_ = settings; }
    const ShapeSettingsSource *settingsSource() const { return settings_; }

    void setRubberBandRestore(RubberBandRestore mode) { restore_ = mode; }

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
    // snapshot (rubberBandTiles) is made for it at the first rubber band.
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
    // A length in program pixels as pixels of the picture (at least 1).
    int toPixels(int programPixels) const;
    QRegion drawBand(ShapeTool tool, QPoint at);
    QRegion lineTo(QPoint to);
    void restoreFromSnapshot(const QRegion &area);
    // A run of pixels in one row, right end included.
    struct RowSpan {
        int y, left, right;
    };
    void restoreSpans();
    void writeRuns(const std::vector<RowSpan> &runs, quint32 color);
    // Turns the picture with the band `before` (painted in the colour of
    // the last band) into the picture with `after` in `colour`.
    void changeRuns(const std::vector<RowSpan> &before, const std::vector<RowSpan> &after, quint32 color,
                    bool sameColor);
    void takeSnapshot();
    void noteDrawn(const QRegion &area);
    // Keeps what the snapshot needs and tells the watch.
    void aboutToWrite(const QRect &area)
    {
        if (snapshotValid_)
            state_.rubberBandTiles.keep(image_, area);
        if (watch_)
            watch_->aboutToWrite(area);
    }
    void aboutToWrite(const QRegion &area);

    const ShapeSettingsSource *settings_;
    RubberBandRestore restore_ = RubberBandRestore::DirtyArea;
    // The whole picture at the press, for the WholePicture way only.
    QImage wholeSnapshot_;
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
    // The snapshot matches the picture as it was at the current press.
    bool snapshotValid_ = false;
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
    // The flood fill's work list, kept between fills so that a page-sized
    // fill does not grow it again each time.
    struct FillSpan {
        int y, left, right, dy;
    };
    std::vector<FillSpan> fillStack_;
};

// The text box of a host, without the window: where it stands, whether it
// is shown, and the decision a click on the picture makes. The host shows a
// real edit that mirrors this state and hands its text in at commit.
class ShapeTextBox {
public:
    enum class ClickResult { Placed, Committed };

    bool shown() const { return shown_; }
    QPoint topLeft() const { return topLeft_; }

    // A click on the picture while the text tool is active: a hidden box is
    // placed at `at`; a shown one is committed (drawn by the engine at its
    // top-left corner) and hidden. A commit by click does not place a new box.
    ClickResult click(QPoint at, const QString &boxText, ShapeEngine &engine, int points, QRegion *changed);
    // Enter in the box: the same drawing as a commit by click.
    QRegion commit(const QString &boxText, ShapeEngine &engine, int points);
    // The focus left the box for another control: nothing is drawn.
    void discard() { shown_ = false; }
    void place(QPoint at);

private:
    bool shown_ = false;
    QPoint topLeft_;
};

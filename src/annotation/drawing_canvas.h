#pragma once

#include "annotation/canvas_text_box.h"
#include "annotation/drawing_history.h"
#include "annotation/drawing_tools.h"
#include "annotation/pressure_width.h"
#include "annotation/shape_engine.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QTimer;
class StrokeFramePacer;
class TouchGestures;
class QTouchEvent;
namespace platform {
class PointerTrail;
}

#include <functional>
#include <memory>

// The widget a drawing host shows its picture in: it owns the host's shape
// engine and text box, maps the mouse onto the engine's steps, repaints
// exactly the areas the engine reports and shows the tool's cursor. The
// host says which tool and which settings apply (asked afresh at every
// step), and handles the plain right press itself (closing or clearing).
class DrawingCanvas : public QWidget {
    Q_OBJECT
public:
    // Where the picture's 0,0 lies: at the canvas's own 0,0, or at the
    // primary screen's top-left corner (a frozen screen picture stays where
    // the screen was even when the window manager moves the window).
    enum class Anchor { Canvas, Screen };
    // What places and commits the text box: a click (press and release) or
    // the press itself.
    enum class TextTrigger { Click, Press };

    struct Options {
        int textPoints = kOverlayTextPoints;
        TextTrigger textTrigger = TextTrigger::Click;
        Anchor anchor = Anchor::Canvas;
    };

    DrawingCanvas(QWidget *parent, const Options &options);
    ~DrawingCanvas() override;

    void setToolSource(std::function<ShapeTool()> source) { toolSource_ = std::move(source); }
    // The settings for a tool; null gives the engine's defaults.
    void setSettingsSource(std::function<const ShapeSettingsSource *(ShapeTool)> source)
    {
        settingsSource_ = std::move(source);
    }

    // The picture drawn on, shown whole. Setting it keeps the polyline and
    // the text box. A picture with a device pixel ratio (a high-density
    // screen's capture) is shown pixel for pixel at its ratio: the mouse is
    // mapped onto its pixels and the engine draws the chosen sizes that many
    // times larger (see ShapeEngine::setImage).
    void setPicture(const QImage &picture);
    const QImage &picture() const { return engine_.image(); }
    ShapeEngine &engine() { return engine_; }
    const ShapeEngine &engine() const { return engine_; }

    // The host opens and closes (the rubber-band snapshot is made and freed).
    void open() { engine_.open(); }
    void release() { engine_.release(); }
    // The polygon tool was chosen: the next polygon press starts a polyline.
    void startPolyline() { engine_.startPolyline(); }
    // Paints the whole picture in one colour (the whiteboard's clear), as
    // one step that can be taken back.
    void fillPicture(const QColor &color);

    // Ctrl+Z, Ctrl+Y (or Ctrl+Shift+Z) and the hosts' undo and redo buttons.
    // Nothing happens during a stroke.
    void undo();
    void redo();
    const DrawingHistory &history() const { return history_; }
    // The page is closed: its steps go with its drawing.
    void forgetHistory();
    // Ctrl+S: the picture into the pictures folder, with a notice saying
    // where it went or why it could not be saved.
    void savePicture();

    void setToolCursor(ToolCursor cursor);

    // Whether drawing of the current stroke waits for the next frame.
    bool frameWaiting() const;

    // The text box, made on its first use.
    OverlayTextEdit *textEdit();
    // Where the canvas's own 0,0 lies in the picture, in the canvas's
    // (program) coordinates.
    QPoint imageOffset() const;
    // A point of the canvas as a pixel of the picture, and back (the pixel's
    // top-left corner).
    QPoint toPicture(QPointF at) const;
    QPoint fromPicture(QPoint pixel) const;
    // An area of the picture as the canvas area that shows it (whole
    // program pixels: every one that shows any of it).
    QRegion fromPicture(const QRegion &area) const;

signals:
    // A step was drawn, taken back or redone, or the steps were forgotten.
    void historyChanged();
    // A press of the right button alone (no key, no other button, not a
    // double click).
    void plainRightPress();
    // The mouse moved over the canvas, to `global` on the desktop.
    void mouseMovedTo(const QPoint &global);
    // Two fingers touched the canvas briefly and left together.
    void twoFingerTapped();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // The canvas shows no focus; the base class would repaint the whole
    // picture (a whole 4K screen) at every focus change.
    void focusInEvent(QFocusEvent *) override {}
    void focusOutEvent(QFocusEvent *) override {}
    void tabletEvent(QTabletEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void handlePress(QMouseEvent *event, bool doubleClick);
    void handleMove(QPoint at);
    // Fingers: the first draws as the mouse does, with any tool; every
    // other finger draws a stroke of its own with the pen (shape tools
    // follow the first finger only); a palm erases under it.
    void handleTouch(QTouchEvent *event);
    void fingerMouseEvent(QEvent::Type type, const QTouchEvent *touch, QPointF at);
    void eraseUnderPalm(QPointF at, qreal diameter, QList<QRect> *erased);
    // The last finger left: each finger's stroke becomes a step of its own.
    void finishTouch();
    void forgetTouch();
    // Draws the moves of the stroke that the desktop merged away before
    // `event` reached the canvas.
    void drawMissedMoves(const QMouseEvent &event);
    void handleRelease(QPoint at);
    // Places a hidden text box at `at`, or commits a shown one.
    void textClick(QPoint at);
    void textKeyPressed();
    void textEditLeft();

    // Every change of the picture goes through here, so that it is one step
    // of the history: begin() before the engine draws, then the area it
    // reports, then the end of the step when the drawing is done.
    void beginStep();
    void drawn(const QRegion &changed);
    void endStep();
    void showNotice(const QString &text, bool failure);

    ShapeTool currentTool() const;
    // Hands the tool's settings to the engine and returns the tool.
    ShapeTool prepare();
    // A stroke's drawing reaches the screen at most once per frame of the
    // display (see StrokeFramePacer).
    void repaintPicture(const QRegion &changed);

    Options options_;
    std::function<ShapeTool()> toolSource_;
    std::function<const ShapeSettingsSource *(ShapeTool)> settingsSource_;
    ShapeEngine engine_;
    CanvasTextBox *textBox_;
    DrawingHistory history_;
    QLabel *notice_ = nullptr;
    QTimer *noticeTimer_ = nullptr;
    // A left press on the picture that a release may turn into a click.
    bool leftPressed_ = false;
    ToolCursor toolCursor_ = ToolCursor::Default;
    StrokeFramePacer *pacer_;
    std::unique_ptr<platform::PointerTrail> trail_;

    struct Finger {
        enum class Role { First, Other, Palm, Ignored } role = Role::Ignored;
        ShapeTool tool = ShapeTool::None;
        QPoint last; // in the picture
        QList<QPoint> points;
        QList<QRect> erased;
    };
    TouchGestures *touch_;
    QHash<int, Finger> fingers_;
    // Each finger's part, in the order the fingers came, for the steps.
    QList<int> fingerOrder_;
    QHash<int, Finger> doneFingers_;
    // A step that the fingers hold open until the last one leaves.
    bool fingersHoldStep_ = false;
    // A long press acted: nothing more of this touch draws.
    bool touchSpent_ = false;
    // The mouse event being handled was made from a finger (where a finger
    // leaves is its click's place; the mouse cursor stays where it was).
    bool fingerClick_ = false;
    // The pen's eraser end is in use.
    bool eraserEnd_ = false;
    PressureWidth pressureWidth_;
};

#pragma once

#include "annotation/annotation_session.h"
#include "annotation/doodle_pen.h"
#include "annotation/drawing_tools.h"
#include "annotation/palette_tool.h"
#include "annotation/shape_engine.h"
#include "shell/neighbor_windows.h"
#include "shell/podium_window.h"

class DrawingCanvas;

// Full-screen annotation overlay on a frozen screenshot; also the doodle
// pointer's surface. Opening takes one picture of the whole screen (with the
// toolbar and palette out of the way) and shows it, opaque and borderless,
// in a drawing canvas that fills the window.
class AnnotationOverlayWindow : public PodiumWindow {
    Q_OBJECT
public:
    // The tool comes from `session`; the toolbar is put away while the
    // overlay is up, and the pointer picture rides above it in doodle mode.
    explicit AnnotationOverlayWindow(AnnotationSession &session, NeighborWindows neighbors = {});
    // The palette, once it is made, is shown beside the overlay and put
    // away while the screen is captured.
    void setPalette(PodiumWindow *palette) { palette_ = palette; }

    void initialize() override;

    // The palette's polygon button: the next polygon press starts a new
    // polyline (vertexCount := 1).
    void startPolyline();
    // The palette's tool buttons set the cursor shown over the picture.
    void setToolCursor(ToolCursor cursor);

    // For tests and the palette: what the overlay shows and draws on.
    const QImage &picture() const;
    const ShapeEngine &engine() const;
    // The palette's undo and redo buttons act on it.
    DrawingCanvas *canvas() const { return canvas_; }

signals:
    // The mouse moved over the overlay in doodle mode: the pointer picture
    // follows it at once.
    void doodleMouseMoved(const QPoint &global);
    // The overlay closed while it drew with that palette tool: its button
    // goes back to unselected.
    void closedWithTool(PaletteTool tool);

protected:
    void onShow() override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void onClose();

    ShapeTool currentTool() const;
    // The session's doodle pen for the doodle stroke, its palette settings
    // for every other tool.
    const ShapeSettingsSource *settingsFor(ShapeTool tool) const;
    void hideCursor();
    void restoreCursor();

    AnnotationSession &session_;
    NeighborWindows neighbors_;
    PodiumWindow *palette_ = nullptr;
    DrawingCanvas *canvas_ = nullptr;
    bool cursorHidden_ = false;
    // For the trace: the first frame after an opening is still to come.
    bool firstFrameDue_ = false;
};

#pragma once

#include "annotation/annotation_session.h"
#include "annotation/palette_tool.h"
#include "shell/neighbor_windows.h"
#include "shell/podium_window.h"

#include <QList>
#include <QPoint>

class DrawingSettingsGroup;
class PictureDrag;
class QLabel;
class AnnotationOverlayWindow;
class AnyShape;
class PictureButton;

// The floating drawing palette: the shape tools, the magnifier button and
// the pen colour, pen width and fill settings. Shaped like its background
// picture and always on top.
//
// The chosen tool and the settings go into the annotation session whenever
// they change; the overlay's canvas reads them from there. When the overlay
// closes, the application unselects its tool with unselectToolButton().
class DrawingPaletteWindow : public PodiumWindow {
    Q_OBJECT
public:
    // The chosen tool goes into `session`; the tools draw on `overlay`. The
    // palette stands in for the toolbar while it is up.
    explicit DrawingPaletteWindow(AnnotationSession &session, AnnotationOverlayWindow *overlay = nullptr,
                                  NeighborWindows neighbors = {});

    void initialize() override;

    // The button of a tool (the magnifier's included), or null for None.
    PictureButton *toolButton(PaletteTool tool) const;
    void unselectToolButton(PaletteTool tool);

    // Handlers, named after the controls.
    void toggleToolButton(PictureButton *pressed);
    void choosePen();
    void chooseLine();
    void chooseEllipse();
    void chooseRectangle();
    void choosePolygon();
    void chooseEraser();
    void chooseText();
    void openMagnifier();
    void closePalette();
    // Take back or redo a step on the overlay's page.
    void undo();
    void redo();

    QLabel *backgroundLabel;
    // The pen color, width and fill controls with their labels and color dialog.
    DrawingSettingsGroup *settingsGroup;
    PictureButton *closeButton;
    PictureButton *undoButton;
    PictureButton *redoButton;
    QWidget *toolPanel;
    PictureButton *penButton;
    PictureButton *lineButton;
    PictureButton *ellipseButton;
    PictureButton *textButton;
    PictureButton *polygonButton;
    PictureButton *rectangleButton;
    PictureButton *eraserButton;
    PictureButton *magnifierButton;
    AnyShape *shape;

signals:
    // A tool button was pressed: the cursor pointer, if chosen, must make
    // way for the drawing.
    void toolToggled();
    // The magnifier button was pressed.
    void magnifierWanted();
    // The close button's work is done: a chosen cursor pointer comes back.
    void closedByButton();

protected:
    void onShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The undo and redo buttons are enabled while there is a step to take
    // back or redo on the overlay.
    void showHistoryState();
    // A drawing tool button: select it, then open the overlay with the
    // tool's cursor, or leave the overlay without a tool.
    void chooseDrawingTool(PictureButton *button);
    // The settings controls as they stand now, into the session.
    void keepSettings();
    struct ToolButton {
        PaletteTool tool;
        PictureButton *button;
    };
    QList<ToolButton> tools_;
    AnnotationSession &session_;
    AnnotationOverlayWindow *overlay_;
    NeighborWindows neighbors_;
    // Dragging by the background picture.
    PictureDrag *drag_;
    bool closingByButton_ = false;
};

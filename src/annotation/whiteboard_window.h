#pragma once

#include "annotation/drawing_tools.h"
#include "shell/podium_window.h"

class DrawingCanvas;
class DrawingSettingsGroup;
class QToolButton;
class WhiteboardToolbar;

// The whiteboard: a white page kept for the whole run, with the drawing
// tools plus flood fill and its own settings bar. It opens full screen and
// docks to the top or bottom half of the screen, leaving the other half
// live. A normal window: the toolbar and the other floating windows stay
// above it.
class WhiteboardWindow : public PodiumWindow {
    Q_OBJECT
public:
    WhiteboardWindow();

    void initialize() override;

    // Handlers, named after the controls.
    void placeFullScreen();
    void dockTop();
    void dockBottom();
    void choosePen();
    void chooseLine();
    void chooseRectangle();
    void chooseEllipse();
    void choosePolygon();
    void chooseFill();
    void chooseText();
    void chooseEraser();
    void clearPage();

    // Where the window stands now.
    enum class Placement { FullScreen, Top, Bottom };
    Placement placement() const { return placement_; }

    // For tests: the page and the tool number.
    const QImage &picture() const;
    int boardTool() const { return boardTool_; }

    DrawingCanvas *canvas;
    // The settings bar along the bottom.
    WhiteboardToolbar *toolbar;
    // The bar's tool buttons and settings that the widget tests press and
    // set directly.
    QToolButton *penButton;
    QToolButton *lineButton;
    QToolButton *rectangleButton;
    QToolButton *polygonButton;
    QToolButton *fillButton;
    QToolButton *textButton;
    DrawingSettingsGroup *settingsGroup;

protected:
    void onShow() override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onClose();
    // A tool bar tool button, by the handler named after it.
    void takeTool(ShapeTool tool);
    // boardTool_ and the cursor.
    void chooseTool(ShapeTool tool);
    ShapeTool currentTool() const;
    // The page is made once, at the first opening, and kept.
    void makePage();
    void place(Placement placement);
    // The window's state and geometry for placement_.
    void fitPlacement();
    // Docked: the whole window, caption included, fills the half.
    void fitDockedFrame();
    // Fits the docked window again once the window manager has framed it.
    void awaitFrame(int looks = 0);

    // 1 pen, 2 line, 3 rectangle, 4 ellipse, 5 polygon, 6 eraser, 7 flood fill.
    int boardTool_ = 1;
    Placement placement_ = Placement::FullScreen;
    // The window is being re-flagged; its showing again is no opening.
    bool reshaping_ = false;
    // The frame the docked window was last fitted with.
    QMargins fittedMargins_;
};

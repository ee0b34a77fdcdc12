#pragma once

#include "annotation/drawing_tools.h"
#include "shell/podium_window.h"

class DrawingCanvas;
class DrawingSettingsGroup;
class QButtonGroup;
class QPushButton;
class QToolButton;

// The whiteboard: a white page kept for the whole run, with the drawing
// tools plus flood fill and its own settings bar. It opens full screen and
// docks to the top or bottom half of the screen, leaving the other half
// live. A normal window: the toolbar and the other floating windows stay
// above it.
class Tbb_frm : public PodiumWindow {
    Q_OBJECT
public:
    Tbb_frm();

    void FormCreate() override;

    // Handlers, named after the controls.
    void qp_tbtnClick();
    void top_tbtnClick();
    void bt_tbtnClick();
    void pen_tbtnClick();
    void line_tbtnClick();
    void fang_tbtnClick();
    void yuan_tbtnClick();
    void duo_tbtnClick();
    void qt_tbtnClick();
    void text_tbtnClick();
    void xp_tbtnClick();
    void clear_btnClick();

    // Where the window stands now.
    enum class Placement { FullScreen, Top, Bottom };
    Placement placement() const { return placement_; }

    // For tests: the page and the tool number.
    const QImage &picture() const;
    int boardTool() const { return BoardTool; }

    DrawingCanvas *imgMain;
    // The settings bar along the bottom.
    QWidget *Panel1;
    QWidget *ToolBar1;
    QToolButton *qp_tbtn;
    QToolButton *top_tbtn;
    QToolButton *bt_tbtn;
    QToolButton *pen_tbtn;
    QToolButton *line_tbtn;
    QToolButton *fang_tbtn;
    QToolButton *yuan_tbtn;
    QToolButton *duo_tbtn;
    QToolButton *qt_tbtn;
    QToolButton *text_tbtn;
    QToolButton *xp_tbtn;
    // Label1..3, bs_panel, bc_Edit, UpDown1, ts_cmbox, ts_Panel, ColorDialog1.
    DrawingSettingsGroup *SettingsGroup;
    QPushButton *clear_btn;
    // Take back and redo a step on the page (also Ctrl+Z and Ctrl+Y).
    QToolButton *undo_tbtn;
    QToolButton *redo_tbtn;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormClose();
    // A tool bar tool button: BoardTool and the cursor.
    void chooseTool(ShapeTool tool);
    ShapeTool currentTool() const;
    // The page is made once, at the first opening, and kept.
    void makePage();
    void place(Placement placement);
    // Docked: the whole window, caption included, fills the half.
    void fitDockedFrame();
    // Fits the docked window again once the window manager has framed it.
    void awaitFrame(int looks = 0);

    // 1 pen, 2 line, 3 rectangle, 4 ellipse, 5 polygon, 6 eraser, 7 flood fill.
    int BoardTool = 1;
    Placement placement_ = Placement::FullScreen;
    QButtonGroup *tools_;
    // The window is being re-flagged; its showing again is no opening.
    bool reshaping_ = false;
    // The frame the docked window was last fitted with.
    QMargins fittedMargins_;
};

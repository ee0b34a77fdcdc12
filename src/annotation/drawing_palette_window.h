#pragma once

#include "annotation/shape_engine.h"
#include "shell/podium_window.h"

#include <QList>
#include <QPoint>

class DrawingSettingsGroup;
class PictureDrag;
class QLabel;
class TAnyShape;
class TPicButton;

// The floating drawing palette: the shape tools, the magnifier button and
// the pen colour, pen width and fill settings. Shaped like its background
// picture and always on top.
//
// The overlay (Draw_Frm) reads the settings straight from the controls at
// every move, through the settings group's ShapeSettingsSource. When it
// closes it unselects the current tool with UnselectToolButton(CurDrawTool).
class Tht_frm : public PodiumWindow {
    Q_OBJECT
public:
    Tht_frm();

    void FormCreate() override;

    // The pen colour, width and fill controls, read by the overlay's engine.
    const ShapeSettingsSource *Settings() const;

    // The tool button of that name (pen_pbtn ... fd_pbtn), or null.
    TPicButton *ToolButton(const QString &name) const;
    void UnselectToolButton(const QString &name);

    // Handlers, named after the controls.
    void hbClick(TPicButton *Sender);
    void pen_pbtnClick();
    void line_pbtnClick();
    void yuan_pbtnClick();
    void fang_pbtnClick();
    void duo_pbtnClick();
    void xp_pbtnClick();
    void a_pbtnClick();
    void fd_pbtnClick();
    void close_pbtnClick();
    // Take back or redo a step on the overlay's page.
    void undo_pbtnClick();
    void redo_pbtnClick();

    QLabel *Image1;
    // Label1..3, bs_panel, bc_Edit, UpDown1, ts_cmbox, ts_Panel, ColorDialog1.
    DrawingSettingsGroup *SettingsGroup;
    TPicButton *close_pbtn;
    TPicButton *undo_pbtn;
    TPicButton *redo_pbtn;
    QWidget *Panel1;
    TPicButton *pen_pbtn;
    TPicButton *line_pbtn;
    TPicButton *yuan_pbtn;
    TPicButton *a_pbtn;
    TPicButton *duo_pbtn;
    TPicButton *fang_pbtn;
    TPicButton *xp_pbtn;
    TPicButton *fd_pbtn;
    TAnyShape *AnyShape1;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The undo and redo buttons are enabled while there is a step to take
    // back or redo on the overlay.
    void showHistoryState();
    // A drawing tool button: select it, then open the overlay with the
    // tool's cursor, or leave the overlay without a tool.
    void chooseDrawingTool(TPicButton *button);
    QList<TPicButton *> tools_;
    // Dragging by the background picture, with the press point shared with
    // the toolbar (DragOrigin).
    PictureDrag *Image1Drag;
    bool closingByButton_ = false;
};

#pragma once

#include "annotation/shape_engine.h"
#include "shell/podium_window.h"

#include <QColor>
#include <QList>
#include <QPoint>

class QComboBox;
class QLabel;
class QLineEdit;
class TAnyShape;
class TColorPanel;
class TPicButton;
class TUpDown;

// The floating drawing palette: the shape tools, the magnifier button and
// the pen colour, pen width and fill settings. Shaped like its background
// picture and always on top.
//
// The overlay (Draw_Frm) reads the settings straight from the controls at
// every move, through the ShapeSettingsSource interface this window
// implements: it hands `ht_frm` to its engine as the settings source. It
// also asks a_pbtn's Selected state at every click and, when it closes,
// unselects the current tool with UnselectToolButton(CurDrawTool).
class Tht_frm : public PodiumWindow, public ShapeSettingsSource {
    Q_OBJECT
public:
    Tht_frm();

    void FormCreate() override;

    // Settings read by the overlay's engine.
    QColor PenColor() const override;
    QString PenWidthText() const override;
    int FillIndex() const override;
    QColor FillColor() const override;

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
    void bs_panelClick();
    void ts_cmboxChange();
    void ts_PanelClick();
    // Whether the typed character may reach the width box.
    bool bc_EditKeyPress(QChar key);
    void Image1MouseDown(QPoint at);
    void Image1MouseMove(QPoint at, Qt::MouseButtons buttons);

    QLabel *Image1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    TColorPanel *bs_panel;
    QLineEdit *bc_Edit;
    TUpDown *UpDown1;
    QComboBox *ts_cmbox;
    TColorPanel *ts_Panel;
    TPicButton *close_pbtn;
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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A drawing tool button: select it, then open the overlay with the
    // tool's cursor, or leave the overlay without a tool.
    void chooseDrawingTool(TPicButton *button);
    // The colour dialog: one for both panels, opening on the colour last
    // chosen in it. False when cancelled.
    bool runColorDialog(QColor *chosen);

    QList<TPicButton *> tools_;
    QColor lastDialogColor_{Qt::black};
};

#pragma once

#include "annotation/doodle_pen.h"
#include "annotation/shape_engine.h"
#include "shell/podium_window.h"

#include <QLineEdit>
#include <QStringList>

// The overlay's text box: a real single-line edit, so the desktop's input
// method works in it. Enter commits; Esc is swallowed, so it neither types
// nor closes the overlay while the box has the focus.
class OverlayTextEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit OverlayTextEdit(QWidget *parent);

signals:
    void enterPressed();
    // The focus went to another control of the same window.
    void exited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

// Full-screen annotation overlay on a frozen screenshot; also the doodle
// pointer's surface. Opening takes one picture of the whole screen (with the
// toolbar and palette out of the way) and shows it, opaque and borderless;
// the shape engine then draws into that picture.
class TDraw_Frm : public PodiumWindow {
    Q_OBJECT
public:
    TDraw_Frm();

    void FormCreate() override;

    // The palette's polygon button: the next polygon press starts a new
    // polyline (abc := 1).
    void StartPolyline() { engine_.startPolyline(); }

    // For tests and the palette: what the overlay shows and draws on.
    const QImage &picture() const { return engine_.image(); }
    const ShapeEngine &engine() const { return engine_; }

    // The seven palette button names that give the tool (made at each
    // opening in palette mode).
    const QStringList &tools() const { return strList; }

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void imgMainMouseDown(QMouseEvent *event, bool doubleClick);
    void imgMainMouseMove(QPoint at);
    void imgMainMouseUp(QPoint at);
    void imgMainClick();
    void A_editKeyPress();
    void A_editExit();
    void hideTextBox();
    void FormClose();

    ShapeTool currentTool() const;
    const ShapeSettingsSource *paletteSettings() const;
    // The doodle pen for the doodle stroke, the palette for every other tool.
    const ShapeSettingsSource *settingsFor(ShapeTool tool) const;
    // Where the window's own 0,0 lies in the picture.
    QPoint imageOffset() const;
    void repaintPicture(const QRegion &changed);
    void hideCursor();
    void restoreCursor();

    QStringList strList;
    ShapeEngine engine_;
    ShapeTextBox textBox_;
    OverlayTextEdit *A_edit = nullptr;
    DoodleSettings doodle_;
    // Stands in while no palette exists (never in the running program).
    FixedShapeSettings paletteDefaults_;
    bool cursorHidden_ = false;
    // A left press on the picture that a release may turn into a click.
    bool leftPressed_ = false;
};

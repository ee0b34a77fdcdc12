#pragma once

#include "annotation/drawing_tools.h"

#include <QWidget>

class DrawingSettingsGroup;
class QButtonGroup;
class QPushButton;
class QToolButton;

// The whiteboard's settings bar along the bottom of its window: where the
// board stands, the drawing tools, the pen and fill settings, clearing the
// page and its undo history. It only says what was pressed; the board
// decides what that does.
class WhiteboardToolbar : public QWidget {
    Q_OBJECT
public:
    explicit WhiteboardToolbar(QWidget *parent);

    // The text tool has no number of its own: it is chosen while its button
    // is down.
    bool textChosen() const;
    // Whether there is a step to take back and one to redo.
    void showHistoryState(bool canUndo, bool canRedo);

    // The strip of tool buttons at the bar's left.
    QWidget *toolBar;
    QToolButton *fullScreenButton;
    QToolButton *dockTopButton;
    QToolButton *dockBottomButton;
    QToolButton *penButton;
    QToolButton *lineButton;
    QToolButton *rectangleButton;
    QToolButton *ellipseButton;
    QToolButton *polygonButton;
    QToolButton *fillButton;
    QToolButton *textButton;
    QToolButton *eraserButton;
    // The pen color, width and fill controls with their labels and color dialog.
    DrawingSettingsGroup *settingsGroup;
    QPushButton *clearButton;
    // Take back and redo a step on the page (also Ctrl+Z and Ctrl+Y).
    QToolButton *undoButton;
    QToolButton *redoButton;

signals:
    void fullScreenClicked();
    void dockTopClicked();
    void dockBottomClicked();
    void toolClicked(ShapeTool tool);
    void clearClicked();
    void undoClicked();
    void redoClicked();

private:
    QButtonGroup *tools_;
};

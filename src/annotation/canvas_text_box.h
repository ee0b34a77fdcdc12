#pragma once

#include "annotation/shape_text_box.h"

#include <QLineEdit>
#include <QObject>

class QColor;
class ShapeEngine;

// A canvas's text box: a real single-line edit, so the desktop's input
// method works in it. Enter commits; Esc is swallowed, so it neither types
// nor closes the window while the box has the focus.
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

// The text tool's box on a canvas: the window-free ShapeTextBox says where
// it stands and what a click does, the edit shows it and takes the typing.
// The canvas makes each drawing a step of its history.
class CanvasTextBox : public QObject {
    Q_OBJECT
public:
    // The box of `canvas`, typing in text `points` large.
    CanvasTextBox(QWidget *canvas, int points);

    // The edit, made on its first use: a line edit lays out its text as it
    // is made, which reads the machine's font list and loads the Chinese
    // face, megabytes that a drawing without text does without.
    OverlayTextEdit *edit();
    // Where the box stands, in the picture's pixels.
    QPoint topLeft() const { return box_.topLeft(); }

    // A click on the picture: places a hidden box or draws what a shown one
    // holds (see ShapeTextBox::click).
    ShapeTextBox::ClickResult click(QPoint at, ShapeEngine &engine, QRegion *changed);
    // Enter: draws what the box holds.
    QRegion commit(ShapeEngine &engine);
    // The focus left the box: nothing is drawn.
    void discard() { box_.discard(); }

    // Shows the edit at `at` (the canvas's coordinates), typing in `color`,
    // with the keyboard.
    void showAt(QPoint at, const QColor &color);
    // Empties and hides the edit.
    void hide();

signals:
    // Enter was pressed in the box.
    void enterPressed();
    // The focus went to another control of the same window.
    void exited();

private:
    QWidget *canvas_;
    int points_;
    ShapeTextBox box_;
    OverlayTextEdit *edit_ = nullptr;
};

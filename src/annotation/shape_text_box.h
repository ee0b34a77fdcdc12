#pragma once

#include <QPoint>
#include <QRegion>
#include <QString>

class ShapeEngine;

// The text box of a host, without the window: where it stands, whether it
// is shown, and the decision a click on the picture makes. The host shows a
// real edit that mirrors this state and hands its text in at commit.
class ShapeTextBox {
public:
    enum class ClickResult { Placed, Committed };

    bool shown() const { return shown_; }
    QPoint topLeft() const { return topLeft_; }

    // A click on the picture while the text tool is active: a hidden box is
    // placed at `at`; a shown one is committed (drawn by the engine at its
    // top-left corner) and hidden. A commit by click does not place a new box.
    ClickResult click(QPoint at, const QString &boxText, ShapeEngine &engine, int points, QRegion *changed);
    // Enter in the box: the same drawing as a commit by click.
    QRegion commit(const QString &boxText, ShapeEngine &engine, int points);
    // The focus left the box for another control: nothing is drawn.
    void discard() { shown_ = false; }
    void place(QPoint at);

private:
    bool shown_ = false;
    QPoint topLeft_;
};

#pragma once

#include <QWidget>

class PictureDrag;

// A title bar that a window draws itself, for a window that needs one where
// the window system gives it none (windows kept above full-screen programs
// stand outside the window manager on some desktops): the window's icon and
// title, a close box, and moving the window by dragging the bar. It spans
// the top of its window, as wide as the window is when the bar is made; the
// window lays its own content out below it and gives the bar its font.
class CaptionBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 30;

    explicit CaptionBar(QWidget *window);

    // The close box, in the bar's coordinates.
    QRect closeBox() const;

    // Where a window dragged by its bar to `proposed` goes: never so far
    // that its bar leaves the desktop, so it can always be dragged back.
    static QPoint keepBarReachable(QPoint proposed, QSize window, const QRect &desktop);

signals:
    // The close box was clicked: pressed and released inside it.
    void closeClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setHot(bool hot);

    PictureDrag *drag_ = nullptr;
    bool dragging_ = false;
    bool hot_ = false;
    bool pressedInBox_ = false;
};

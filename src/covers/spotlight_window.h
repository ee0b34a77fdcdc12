#pragma once

#include "covers/spotlight_bands.h"
#include "shell/podium_window.h"

#include <QTimer>

class QLabel;

// Spotlight: the screen in black but for one see-through band, along the
// top or along the left edge, through which the live screen shows and takes
// the mouse.
class SpotlightWindow : public PodiumWindow {
    Q_OBJECT
public:
    // The toolbar comes back whenever the cover goes.
    explicit SpotlightWindow(PodiumWindow *toolbar = nullptr);

    // The uncovering, every 10 ms.
    QTimer uncoverTimer;
    QLabel *hintLabel = nullptr;

    const SpotlightBands &bands() const { return bands_; }
    // What the toolbar sets before each opening: both thicknesses back to
    // their start and the uncovering stopped.
    void resetBands();

    void uncoverStep();

protected:
    void onShow() override;
    void onClose();
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSize screenSize() const { return size(); }
    // Cuts the shown band's inside out of the cover.
    void applyHole();
    // Whole notches of the wheel, or of two fingers spread (positive when
    // the wheel turns towards the teacher or the fingers close).
    void wheelNotches(int notches);
    void startUncovering();

    SpotlightBands bands_;
    int wheelRest_ = 0; // wheel turn short of a whole step
    bool leftPressed_ = false;
    PodiumWindow *toolbar_;
};

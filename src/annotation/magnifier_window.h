#pragma once

#include "shell/podium_window.h"

#include <QImage>
#include <QTimer>

// The twofold magnifier: a small window centred on the mouse showing the
// screen around it enlarged, from a picture of the screen taken when it
// opened. Any click closes it and gives back the palette (or the toolbar).
class MagnifierWindow : public PodiumWindow {
    Q_OBJECT
public:
    MagnifierWindow();

    void initialize() override;

    // The palette's magnifier button: the palette goes, the screen is
    // pictured without it, and the magnifier comes up.
    void open();
    // Opens on a given screen picture (tests).
    void openWith(const QImage &screen);

    void followStep();
    void closeLens();

    // For tests: the margined screen picture and the area shown now.
    const QImage &screenPicture() const { return screen_; }
    QRect shownSource() const { return source_; }

    QTimer followTimer;

protected:
    void onShow() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage screen_;
    int zoom_ = 2;
    QRect source_;
    // Top-left corner of the screen pictured, on the desktop.
    QPoint origin_;
};

#pragma once

#include "shell/podium_window.h"

#include <QImage>
#include <QTimer>

// The twofold magnifier: a small window centred on the mouse showing the
// screen around it enlarged, from a picture of the screen taken when it
// opened. Any click closes it and gives back the palette (or the toolbar).
class Tfd_frm : public PodiumWindow {
    Q_OBJECT
public:
    Tfd_frm();

    void FormCreate() override;

    // The palette's magnifier button: the palette goes, the screen is
    // pictured without it, and the magnifier comes up.
    void Open();
    // Opens on a given screen picture (tests).
    void OpenWith(const QImage &screen);

    void Timer1Timer();
    void FormMouseDown();

    // For tests: the margined screen picture and the area shown now.
    const QImage &screenPicture() const { return ScreenImg; }
    QRect shownSource() const { return source_; }

    QTimer Timer1;

protected:
    void FormShow() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage ScreenImg;
    int ZoomFactor = 2;
    QRect source_;
    // Top-left corner of the screen pictured, on the desktop.
    QPoint origin_;
};

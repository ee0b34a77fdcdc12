#pragma once

#include "annotation/annotation_session.h"
#include "shell/podium_window.h"

#include <QImage>
#include <QTimer>

class DrawingPaletteWindow;

// The twofold magnifier: a small window centred on the mouse showing the
// screen around it enlarged, from a picture of the screen taken when it
// opened. Any click closes it and gives back the palette (or the toolbar).
class MagnifierWindow : public PodiumWindow {
    Q_OBJECT
public:
    // The magnifier stands in for `palette` while it is up, and gives back
    // the palette or, as `session` says, the toolbar when it closes.
    explicit MagnifierWindow(AnnotationSession &session, DrawingPaletteWindow *palette = nullptr,
                             PodiumWindow *toolbar = nullptr);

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
    AnnotationSession &session_;
    DrawingPaletteWindow *palette_;
    PodiumWindow *toolbar_;
    QImage screen_;
    int zoom_ = 2;
    QRect source_;
    // Top-left corner of the screen pictured, on the desktop.
    QPoint origin_;
};

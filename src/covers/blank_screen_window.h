#pragma once

#include "shell/podium_window.h"

// Blank screen: plain black over the whole screen, the cursor hidden, until
// any mouse click. Keys do nothing.
class BlankScreenWindow : public PodiumWindow {
    Q_OBJECT
public:
    // The toolbar comes back whenever the cover goes.
    explicit BlankScreenWindow(PodiumWindow *toolbar = nullptr);

protected:
    void onShow() override;
    void onClose();
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    PodiumWindow *toolbar_;
};

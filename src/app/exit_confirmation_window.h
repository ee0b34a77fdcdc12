#pragma once

#include "shell/podium_window.h"

class QLabel;
class QPushButton;
class CaptionBar;

// Exit confirmation: asked from the toolbar's exit button, modally. Ends
// Podium, goes back to the lesson, or starts the demonstration program.
class ExitConfirmationWindow : public PodiumWindow {
    Q_OBJECT
public:
    ExitConfirmationWindow();

    // The three group characters, running.
    QLabel *firstCharacter = nullptr;
    QLabel *secondCharacter = nullptr;
    QLabel *thirdCharacter = nullptr;
    QLabel *newsLabel = nullptr;
    QLabel *supportLabel = nullptr;
    QPushButton *demonstrationButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *exitButton = nullptr;
    // The window's own title bar with its close box, where the window
    // system gives this window no frame; null where it does.
    CaptionBar *captionBar = nullptr;

    void exitPodium();
    void cancel();
    void watchDemonstration();

protected:
    void onShow() override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

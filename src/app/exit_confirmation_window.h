#pragma once

#include "shell/podium_window.h"

class QLabel;
class QPushButton;
class TCaptionBar;

// Exit confirmation: asked from the toolbar's exit button, modally. Ends
// Podium, goes back to the lesson, or starts the demonstration program.
class TForm3 : public PodiumWindow {
    Q_OBJECT
public:
    TForm3();

    // The three group characters, running.
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Image3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *gk_btn = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Sure_Btn = nullptr;
    // The window's own title bar with its close box, where the window
    // system gives this window no frame; null where it does.
    TCaptionBar *Caption = nullptr;

    void Sure_BtnClick();
    void Button1Click();
    void gk_btnClick();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

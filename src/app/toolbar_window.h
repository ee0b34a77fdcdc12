#pragma once

#include "shell/podium_window.h"
#include "shell/settings_choices.h"

#include <QImage>

#include <array>

class FlatButton;
class WindowSet;

// The floating toolbar, Podium's main window: a small picture-shaped window
// near the lower right of the screen whose fourteen invisible buttons open
// the teaching tools. Its look is only ever a picture (compact while another
// application is active, full when Podium is active, one hover variant per
// button).
class ToolbarWindow : public PodiumWindow {
    Q_OBJECT
public:
    // The buttons open the windows of `windows`.
    explicit ToolbarWindow(WindowSet &windows);
    void initialize() override;
    QSize largestSize() const override;

    // Read from the settings file at start; the settings dialog tells every
    // later change.
    void setClassMode(ClassMode mode) { classMode_ = mode; }

    // The fourteen buttons, by their names.
    FlatButton *pointerButton = nullptr;
    FlatButton *drawingButton = nullptr;
    FlatButton *happyButton = nullptr;
    FlatButton *rollCallButton = nullptr;
    FlatButton *countdownButton = nullptr;
    FlatButton *sadButton = nullptr;
    FlatButton *whiteboardButton = nullptr;
    FlatButton *readerButton = nullptr;
    FlatButton *mediaButton = nullptr;
    FlatButton *blankScreenButton = nullptr;
    FlatButton *spotlightButton = nullptr;
    FlatButton *settingsButton = nullptr;
    FlatButton *helpButton = nullptr;
    FlatButton *exitButton = nullptr;

    void togglePointer();
    void openDrawingPalette();
    void giveHappyFeedback();
    void callName();
    void openCountdown();
    void giveSadFeedback();
    void toggleWhiteboard();
    void openTextReader();
    void openMedia();
    void openBlankScreen();
    void openSpotlight();
    void openSettings();
    void openHelp();
    void confirmExit();

    void showFullLook();
    void showCompactLook();
    void endHover();

protected:
    void onShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    WindowSet &windows_;
    ClassMode classMode_ = ClassMode::Individual;
    // The picture for the mouse over a button, read on its first use.
    const QImage &hoverPicture(int button);

    // back_Image1..14 at index 0..13: the hover pictures.
    std::array<QImage, 14> hoverPictures_;
    QImage fullPicture_;
    QImage compactPicture_;
};

// A flat click area with a tooltip; it draws nothing, the toolbar's picture
// carries its icon.
class FlatButton : public QWidget {
    Q_OBJECT
public:
    FlatButton(QWidget *parent, const QString &name, const QRect &geometry, const QString &hint);

signals:
    void clicked();
    void entered();
    void left();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool pressed_ = false;
};

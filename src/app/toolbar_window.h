#pragma once

#include "shell/podium_window.h"

#include <QImage>

#include <array>

class FlatButton;

// The toolbar's fourteen buttons, in the order of their hover pictures
// (back_Image1..14).
enum class ToolbarButton {
    Pointer,
    Drawing,
    Happy,
    RollCall,
    Countdown,
    Sad,
    Whiteboard,
    Reader,
    Media,
    BlankScreen,
    Spotlight,
    Settings,
    Help,
    Exit,
};
inline constexpr int kToolbarButtonCount = 14;

// The floating toolbar, Podium's main window: a small picture-shaped window
// near the lower right of the screen whose fourteen invisible buttons open
// the teaching tools. Its look is only ever a picture (compact while another
// application is active, full when Podium is active, one hover variant per
// button). What a button does is not its business: it reports the click.
class ToolbarWindow : public PodiumWindow {
    Q_OBJECT
public:
    ToolbarWindow();
    void initialize() override;
    QSize largestSize() const override;

    FlatButton *button(ToolbarButton which) const { return buttons_[int(which)]; }

    void showFullLook();
    void showCompactLook();
    void endHover();

signals:
    void buttonClicked(ToolbarButton which);
    void shown();

protected:
    void onShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The picture for the mouse over a button, read on its first use.
    const QImage &hoverPicture(int button);

    std::array<FlatButton *, kToolbarButtonCount> buttons_{};
    // back_Image1..14 at index 0..13: the hover pictures.
    std::array<QImage, kToolbarButtonCount> hoverPictures_;
    QImage fullPicture_;
    QImage compactPicture_;
};

#pragma once

#include "controls/picture_button_state.h"

#include <QColor>
#include <QImage>
#include <QWidget>

// Podium's picture button: a borderless control that draws one of five
// pictures stretched over itself, chosen by the mouse, the enabled state and
// a selection latch set by the owning window; with an optional centred
// caption and an optional colour swatch.
//
// - The pressed picture shows while the left button is held on the button.
// - After a left click released over it, the mouse-in picture (when present)
//   shows until the mouse leaves; hovering alone never shows it.
// - A release outside the button changes nothing until the mouse leaves.
// - While Selected is on, the selected picture wins over all of these; a
//   button without one then paints plainly (background and caption).
// - With autoSize on (every button Podium makes), the button takes the size of
//   its current picture.
// - Color is the swatch colour; black (or no colour) means no swatch.
//
// The owning window reacts through its signals; clicked comes on a left
// release strictly inside the button, before mouseReleased.
class PictureButton : public QWidget {
    Q_OBJECT
public:
    explicit PictureButton(QWidget *parent = nullptr);

    // Copy the picture into the button; an empty image removes it.
    void setNormalPicture(const QImage &picture);
    void setPressedPicture(const QImage &picture);
    void setHoverPicture(const QImage &picture);
    void setDisabledPicture(const QImage &picture);
    void setSelectedPicture(const QImage &picture);
    QImage normalPicture() const { return pictures_[int(PictureSlot::Normal)]; }
    QImage pressedPicture() const { return pictures_[int(PictureSlot::Pressed)]; }
    QImage hoverPicture() const { return pictures_[int(PictureSlot::Hovered)]; }
    QImage disabledPicture() const { return pictures_[int(PictureSlot::Disabled)]; }
    QImage selectedPicture() const { return pictures_[int(PictureSlot::Selected)]; }

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    // Pictures without their own alpha channel lose their lower-left colour.
    bool isTransparent() const { return transparent_; }
    void setTransparent(bool on);
    QColor color() const { return color_; }
    void setColor(const QColor &color);
    QString caption() const { return caption_; }
    void setCaption(const QString &caption);

    // A latch of the owning window; the button never changes it itself.
    bool isSelected() const { return state_.selected(); }
    void setSelected(bool selected);

    // The picture drawn last, for windows and tests that ask what shows.
    PictureSlot currentPicture() const { return state_.current(); }
    bool mouseIn() const { return state_.mouseIn(); }

signals:
    void clicked();
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setPicture(PictureSlot slot, const QImage &picture);
    // Follows a change of the current picture: size, then repaint.
    void refresh();
    QImage drawable(PictureSlot slot) const;

    QImage pictures_[5];
    PictureButtonState state_;
    bool autoSize_ = false;
    bool transparent_ = false;
    QColor color_;
    QString caption_;
};

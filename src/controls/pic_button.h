#pragma once

#include "controls/pic_button_state.h"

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
// - With AutoSize on (every button Podium makes), the button takes the size of
//   its current picture.
// - Color is the swatch colour; black (or no colour) means no swatch.
//
// The owning window reacts through the On* signals; OnClick comes on a left
// release strictly inside the button, before OnMouseUp.
class TPicButton : public QWidget {
    Q_OBJECT
public:
    explicit TPicButton(QWidget *parent = nullptr);

    // Copy the picture into the button; an empty image removes it.
    void setPicNormal(const QImage &picture);
    void setPicOnMouseDown(const QImage &picture);
    void setPicOnMouseIn(const QImage &picture);
    void setPicDisabled(const QImage &picture);
    void setPicSelected(const QImage &picture);
    QImage PicNormal() const { return pictures_[int(PicSlot::Normal)]; }
    QImage PicOnMouseDown() const { return pictures_[int(PicSlot::OnMouseDown)]; }
    QImage PicOnMouseIn() const { return pictures_[int(PicSlot::OnMouseIn)]; }
    QImage PicDisabled() const { return pictures_[int(PicSlot::Disabled)]; }
    QImage PicSelected() const { return pictures_[int(PicSlot::Selected)]; }

    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    // Pictures without their own alpha channel lose their lower-left colour.
    bool Transparent() const { return transparent_; }
    void setTransparent(bool on);
    QColor Color() const { return color_; }
    void setColor(const QColor &color);
    QString Caption() const { return caption_; }
    void setCaption(const QString &caption);

    // A latch of the owning window; the button never changes it itself.
    bool Selected() const { return state_.selected(); }
    void setSelected(bool selected);

    // The picture drawn last, for windows and tests that ask what shows.
    PicSlot CurrentPicture() const { return state_.current(); }
    bool MouseIn() const { return state_.mouseIn(); }

signals:
    void OnClick();
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void OnMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setPicture(PicSlot slot, const QImage &picture);
    // Follows a change of the current picture: size, then repaint.
    void refresh();
    QImage drawable(PicSlot slot) const;

    QImage pictures_[5];
    PicButtonState state_;
    bool autoSize_ = false;
    bool transparent_ = false;
    QColor color_;
    QString caption_;
};

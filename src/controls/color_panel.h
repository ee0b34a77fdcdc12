#pragma once

#include <QColor>
#include <QFrame>

// A small panel showing one colour, clicked to change it (the pen and fill
// colour panels of the palette and the whiteboard).
class ColorPanel : public QFrame {
    Q_OBJECT
public:
    explicit ColorPanel(QWidget *parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor &color);

signals:
    // A left click released over the panel.
    void clicked();
    // The colour shown changed.
    void colorChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor color_{Qt::black};
    bool pressed_ = false;
};

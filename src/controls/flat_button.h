#pragma once

#include <QWidget>

// A flat click area with a tooltip; it draws nothing, the window's picture
// under it carries its icon.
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

#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// Up and down arrows stepping the number in an associated edit box by one
// within Min..Max. The box itself stays free text: a typed number outside
// the range is kept as typed until an arrow is used.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget *parent = nullptr);

    void setAssociate(QLineEdit *edit);
    void setRange(int min, int max);
    int position() const { return position_; }
    void setPosition(int position);

    // One arrow press; +1 up, -1 down.
    void step(int step);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *up_;
    QToolButton *down_;
    QLineEdit *associate_ = nullptr;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};

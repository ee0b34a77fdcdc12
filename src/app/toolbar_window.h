#pragma once

#include "shell/podium_window.h"

#include <QImage>
#include <QTimer>

#include <array>

class FlatButton;

// The floating toolbar, Podium's main window: a small picture-shaped window
// near the lower right of the screen whose fourteen invisible buttons open
// the teaching tools. Its look is only ever a picture (compact while another
// application is active, full when Podium is active, one hover variant per
// button).
class TMain_Frm : public PodiumWindow {
    Q_OBJECT
public:
    TMain_Frm();
    void FormCreate() override;
    QSize largestSize() const override;

    // Walk timers of the group competition (10 ms, off at start): the
    // reward walk and the penalty walk of the last drawn group's character.
    QTimer Timer1;
    QTimer Timer3;
    void Timer1Timer();
    void Timer3Timer();

    // The fourteen buttons, by their names.
    FlatButton *jb_sbtn = nullptr;
    FlatButton *ht_sbtn = nullptr;
    FlatButton *bq_sbtn = nullptr;
    FlatButton *dm_sbtn = nullptr;
    FlatButton *dj_sbtn = nullptr;
    FlatButton *bq2_sbtn = nullptr;
    FlatButton *fd_sbtn = nullptr;
    FlatButton *SpeedButton1 = nullptr;
    FlatButton *wb_sbtn = nullptr;
    FlatButton *pmd_sbtn = nullptr;
    FlatButton *tzd_sbtn = nullptr;
    FlatButton *set_sbtn = nullptr;
    FlatButton *help_sbtn = nullptr;
    FlatButton *exit_sbtn = nullptr;

    void jb_sbtnClick();
    void PM_drawClick();
    void PM_bqClick();
    void dm_sbtnClick();
    void dj_sbtnClick();
    void bq2_sbtnClick();
    void fd_sbtnClick();
    void SpeedButton1Click();
    void PM_mtClick();
    void pmd_sbtnClick();
    void tzd_sbtnClick();
    void set_sbtnClick();
    void help_sbtnClick();
    void exit_sbtnClick();

    void AppActivate();
    void AppDeactivate();
    void jb_sbtnMouseLeave();

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The picture for the mouse over a button, read on its first use.
    const QImage &hoverPicture(int button);

    // back_Image1..14 at index 0..13: the hover pictures.
    std::array<QImage, 14> hoverPictures_;
    QImage back_Image;
    QImage back0_Image;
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

#pragma once

#include "demo/help_text.h"

#include <QImage>
#include <QWidget>

class QPushButton;

// The demonstration: a short illustrated tour of the toolbar, one page per
// tool with its picture and two lines of text. Next and previous turn the
// pages (also the arrow keys); Esc closes.
class TourWindow : public QWidget {
    Q_OBJECT
public:
    TourWindow(const QList<ToolPage> &pages, const QList<ToolbarButton> &buttons, const QString &toolbarSvg);

    int page() const { return page_; }
    void showPage(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    const ToolbarButton *buttonOf(const ToolPage &page) const;

    QList<ToolPage> pages_;
    QList<ToolbarButton> buttons_;
    QString svg_;
    int page_ = 0;
    // The page's pictures, drawn when the page is turned.
    QImage toolbar_;
    QImage icon_;
    QPushButton *previous_ = nullptr;
    QPushButton *next_ = nullptr;
};

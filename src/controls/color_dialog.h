#pragma once

#include <QColor>
#include <QColorDialog>

// A colour chooser that opens on the colour last chosen in it, not on the
// colour of whatever is being changed: a cancelled or abandoned choice is
// forgotten, a confirmed one is where the next opening starts. It stands
// above the stay-on-top window that opens it.
class TColorDialog : public QColorDialog {
    Q_OBJECT
public:
    TColorDialog(QWidget *parent, const QString &title, const QColor &first = Qt::black);

    // Runs the chooser; true and the chosen colour when confirmed.
    bool Execute(QColor *chosen);
    QColor LastChosen() const { return lastChosen_; }

private:
    QColor lastChosen_;
};

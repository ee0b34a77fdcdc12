#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

class QColorDialog;
class QWidget;

// A colour chooser that opens on the colour last chosen in it, not on the
// colour of whatever is being changed: a cancelled or abandoned choice is
// forgotten, a confirmed one is where the next opening starts. It stands
// above the stay-on-top window that opens it.
//
// The chooser's window is costly to build and most runs never open it, so
// it is made at the first opening rather than with the window that owns it.
class ColorDialog : public QObject {
    Q_OBJECT
public:
    ColorDialog(QWidget *parent, const QString &title, const QColor &first = Qt::black);

    // Runs the chooser; true and the chosen colour when confirmed.
    bool execute(QColor *chosen);
    QColor lastChosen() const { return lastChosen_; }

private:
    QWidget *parent_;
    QString title_;
    QColor lastChosen_;
    QPointer<QColorDialog> dialog_;
};

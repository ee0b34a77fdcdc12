#include "controls/color_dialog.h"

TColorDialog::TColorDialog(QWidget *parent, const QString &title, const QColor &first)
    : QColorDialog(first, parent), lastChosen_(first)
{
    setOption(QColorDialog::DontUseNativeDialog);
    setWindowTitle(title);
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

bool TColorDialog::Execute(QColor *chosen)
{
    setCurrentColor(lastChosen_);
    if (exec() != QDialog::Accepted)
        return false;
    lastChosen_ = selectedColor();
    *chosen = lastChosen_;
    return true;
}

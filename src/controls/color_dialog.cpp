#include "controls/color_dialog.h"

#include "platform/stay_on_top.h"

#include <QColorDialog>

ColorDialog::ColorDialog(QWidget *parent, const QString &title, const QColor &first)
    : QObject(parent), parent_(parent), title_(title), lastChosen_(first)
{
}

bool ColorDialog::execute(QColor *chosen)
{
    if (!dialog_) {
        dialog_ = new QColorDialog(lastChosen_, parent_);
        dialog_->setObjectName(objectName());
        dialog_->setOption(QColorDialog::DontUseNativeDialog);
        dialog_->setWindowTitle(title_);
        // It opens from windows that stay above everything; so must it, and
        // in the window manager's frame where the window it opens from has
        // one (the reader's font dialog), outside it beside a shaped one (the
        // settings dialog), which the window manager cannot keep it above.
        const QWidget *opener = parent_ ? parent_->window() : nullptr;
        if (opener && !(opener->windowFlags() & Qt::FramelessWindowHint))
            platform::keepAboveFramed(dialog_);
        else
            platform::keepOnTop(dialog_);
    }
    dialog_->setCurrentColor(lastChosen_);
    if (dialog_->exec() != QDialog::Accepted)
        return false;
    lastChosen_ = dialog_->selectedColor();
    *chosen = lastChosen_;
    return true;
}

#include "annotation/canvas_text_box.h"

#include "annotation/shape_settings_source.h"
#include "shell/cjk_fonts.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>

namespace {

// The box as designed; it grows to the right with longer text.
constexpr int kTextBoxLeft = 56;
constexpr int kTextBoxTop = 95;
constexpr int kTextBoxWidth = 345;
constexpr int kTextBoxHeight = 64;

} // namespace

OverlayTextEdit::OverlayTextEdit(QWidget *parent) : QLineEdit(parent) {}

void OverlayTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void OverlayTextEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Only a move to another control of the same window counts; switching
    // to another window keeps the text, and a press on the canvas itself
    // commits or keeps the box as the text tool decides.
    QWidget *next = QApplication::focusWidget();
    if (next && next != this && next != parentWidget() && next->window() == window())
        emit exited();
}

CanvasTextBox::CanvasTextBox(QWidget *canvas, int points) : QObject(canvas), canvas_(canvas), points_(points) {}

OverlayTextEdit *CanvasTextBox::edit()
{
    if (edit_)
        return edit_;
    edit_ = new OverlayTextEdit(canvas_);
    edit_->setObjectName(QStringLiteral("textEdit"));
    edit_->setGeometry(kTextBoxLeft, kTextBoxTop, kTextBoxWidth, kTextBoxHeight);
    QFont boxFont = songFont();
    boxFont.setPixelSize(textPixelSize(points_));
    edit_->setFont(boxFont);
    edit_->setAttribute(Qt::WA_InputMethodEnabled);
    edit_->hide();
    connect(edit_, &OverlayTextEdit::enterPressed, this, &CanvasTextBox::enterPressed);
    connect(edit_, &OverlayTextEdit::exited, this, &CanvasTextBox::exited);
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString &text) {
        const int needed = edit_->fontMetrics().horizontalAdvance(text) + edit_->height();
        edit_->resize(std::max(kTextBoxWidth, needed), edit_->height());
    });
    return edit_;
}

ShapeTextBox::ClickResult CanvasTextBox::click(QPoint at, ShapeEngine &engine, QRegion *changed)
{
    return box_.click(at, edit()->text(), engine, points_, changed);
}

QRegion CanvasTextBox::commit(ShapeEngine &engine)
{
    return box_.commit(edit()->text(), engine, points_);
}

void CanvasTextBox::showAt(QPoint at, const QColor &color)
{
    OverlayTextEdit *box = edit();
    box->move(at);
    QPalette colors = box->palette();
    colors.setColor(QPalette::Text, color);
    box->setPalette(colors);
    box->show();
    box->raise();
    box->setFocus(Qt::OtherFocusReason);
}

void CanvasTextBox::hide()
{
    if (!edit_)
        return; // never made, so never shown
    edit_->clear();
    // A hidden edit would otherwise keep the keyboard, and Esc would no
    // longer reach the window.
    if (edit_->hasFocus())
        edit_->clearFocus();
    edit_->hide();
}

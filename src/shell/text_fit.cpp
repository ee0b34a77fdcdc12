#include "shell/text_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QWidget>

namespace {

QString described(const QWidget *widget, const QString &text)
{
    return QStringLiteral("%1 \"%2\"").arg(widget->objectName(), text);
}

// The width a single-line text takes in a font, mnemonic marks left out.
int textWidth(const QString &text, const QFont &font)
{
    QString shown = text;
    shown.remove(QLatin1Char('&'));
    return QFontMetrics(font).horizontalAdvance(shown);
}

// What of `widget` its window shows, in the widget's own coordinates: its
// parents cut off whatever of it lies outside them.
QRect shownPart(const QWidget *widget, const QWidget *window)
{
    QRect shown = widget->rect();
    // Where the widget's corner lies in each parent in turn.
    QPoint corner;
    for (const QWidget *w = widget; w != window && w->parentWidget(); w = w->parentWidget()) {
        corner += w->pos();
        shown &= w->parentWidget()->rect().translated(-corner);
    }
    return shown;
}

// A widget of the same parent standing on part of `area` (in the parent's
// coordinates): a control the text runs into. A widget that holds the whole
// of `owner` is the background it stands on.
bool runsIntoSibling(const QWidget *owner, const QRect &area)
{
    const QWidget *parent = owner->parentWidget();
    if (!parent)
        return false;
    for (const QObject *child : parent->children()) {
        const auto *sibling = qobject_cast<const QWidget *>(child);
        if (!sibling || sibling == owner || !sibling->isVisibleTo(parent) || sibling->isWindow())
            continue;
        if (sibling->geometry().intersects(area) && !sibling->geometry().contains(owner->geometry()))
            return true;
    }
    return false;
}

bool labelCut(const QLabel *label, const QWidget *window)
{
    if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
        return false;
    const QRect room = label->contentsRect();
    QRect needed = QFontMetrics(label->font()).boundingRect(room, int(label->alignment()), label->text());
    needed.setWidth(textWidth(label->text(), label->font()));
    if (!room.contains(needed) || !shownPart(label, window).contains(needed))
        return true;
    return runsIntoSibling(label, needed.translated(label->pos()));
}

bool wholeShown(const QWidget *widget, const QWidget *window)
{
    return shownPart(widget, window) == widget->rect();
}

bool buttonCut(const QAbstractButton *button, const QWidget *window)
{
    if (button->text().isEmpty())
        return false;
    if (!wholeShown(button, window))
        return true;
    if (qobject_cast<const QRadioButton *>(button) || qobject_cast<const QCheckBox *>(button)) {
        // The mark, its gap and the text, as the style lays them out.
        return button->sizeHint().width() > button->width();
    }
    // A push button's text needs its frame's room on both sides.
    const int frame = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    return textWidth(button->text(), button->font()) + frame > button->contentsRect().width();
}

bool groupTitleCut(const QGroupBox *box, const QWidget *window)
{
    if (box->title().isEmpty())
        return false;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    return !shownPart(box, window).contains(title);
}

QString comboItemCut(const QComboBox *box, const QWidget *window)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    for (int i = 0; i < box->count(); ++i) {
        const QString item = box->itemText(i);
        if (!wholeShown(box, window) || textWidth(item, box->font()) > field.width())
            return item;
    }
    return QString();
}

} // namespace

QStringList cutTexts(const QWidget *window)
{
    QStringList cut;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        if (!widget->isVisibleTo(window) || widget->window() != window)
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(widget); label && labelCut(label, window))
            cut << described(widget, label->text());
        else if (const auto *button = qobject_cast<const QAbstractButton *>(widget);
                 button && buttonCut(button, window))
            cut << described(widget, button->text());
        else if (const auto *box = qobject_cast<const QGroupBox *>(widget); box && groupTitleCut(box, window))
            cut << described(widget, box->title());
        else if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            if (const QString item = comboItemCut(combo, window); !item.isEmpty())
                cut << described(widget, item);
        }
    }
    return cut;
}

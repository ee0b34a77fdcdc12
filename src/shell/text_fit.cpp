#include "shell/text_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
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

// The width a single-line text takes in the widget's own font, mnemonic
// marks left out.
int textWidth(const QString &text, const QFont &font)
{
    QString shown = text;
    shown.remove(QLatin1Char('&'));
    return QFontMetrics(font).horizontalAdvance(shown);
}

bool labelCut(const QLabel *label)
{
    if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
        return false;
    const QRect room = label->contentsRect();
    const QRect needed = QFontMetrics(label->font()).boundingRect(room, int(label->alignment()), label->text());
    return needed.width() > room.width() || needed.height() > room.height();
}

bool buttonCut(const QAbstractButton *button)
{
    if (button->text().isEmpty())
        return false;
    if (qobject_cast<const QRadioButton *>(button) || qobject_cast<const QCheckBox *>(button)) {
        // The mark, its gap and the text, as the style lays them out.
        return button->sizeHint().width() > button->width();
    }
    // A push button's text needs its frame's room on both sides.
    const int frame = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    return textWidth(button->text(), button->font()) + frame > button->contentsRect().width();
}

bool groupTitleCut(const QGroupBox *box)
{
    if (box->title().isEmpty())
        return false;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    return title.right() > box->rect().right();
}

QString comboItemCut(const QComboBox *box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    for (int i = 0; i < box->count(); ++i) {
        const QString item = box->itemText(i);
        if (textWidth(item, box->font()) > field.width())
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
        if (!widget->isVisibleTo(window))
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(widget); label && labelCut(label))
            cut << described(widget, label->text());
        else if (const auto *button = qobject_cast<const QAbstractButton *>(widget); button && buttonCut(button))
            cut << described(widget, button->text());
        else if (const auto *box = qobject_cast<const QGroupBox *>(widget); box && groupTitleCut(box))
            cut << described(widget, box->title());
        else if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            if (const QString item = comboItemCut(combo); !item.isEmpty())
                cut << described(widget, item);
        }
    }
    return cut;
}

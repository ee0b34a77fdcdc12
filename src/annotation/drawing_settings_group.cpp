/*
 * Builds the pen and fill controls as children of a host widget and hands out what they show
 * through getters. The controls themselves hold the values, so there is no second copy to keep in
 * step. Colour picks go through one shared dialog into a panel, and key presses for the width box
 * pass a filter first. The controls' change signals are joined into changed(), after which a
 * listener reads the getters again.
 */
#include "annotation/drawing_settings_group.h"

#include "annotation/palette_rules.h"
#include "controls/color_dialog.h"
#include "controls/color_panel.h"
#include "controls/up_down.h"
#include "shell/app_paths.h"
#include "shell/cjk_fonts.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

DrawingSettingsGroup::DrawingSettingsGroup(QWidget *host) : QObject(host)
{
    const auto label = [host](const char *name, const QString &text) {
        auto *l = new QLabel(text, host);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    penLabel = label("penLabel", tr("笔色"));
    widthLabel = label("widthLabel", tr("笔触"));
    fillLabel = label("fillLabel", tr("填色"));

    penColorPanel = new ColorPanel(host);
    penColorPanel->setObjectName(QStringLiteral("penColorPanel"));
    penColorPanel->setColor(kDefaultPenColor);
    connect(penColorPanel, &ColorPanel::clicked, this, &DrawingSettingsGroup::choosePenColor);

    widthEdit = new QLineEdit(host);
    widthEdit->setObjectName(QStringLiteral("widthEdit"));
    widthEdit->setAlignment(Qt::AlignCenter);
    // The filter sees a key press before the box does, which is what lets eventFilter() swallow
    // it.
    widthEdit->installEventFilter(this);

    widthUpDown = new UpDown(host);
    widthUpDown->setObjectName(QStringLiteral("widthUpDown"));
    widthUpDown->setAssociate(widthEdit);
    widthUpDown->setRange(1, 40);
    widthUpDown->setPosition(8);

    fillBox = new QComboBox(host);
    fillBox->setObjectName(QStringLiteral("fillBox"));
    QFont comboFont = songFont();
    comboFont.setPixelSize(12);
    comboFont.setBold(false);
    fillBox->setFont(comboFont);
    fillBox->addItems({tr("无"), tr("自定义")});
    // The box is narrow: a slim arrow leaves room for "自定义".
    fillBox->setStyleSheet(QStringLiteral("QComboBox { padding: 0px 0px 0px 2px; }"
                                          "QComboBox::drop-down { width: 11px; border: none; }"
                                          "QComboBox::down-arrow { image: url(%1); }")
                               .arg(appPath(QStringLiteral("art/palette/combo_arrow.png"))));
    // fillChanged() and chooseFillColor() know "自定义" by its index 1, so the order of the entries
    // above matters.
    fillBox->setCurrentIndex(0);
    // Only the teacher's own choice counts as a change; the index set by the
    // fill panel does not open the dialog again.
    connect(fillBox, &QComboBox::activated, this, &DrawingSettingsGroup::fillChanged);

    fillColorPanel = new ColorPanel(host);
    fillColorPanel->setObjectName(QStringLiteral("fillColorPanel"));
    fillColorPanel->setColor(kDefaultFillColor);
    connect(fillColorPanel, &ColorPanel::clicked, this, &DrawingSettingsGroup::chooseFillColor);

    // Connected only after the starting values are set, so that construction itself emits no
    // changed().
    connect(penColorPanel, &ColorPanel::colorChanged, this, &DrawingSettingsGroup::changed);
    connect(widthEdit, &QLineEdit::textChanged, this, &DrawingSettingsGroup::changed);
    connect(fillBox, &QComboBox::currentIndexChanged, this, &DrawingSettingsGroup::changed);
    connect(fillColorPanel, &ColorPanel::colorChanged, this, &DrawingSettingsGroup::changed);

    // One dialog for both panels.
    colorDialog = new ColorDialog(host, tr("颜色"));
    colorDialog->setObjectName(QStringLiteral("colorDialog"));
}

void DrawingSettingsGroup::place(const DrawingSettingsPlaces &places)
{
    penLabel->move(places.penLabel);
    widthLabel->move(places.widthLabel);
    fillLabel->move(places.fillLabel);
    // The host gives the labels a point but no size; that follows from their text and font.
    for (QLabel *l : {penLabel, widthLabel, fillLabel})
        l->adjustSize();
    penColorPanel->setGeometry(places.penColor);
    widthEdit->setGeometry(places.width);
    widthUpDown->setGeometry(places.upDown);
    fillBox->setGeometry(places.fill);
    fillColorPanel->setGeometry(places.fillColor);
}

QColor DrawingSettingsGroup::currentPenColor() const
{
    return penColorPanel->color();
}

// The raw text, neither parsed nor held to 1..40 here: it can be empty while the teacher is
// retyping the width, so the reader must cope with that.
QString DrawingSettingsGroup::currentPenWidthText() const
{
    return widthEdit->text();
}

int DrawingSettingsGroup::currentFillIndex() const
{
    return fillBox->currentIndex();
}

QColor DrawingSettingsGroup::currentFillColor() const
{
    return fillColorPanel->color();
}

void DrawingSettingsGroup::choosePenColor()
{
    QColor color;
    if (colorDialog->execute(&color))
        penColorPanel->setColor(color);
}

// QComboBox::activated also comes when the current entry is picked again, so choosing "自定义" a
// second time reopens the dialog. If the dialog returns false, the index stays at 1 with the
// colour the panel had before.
void DrawingSettingsGroup::fillChanged()
{
    if (fillBox->currentIndex() != 1)
        return;
    QColor color;
    if (colorDialog->execute(&color))
        fillColorPanel->setColor(color);
}

void DrawingSettingsGroup::chooseFillColor()
{
    QColor color;
    if (!colorDialog->execute(&color))
        return;
    // The colour goes in before the index, so that a listener woken by the index change already
    // finds the new colour. If the dialog was refused, neither is touched.
    fillColorPanel->setColor(color);
    fillBox->setCurrentIndex(1);
}

void DrawingSettingsGroup::setWidthKeysFiltered(bool filtered)
{
    widthKeysFiltered_ = filtered;
    // Keys are refused one by one with a beep; pasted text is cleaned.
    widthEdit->setValidator(filtered ? new WidthTextValidator(widthEdit) : nullptr);
}

// A refused key beeps here, so ask once per key press. Without filtering everything passes and
// widthKeyAccepted() is not consulted.
bool DrawingSettingsGroup::acceptWidthKey(QChar key)
{
    if (!widthKeysFiltered_ || widthKeyAccepted(key))
        return true;
    QApplication::beep();
    return false;
}

bool DrawingSettingsGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widthEdit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keys that type no character (arrows, Delete, Home, Tab moving on)
        // are editing, not typing, and pass as they are.
        const QString text = key->text();
        // Tab, Backtab and Delete are named because they can carry a control character as text,
        // which the empty test would not catch.
        if (text.isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
            key->key() == Qt::Key_Delete)
            return false;
        // True means swallowed. With filtering on, a refused "a" gives false from acceptWidthKey()
        // and true here, so the box never sees it.
        return !acceptWidthKey(text.at(0));
    }
    return QObject::eventFilter(watched, event);
}

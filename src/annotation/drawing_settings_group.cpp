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
    Label1 = label("Label1", QStringLiteral("笔色"));
    Label2 = label("Label2", QStringLiteral("笔触"));
    Label3 = label("Label3", QStringLiteral("填色"));

    bs_panel = new TColorPanel(host);
    bs_panel->setObjectName(QStringLiteral("bs_panel"));
    bs_panel->setColor(kDefaultPenColor);
    connect(bs_panel, &TColorPanel::OnClick, this, &DrawingSettingsGroup::bs_panelClick);

    bc_Edit = new QLineEdit(host);
    bc_Edit->setObjectName(QStringLiteral("bc_Edit"));
    bc_Edit->setAlignment(Qt::AlignCenter);
    bc_Edit->installEventFilter(this);

    UpDown1 = new TUpDown(host);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setAssociate(bc_Edit);
    UpDown1->setRange(1, 40);
    UpDown1->setPosition(8);

    ts_cmbox = new QComboBox(host);
    ts_cmbox->setObjectName(QStringLiteral("ts_cmbox"));
    QFont comboFont = songFont();
    comboFont.setPixelSize(12);
    comboFont.setBold(false);
    ts_cmbox->setFont(comboFont);
    ts_cmbox->addItems({QStringLiteral("无"), QStringLiteral("自定义")});
    // The box is narrow: a slim arrow leaves room for "自定义".
    ts_cmbox->setStyleSheet(QStringLiteral("QComboBox { padding: 0px 0px 0px 2px; }"
                                           "QComboBox::drop-down { width: 11px; border: none; }"
                                           "QComboBox::down-arrow { image: url(%1); }")
                                .arg(AppPath(QStringLiteral("art/palette/combo_arrow.png"))));
    ts_cmbox->setCurrentIndex(0);
    // Only the teacher's own choice counts as a change; the index set by the
    // fill panel does not open the dialog again.
    connect(ts_cmbox, &QComboBox::activated, this, &DrawingSettingsGroup::ts_cmboxChange);

    ts_Panel = new TColorPanel(host);
    ts_Panel->setObjectName(QStringLiteral("ts_Panel"));
    ts_Panel->setColor(kDefaultFillColor);
    connect(ts_Panel, &TColorPanel::OnClick, this, &DrawingSettingsGroup::ts_PanelClick);

    // One dialog for both panels.
    ColorDialog1 = new TColorDialog(host, QStringLiteral("颜色"));
    ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
}

void DrawingSettingsGroup::place(const DrawingSettingsPlaces &places)
{
    Label1->move(places.penLabel);
    Label2->move(places.widthLabel);
    Label3->move(places.fillLabel);
    for (QLabel *l : {Label1, Label2, Label3})
        l->adjustSize();
    bs_panel->setGeometry(places.penColour);
    bc_Edit->setGeometry(places.width);
    UpDown1->setGeometry(places.upDown);
    ts_cmbox->setGeometry(places.fill);
    ts_Panel->setGeometry(places.fillColour);
}

QColor DrawingSettingsGroup::PenColor() const
{
    return bs_panel->Color();
}

QString DrawingSettingsGroup::PenWidthText() const
{
    return bc_Edit->text();
}

int DrawingSettingsGroup::FillIndex() const
{
    return ts_cmbox->currentIndex();
}

QColor DrawingSettingsGroup::FillColor() const
{
    return ts_Panel->Color();
}

void DrawingSettingsGroup::bs_panelClick()
{
    QColor colour;
    if (ColorDialog1->Execute(&colour))
        bs_panel->setColor(colour);
}

void DrawingSettingsGroup::ts_cmboxChange()
{
    if (ts_cmbox->currentIndex() != 1)
        return;
    QColor colour;
    if (ColorDialog1->Execute(&colour))
        ts_Panel->setColor(colour);
}

void DrawingSettingsGroup::ts_PanelClick()
{
    QColor colour;
    if (!ColorDialog1->Execute(&colour))
        return;
    ts_Panel->setColor(colour);
    ts_cmbox->setCurrentIndex(1);
}

void DrawingSettingsGroup::setWidthKeysFiltered(bool filtered)
{
    widthKeysFiltered_ = filtered;
    // Keys are refused one by one with a beep; pasted text is cleaned.
    bc_Edit->setValidator(filtered ? new WidthTextValidator(bc_Edit) : nullptr);
}

bool DrawingSettingsGroup::bc_EditKeyPress(QChar key)
{
    if (!widthKeysFiltered_ || WidthKeyAccepted(key))
        return true;
    QApplication::beep();
    return false;
}

bool DrawingSettingsGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == bc_Edit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keys that type no character (arrows, Delete, Home, Tab moving on)
        // are editing, not typing, and pass as they are.
        const QString text = key->text();
        if (text.isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
            key->key() == Qt::Key_Delete)
            return false;
        return !bc_EditKeyPress(text.at(0));
    }
    return QObject::eventFilter(watched, event);
}

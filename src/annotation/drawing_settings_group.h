#pragma once

#include "annotation/shape_engine.h"

#include <QObject>
#include <QPoint>
#include <QRect>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class TColorDialog;
class TColorPanel;
class TUpDown;

// Where a host puts the settings controls, in its own coordinates.
struct DrawingSettingsPlaces {
    QPoint penLabel, widthLabel, fillLabel;
    QRect penColour, width, upDown, fill, fillColour;
};

// The drawing settings of one host: pen colour panel, pen width box with
// its up-down arrows (1..40), fill choice ("无", "自定义") and fill colour
// panel, with the host's own colour dialog that opens on the colour last
// chosen in it. The controls are children of the host window, which places
// them; the engine reads them through ShapeSettingsSource at every move.
class DrawingSettingsGroup : public QObject, public ShapeSettingsSource {
    Q_OBJECT
public:
    explicit DrawingSettingsGroup(QWidget *host);

    void place(const DrawingSettingsPlaces &places);
    // The palette's width box takes digits, backspace and Enter only, and
    // beeps at anything else; the whiteboard's takes any text.
    void setWidthKeysFiltered(bool filtered);

    QColor PenColor() const override;
    QString PenWidthText() const override;
    int FillIndex() const override;
    QColor FillColor() const override;

    // Handlers, named after the controls.
    void bs_panelClick();
    void ts_cmboxChange();
    void ts_PanelClick();
    // Whether the typed character may reach the width box.
    bool bc_EditKeyPress(QChar key);

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    TColorPanel *bs_panel;
    QLineEdit *bc_Edit;
    TUpDown *UpDown1;
    QComboBox *ts_cmbox;
    TColorPanel *ts_Panel;
    TColorDialog *ColorDialog1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool widthKeysFiltered_ = false;
};

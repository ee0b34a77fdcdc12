#pragma once

#include "annotation/shape_settings_source.h"

#include <QObject>
#include <QPoint>
#include <QRect>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class ColorDialog;
class ColorPanel;
class UpDown;

// Where a host puts the settings controls, in its own coordinates.
struct DrawingSettingsPlaces {
    QPoint penLabel, widthLabel, fillLabel;
    QRect penColor, width, upDown, fill, fillColor;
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

    QColor currentPenColor() const override;
    QString currentPenWidthText() const override;
    int currentFillIndex() const override;
    QColor currentFillColor() const override;

    // Handlers, named after the controls.
    void choosePenColor();
    void fillChanged();
    void chooseFillColor();
    // Whether the typed character may reach the width box.
    bool acceptWidthKey(QChar key);

    QLabel *penLabel;
    QLabel *widthLabel;
    QLabel *fillLabel;
    ColorPanel *penColorPanel;
    QLineEdit *widthEdit;
    UpDown *widthUpDown;
    QComboBox *fillBox;
    ColorPanel *fillColorPanel;
    ColorDialog *colorDialog;

signals:
    // A pen or fill setting changed, by the teacher or by the program.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool widthKeysFiltered_ = false;
};

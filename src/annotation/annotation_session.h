#pragma once

#include "annotation/doodle_pen.h"
#include "annotation/palette_tool.h"
#include "annotation/shape_settings_source.h"

#include <QColor>
#include <QString>

// The palette's pen and fill settings as its controls last showed them. The
// width text is read once, when it changes, so that a stroke's moves take
// the width as a number.
class PaletteSettings : public ShapeSettingsSource {
public:
    QColor penColor = kDefaultPenColor;
    int fillIndex = 0;
    QColor fillColor = kDefaultFillColor;

    void setPenWidthText(const QString &text);

    QColor currentPenColor() const override { return penColor; }
    QString currentPenWidthText() const override { return penWidthText_; }
    int currentPenWidth() const override { return penWidth_; }
    int currentFillIndex() const override { return fillIndex; }
    QColor currentFillColor() const override { return fillColor; }

private:
    QString penWidthText_ = kDefaultPenWidthText;
    int penWidth_ = kDefaultPenWidth;
};

// What the teacher has chosen for drawing over the screen, shared by the
// overlay, the palette and the magnifier instead of read from each other.
// One lives for the whole run; the application hands it to each of them.
// The palette writes the tool and the settings, the overlay's canvas reads
// them at every move.
class AnnotationSession {
public:
    // The palette's settings; a fresh palette's until it writes its own.
    PaletteSettings paletteSettings;
    // The doodle pointer's pen, read from the settings file at each doodle
    // opening.
    DoodleSettings doodlePen;

    // The palette's tool chosen last. It may be the magnifier, which draws
    // nothing, so the overlay asks overlayTool() what to draw with.
    PaletteTool selectedTool = PaletteTool::None;
    // The doodle pen is the pointer: the overlay draws with it rather than
    // with a palette tool.
    bool doodleActive = false;
};

#pragma once

#include <QColor>
#include <QString>

// Where the engine reads the tool settings from. The overlay reads the
// palette's controls, the whiteboard its own; the engine asks again at every
// move and never keeps an answer, so a change on the palette shows at the
// very next move.
class ShapeSettingsSource {
public:
    virtual ~ShapeSettingsSource() = default;

    // Pen colour (the pen colour panel).
    virtual QColor currentPenColor() const = 0;
    // Pen width as typed (the width box's text); see penWidthFromText().
    virtual QString currentPenWidthText() const = 0;
    // The pen width the text stands for. A source that keeps its settings
    // reads the text once, when it changes, rather than at every move.
    virtual int currentPenWidth() const;
    // Index of the fill choice (the fill box): 0 ("无") draws outlines only; any
    // other index, -1 (nothing chosen) included, fills with currentFillColor().
    virtual int currentFillIndex() const = 0;
    // Fill colour (the fill colour panel).
    virtual QColor currentFillColor() const = 0;
};

// The look of a freshly opened palette or whiteboard.
inline const QColor kDefaultPenColor{255, 0, 0};
inline const QString kDefaultPenWidthText = QStringLiteral("8");
inline constexpr int kDefaultPenWidth = 8;
// The classic "active border" system colour, the fill panel's first colour.
inline const QColor kDefaultFillColor{180, 180, 180};

// Settings with fixed values; the defaults unless changed. Used where no
// settings controls exist yet, and by tests.
class FixedShapeSettings : public ShapeSettingsSource {
public:
    QColor penColor = kDefaultPenColor;
    QString penWidthText = kDefaultPenWidthText;
    int fillIndex = 0;
    QColor fillColor = kDefaultFillColor;

    QColor currentPenColor() const override { return penColor; }
    QString currentPenWidthText() const override { return penWidthText; }
    int currentFillIndex() const override { return fillIndex; }
    QColor currentFillColor() const override { return fillColor; }
};

// Pen width from the width text: empty gives 8, a decimal number gives
// itself (above 40 as typed), 0 or less the thinnest line (1), and a text that
// is not a number 8.
int penWidthFromText(const QString &text);

// Text size in pixels for a size in points, at the 96 dots per inch the
// program's coordinates are in (42 points -> 56 pixels).
int textPixelSize(int points);

// Text sizes of the two hosts.
inline constexpr int kOverlayTextPoints = 42;
inline constexpr int kBoardTextPoints = 32;

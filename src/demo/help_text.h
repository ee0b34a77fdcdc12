#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

// The teachers' help is written once, as plain text in the repository, and
// read twice: the build turns it into the help document, and the
// demonstration program shows one page per tool from it.
//
// One line is one block:
//   = title               == section              === tool @button_name
//   > summary line        - list item             [toolbar] caption
//   | cell | cell | cell |   a row of a table; the first row of a table is its
//                            heading
// any other non-empty line is a paragraph; lines starting with # are notes
// for the writer and are skipped. The toolbar's caption may be left out.
struct HelpBlock {
    enum class Kind { Title, Section, Tool, Summary, Item, Paragraph, Toolbar, TableRow };
    Kind kind;
    QString text;
    // Tool blocks: the toolbar button that opens the tool.
    QString button;
    // Table rows: the cells, left to right.
    QStringList cells;
};

QList<HelpBlock> parseHelpText(const QString &text);

// One tool as the demonstration shows it: its name, its button and the
// summary lines under its heading.
struct ToolPage {
    QString name;
    QString button;
    QStringList summary;
};

QList<ToolPage> toolPages(const QList<HelpBlock> &blocks);

// One line of the toolbar's button table: name, hint and the centre of the
// button's tile in the 120 x 211 toolbar drawing.
struct ToolbarButton {
    QString name;
    QString hint;
    QPointF centre;
};

// Reads the table ("name hint x y" per line, # starts a note). Lines that do
// not have these four fields are skipped.
QList<ToolbarButton> parseToolbarButtons(const QString &text);

// The drawing of the toolbar, with the hover ring shown on `hoverCentre`
// when given (as the toolbar art does for its hover pictures).
QString toolbarDrawing(const QString &svgSource, const QPointF *hoverCentre = nullptr);

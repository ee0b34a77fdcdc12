/*
 * Turns plain text into the data the tour shows. parseHelpText() sorts lines by their leading
 * marker into a flat list of blocks, and toolPages() folds that list into pages, relying on block
 * order to attach summaries to the tool above them. parseToolbarButtons() reads a separate table,
 * and toolbarDrawing() fills the placeholders of an SVG template. No errors are reported: a help
 * line without a known marker becomes a paragraph, and a table line that does not parse is
 * dropped.
 */
#include "demo/help_text.h"

QList<HelpBlock> parseHelpText(const QString &text)
{
    QList<HelpBlock> blocks;
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        // Trimming also removes the carriage return that a CRLF line end leaves after the split.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        auto after = [&](int prefix) { return line.mid(prefix).trimmed(); };
        // The longest marker is tested first: "=== x" also starts with "==" and "=", so an earlier
        // test for those would take tools for sections or titles.
        if (line.startsWith(QLatin1String("==="))) {
            QString name = after(3);
            QString button;
            // The last @ splits, so a name may hold one itself: "=== a@b @pen" gives "a@b" and
            // "pen".
            const qsizetype at = name.lastIndexOf(u'@');
            if (at >= 0) {
                button = name.mid(at + 1).trimmed();
                name = name.left(at).trimmed();
            }
            blocks.append({HelpBlock::Kind::Tool, name, button, {}});
        } else if (line.startsWith(QLatin1String("=="))) {
            blocks.append({HelpBlock::Kind::Section, after(2), {}, {}});
        } else if (line.startsWith(u'=')) {
            blocks.append({HelpBlock::Kind::Title, after(1), {}, {}});
        } else if (line.startsWith(u'>')) {
            blocks.append({HelpBlock::Kind::Summary, after(1), {}, {}});
        } else if (line.startsWith(QLatin1String("- "))) {
            blocks.append({HelpBlock::Kind::Item, after(2), {}, {}});
        } else if (line.startsWith(u'|')) {
            QStringList cells = line.mid(1).split(u'|');
            // A closing bar leaves an empty last piece: "| a | b |" splits into " a ", " b " and
            // "", and only that last one goes. Empty cells further in stay, so columns keep their
            // places.
            if (line.endsWith(u'|') && line.size() > 1)
                cells.removeLast();
            for (QString &cell : cells)
                cell = cell.trimmed();
            blocks.append({HelpBlock::Kind::TableRow, {}, {}, cells});
        } else if (line == QLatin1String("[toolbar]") || line.startsWith(QLatin1String("[toolbar] "))) {
            blocks.append({HelpBlock::Kind::Toolbar, after(9), {}, {}});
        } else {
            blocks.append({HelpBlock::Kind::Paragraph, line, {}, {}});
        }
    }
    return blocks;
}

QList<ToolPage> toolPages(const QList<HelpBlock> &blocks)
{
    QList<ToolPage> pages;
    bool inTool = false;
    for (const HelpBlock &block : blocks) {
        switch (block.kind) {
        case HelpBlock::Kind::Tool:
            pages.append({block.text, block.button, {}});
            inTool = true;
            break;
        case HelpBlock::Kind::Summary:
            // inTool is true only after a page was appended, so last() has a page to return.
            if (inTool)
                pages.last().summary.append(block.text);
            break;
        case HelpBlock::Kind::Title:
        case HelpBlock::Kind::Section:
            // Ends the current tool, so a summary under a title or section is not added to the
            // page before it.
            inTool = false;
            break;
        default:
            break;
        }
    }
    return pages;
}

QList<ToolbarButton> parseToolbarButtons(const QString &text)
{
    QList<ToolbarButton> buttons;
    for (const QString &line : text.split(u'\n')) {
        if (line.trimmed().startsWith(u'#'))
            continue;
        // Spaces separate the fields, so a hint cannot contain one: it would make a fifth field
        // and the line would be skipped.
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() != 4)
            continue;
        bool xOk = false, yOk = false;
        const double x = fields[2].toDouble(&xOk);
        const double y = fields[3].toDouble(&yOk);
        if (xOk && yOk)
            buttons.append({fields[0], fields[1], QPointF(x, y)});
    }
    return buttons;
}

QString toolbarDrawing(const QString &svgSource, const QPointF *hoverCentre)
{
    QString svg = svgSource;
    svg.replace(QLatin1String("{{ICONS}}"), QLatin1String("inline"));
    svg.replace(QLatin1String("{{EMBLEM}}"), QLatin1String("none"));
    // Replaced by 0 when there is no hover centre, so that no placeholder stays in the SVG text.
    svg.replace(QLatin1String("{{HX}}"), QString::number(hoverCentre ? hoverCentre->x() : 0));
    svg.replace(QLatin1String("{{HY}}"), QString::number(hoverCentre ? hoverCentre->y() : 0));
    svg.replace(QLatin1String("{{HOP}}"), QLatin1String(hoverCentre ? "1" : "0"));
    return svg;
}

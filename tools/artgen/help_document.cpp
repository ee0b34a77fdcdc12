// helpdoc HELP.txt TOOLBAR.svg BUTTONS.txt OUT.doc
// Writes the teachers' help as a rich-text document (RTF, which every word
// processor opens under the ".doc" name teachers expect): the text of
// HELP.txt, a picture of the toolbar with every button numbered and named,
// and each tool's icon beside its heading. Pictures travel inside the
// document as PNG.
#include "artgen_registry.h"
#include "demo/help_text.h"
#include "demo/toolbar_pictures.h"
#include "shell/cjk_fonts.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>

namespace {

QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// Text in RTF: ASCII as it is (with its three special characters escaped),
// everything else as 16-bit Unicode escapes with "?" for readers that know
// none.
QByteArray rtfText(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else {
            out += "\\u" + QByteArray::number(int(short(u))) + '?';
        }
    }
    return out;
}

// A picture shown `widthTwips` wide (1440 twips to the inch).
QByteArray rtfPicture(const QImage &image, int widthTwips)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const int heightTwips = int(std::lround(double(widthTwips) * image.height() / image.width()));
    QByteArray out = "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
                     QByteArray::number(image.height()) + "\\picwgoal" + QByteArray::number(widthTwips) + "\\pichgoal" +
                     QByteArray::number(heightTwips) + "\n";
    const QByteArray hex = png.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128)
        out += hex.mid(i, 128) + '\n';
    return out + "}";
}

QFont faceAt(QFont font, double pixels, bool bold = false)
{
    font.setPixelSize(int(std::lround(pixels)));
    font.setBold(bold);
    return font;
}

void drawBadge(QPainter &p, const QPointF &centre, double radius, int number)
{
    p.setPen(QPen(QColor(0xff, 0xd2, 0x1f), radius * 0.22));
    p.setBrush(QColor(0x1f, 0x29, 0x37));
    p.drawEllipse(centre, radius, radius);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(int(std::lround(radius * (number >= 10 ? 1.05 : 1.25))));
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)), Qt::AlignCenter,
               QString::number(number));
}

// The toolbar, enlarged, with a numbered badge on every button and a list
// of the numbers with the buttons' names beside it. `k` is the pixel
// density: the picture is drawn at k times its layout size.
QImage namedToolbar(const QString &svg, const QList<ToolbarButton> &buttons, double k)
{
    const double scale = 2.4;
    const QSizeF layout(780, 560);
    QImage image((layout * k).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(k, k);

    const QPointF origin(40, 26);
    const QImage big = renderToolbar(svg, scale * k);
    p.drawImage(QRectF(origin, QSizeF(120 * scale, 211 * scale)), big);
    for (int i = 0; i < buttons.size(); ++i) {
        const QPointF tile = origin + buttons[i].centre * scale;
        drawBadge(p, tile + QPointF(9.2, -9.2) * scale, 11, i + 1);
    }

    // The list: two columns of seven, each line a badge, the icon and the
    // name.
    const double listLeft = origin.x() + 120 * scale + 44;
    const double columnWidth = 200;
    const double rowHeight = 68;
    const QFont name = faceAt(heiFont(), 21);
    for (int i = 0; i < buttons.size(); ++i) {
        const int column = i / 7;
        const int row = i % 7;
        const QPointF at(listLeft + column * columnWidth, origin.y() + 14 + row * rowHeight);
        drawBadge(p, at + QPointF(12, 24), 11, i + 1);
        const int iconSize = 44;
        p.drawImage(QRectF(at + QPointF(30, 2), QSizeF(iconSize, iconSize)),
                    toolIcon(svg, buttons[i].centre, int(iconSize * k)));
        p.setFont(name);
        p.setPen(QColor(0x1f, 0x29, 0x37));
        p.drawText(QRectF(at + QPointF(84, 0), QSizeF(columnWidth - 84, 48)), Qt::AlignVCenter | Qt::AlignLeft,
                   buttons[i].hint);
    }
    return image;
}

// One row of a table across the text's width (9306 twips between the
// margins); a heading row is bold on pale blue and repeats on every page the
// table runs over. The five columns of the actions table (window, action,
// mouse, key, touch) get widths fit for their texts, other tables equal ones.
QByteArray tableRow(const QStringList &cells, bool heading)
{
    constexpr int kWidth = 9306;
    const QList<int> fiveShares = {15, 19, 22, 14, 30};
    QByteArray row = "\\trowd\\trgaph80\\trleft0\\trkeep";
    if (heading)
        row += "\\trhdr";
    int right = 0;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const int share = cells.size() == 5 ? fiveShares[i] : 100 / int(cells.size());
        right = i + 1 == cells.size() ? kWidth : right + kWidth * share / 100;
        row += "\\clbrdrt\\brdrs\\brdrw6\\clbrdrl\\brdrs\\brdrw6\\clbrdrb\\brdrs\\brdrw6\\clbrdrr\\brdrs\\brdrw6";
        if (heading)
            row += "\\clcbpat4";
        row += "\\cellx" + QByteArray::number(right);
    }
    row += "\n";
    for (const QString &cell : cells) {
        row += heading ? "\\pard\\plain\\intbl\\f1\\fs20\\b\\cf1 " : "\\pard\\plain\\intbl\\f0\\fs20\\cf3 ";
        row += rtfText(cell) + "\\cell\n";
    }
    return row + "\\row\n";
}

int writeHelpDocument(const QStringList &args)
{
    const bool english = args.size() == 5 && args[3] == QLatin1String("en");
    if (args.size() != 4 && !english) {
        std::fprintf(stderr, "helpdoc: HELP.txt TOOLBAR.svg BUTTONS.txt [en] OUT.doc\n");
        return 2;
    }
    const QString outPath = args.last();
    const QString help = readText(args[0]);
    const QString svg = readText(args[1]);
    QList<ToolbarButton> buttons = parseToolbarButtons(readText(args[2]));
    if (help.isEmpty() || svg.isEmpty() || buttons.size() != 14) {
        std::fprintf(stderr, "helpdoc: cannot read the help text, the toolbar drawing or its 14 buttons\n");
        return 1;
    }
    const QList<HelpBlock> blocks = parseHelpText(help);
    // The toolbar's picture names each button as the help's heading of its
    // tool does, in the help's own language.
    QString title = QStringLiteral("Podium");
    for (const HelpBlock &block : blocks) {
        if (block.kind == HelpBlock::Kind::Title)
            title = block.text;
        if (block.kind != HelpBlock::Kind::Tool)
            continue;
        for (ToolbarButton &b : buttons)
            if (b.name == block.button)
                b.hint = block.text;
    }
    QHash<QString, QPointF> centres;
    for (const ToolbarButton &b : buttons)
        centres.insert(b.name, b.centre);

    // Song for the text, Hei for headings (a serif and a sans-serif face in
    // English); colour 1 is the toolbar's blue, colour 2 a soft grey for the
    // summaries, colour 4 a pale blue behind a table's heading.
    const QByteArray fonts = english
                                 ? "{\\fonttbl{\\f0\\froman\\fcharset0 Liberation Serif;}"
                                   "{\\f1\\fswiss\\fcharset0 Liberation Sans;}}\n"
                                 : "{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}{\\f1\\fnil\\fcharset134 SimHei;}}\n";
    QByteArray rtf =
        QByteArray(english ? "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n" : "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\n") +
        fonts +
        "{\\colortbl;\\red29\\green79\\blue184;\\red85\\green85\\blue85;\\red31\\green41\\blue55;\\red221\\green231\\blue247;}\n"
        "{\\info{\\title " +
        rtfText(title) +
        "}{\\author Podium}}\n"
        "\\paperw11906\\paperh16838\\margl1300\\margr1300\\margt1300\\margb1300\n" +
        (english ? "\\lang2057\\f0\\fs24\n" : "\\lang2052\\f0\\fs24\n");
    const QByteArray body = "\\pard\\plain\\f0\\fs24\\cf3\\sl360\\slmult1";
    bool inTable = false;
    for (const HelpBlock &block : blocks) {
        const bool heading = block.kind == HelpBlock::Kind::TableRow && !inTable;
        inTable = block.kind == HelpBlock::Kind::TableRow;
        switch (block.kind) {
        case HelpBlock::Kind::TableRow:
            rtf += tableRow(block.cells, heading);
            break;
        case HelpBlock::Kind::Title:
            rtf += "\\pard\\plain\\qc\\sb240\\sa360\\f1\\fs48\\b\\cf1 " + rtfText(block.text) + "\\par\n";
            break;
        case HelpBlock::Kind::Section:
            rtf += "\\pard\\plain\\keepn\\sb360\\sa160\\f1\\fs34\\b\\cf1 " + rtfText(block.text) + "\\par\n";
            break;
        case HelpBlock::Kind::Tool: {
            rtf += "\\pard\\plain\\keepn\\sb320\\sa100\\f1\\fs30\\b\\cf3 ";
            if (centres.contains(block.button))
                rtf += rtfPicture(toolIcon(svg, centres.value(block.button), 96), 480) + "\\~\\~";
            rtf += rtfText(block.text) + "\\par\n";
            break;
        }
        case HelpBlock::Kind::Summary:
            rtf += "\\pard\\plain\\keepn\\li420\\sa40\\f0\\fs24\\i\\cf2 " + rtfText(block.text) + "\\par\n";
            break;
        case HelpBlock::Kind::Item:
            rtf += body + "\\li720\\fi-300\\sa60 " + rtfText(QStringLiteral("•\t")) + rtfText(block.text) + "\\par\n";
            break;
        case HelpBlock::Kind::Paragraph:
            rtf += body + "\\fi480\\sb60\\sa100 " + rtfText(block.text) + "\\par\n";
            break;
        case HelpBlock::Kind::Toolbar:
            rtf += "\\pard\\plain\\qc\\sb120\\sa60 " + rtfPicture(namedToolbar(svg, buttons, 2), 8800) + "\\par\n";
            rtf +=
                "\\pard\\plain\\qc\\sa200\\f0\\fs21\\cf2 " +
                rtfText(block.text.isEmpty() ? QStringLiteral("工具栏上的十四个按钮（鼠标停在按钮上也会显示它的名字）")
                                             : block.text) +
                "\\par\n";
            break;
        }
    }
    rtf += "}\n";

    QFile out(outPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(rtf) != rtf.size()) {
        std::fprintf(stderr, "helpdoc: cannot write %s\n", qPrintable(outPath));
        return 1;
    }
    return 0;
}

} // namespace

PODIUM_ART_GENERATOR(helpdoc, writeHelpDocument);

// sprite GROUP WIDTH HEIGHT white|clear OUT.gif
// The walking character of a group (1, 2 or 3) as a looping animated GIF:
// a round little creature in the group's colour that carries a flag with
// its group number and wears the number on its belly. Drawn on a 250 x 182
// canvas and scaled to the size asked for. "white" puts it on opaque white
// (the character windows' see-through colour); "clear" makes the surround
// transparent (for dialogs).
//
// The flag stands at the right edge, so the 50 pixels of a character that
// show at its start position show its number.
#include "artgen_registry.h"
#include "gif_writer.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>

namespace {

struct Look {
    QColor body;
    QColor shade;
    int frames;
    int delayMs;
};

const Look kLooks[3] = {
    {QColor(0xEF, 0x5A, 0x3C), QColor(0xC2, 0x3F, 0x27), 7, 70}, // group 1: red fox-cat
    {QColor(0x3D, 0x80, 0xE0), QColor(0x2A, 0x5F, 0xB0), 7, 70}, // group 2: blue bear
    {QColor(0x35, 0xB1, 0x5A), QColor(0x23, 0x86, 0x40), 6, 80}, // group 3: green frog
};

const QColor kOutline(0x2B, 0x2B, 0x36);
const QColor kCream(0xFF, 0xF3, 0xD6);
const QColor kEyeWhite(0xFA, 0xF7, 0xEC);
const QColor kPink(0xF4, 0x9A, 0xA8);
const QColor kPole(0x8B, 0x5A, 0x2B);
const QColor kShoe(0x3A, 0x3A, 0x48);

QPen outlinePen(qreal width = 3.0)
{
    return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A limb: a thick outlined stroke from `from` to `to`.
void limb(QPainter &p, QPointF from, QPointF to, const QColor &color, qreal width)
{
    p.setPen(QPen(kOutline, width + 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
}

void leg(QPainter &p, QPointF hip, qreal angleDeg, const QColor &color)
{
    const qreal a = qDegreesToRadians(angleDeg);
    const QPointF foot = hip + QPointF(28 * qSin(a), 28 * qCos(a));
    limb(p, hip, foot, color, 13);
    p.setPen(outlinePen(2.5));
    p.setBrush(kShoe);
    p.drawEllipse(QRectF(foot.x() - 9, foot.y() - 4, 24, 12));
}

void eye(QPainter &p, QPointF centre, qreal rx, qreal ry)
{
    p.setPen(outlinePen(2.5));
    p.setBrush(kEyeWhite);
    p.drawEllipse(centre, rx, ry);
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    const QPointF pupil = centre + QPointF(rx * 0.35, ry * 0.1);
    p.drawEllipse(pupil, rx * 0.55, ry * 0.55);
    p.setBrush(kEyeWhite);
    p.drawEllipse(pupil + QPointF(rx * 0.15, -ry * 0.25), rx * 0.2, ry * 0.2);
}

QFont numberFont(int pixels)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"), QStringLiteral("Arial")});
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// One frame on a transparent 250 x 182 canvas, scaled onto `size`.
QImage drawFrame(int group, int frame, QSize size)
{
    const Look &look = kLooks[group - 1];
    const qreal phase = 2 * M_PI * frame / look.frames;
    const qreal s = qSin(phase);
    // The body sinks a little when the legs are apart and rises between steps.
    const qreal dy = 3.0 * qAbs(s) - 1.5;
    const qreal swing = 30.0 * s;

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size.width() / 250.0, size.height() / 182.0);

    // Far leg first, in the darker shade, then the near one.
    leg(p, QPointF(104, 136 + dy), -swing, look.shade);
    leg(p, QPointF(130, 136 + dy), swing, look.body);

    // Ears sit behind the head.
    p.setPen(outlinePen());
    if (group == 1) {
        for (const qreal x : {88.0, 128.0}) {
            QPolygonF ear({QPointF(x - 6, 58 + dy), QPointF(x + 8, 20 + dy), QPointF(x + 24, 54 + dy)});
            p.setBrush(look.body);
            p.drawPolygon(ear);
            QPolygonF inner({QPointF(x + 2, 52 + dy), QPointF(x + 8, 32 + dy), QPointF(x + 16, 50 + dy)});
            p.setPen(Qt::NoPen);
            p.setBrush(kPink);
            p.drawPolygon(inner);
            p.setPen(outlinePen());
        }
    } else if (group == 2) {
        for (const QPointF c : {QPointF(86, 50 + dy), QPointF(146, 48 + dy)}) {
            p.setBrush(look.body);
            p.drawEllipse(c, 15, 15);
            p.setPen(Qt::NoPen);
            p.setBrush(kPink);
            p.drawEllipse(c, 8, 8);
            p.setPen(outlinePen());
        }
    }

    // Body.
    p.setPen(outlinePen(3.5));
    p.setBrush(look.body);
    p.drawEllipse(QPointF(118, 96 + dy), 52, 50);
    // Belly with the group number.
    p.setPen(Qt::NoPen);
    p.setBrush(kCream);
    const QRectF belly(86, 98 + dy, 50, 40);
    p.drawEllipse(belly);
    p.setPen(look.shade);
    p.setFont(numberFont(30));
    p.drawText(belly.translated(0, 1), Qt::AlignCenter, QString::number(group));

    // Face, looking right.
    if (group == 3) {
        for (const QPointF c : {QPointF(112, 52 + dy), QPointF(148, 54 + dy)}) {
            p.setPen(outlinePen(3));
            p.setBrush(look.body);
            p.drawEllipse(c, 17, 16);
            eye(p, c + QPointF(1, 1), 11, 11);
        }
        p.setPen(outlinePen(3));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(128, 70 + dy, 38, 26), 200 * 16, 140 * 16);
    } else {
        eye(p, QPointF(136, 78 + dy), 8, 10);
        eye(p, QPointF(157, 80 + dy), 7, 9);
        p.setPen(outlinePen(3));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(141, 88 + dy, 20, 14), 200 * 16, 140 * 16);
        if (group == 1) { // whiskers and nose
            p.setPen(outlinePen(1.5));
            p.drawLine(QPointF(160, 93 + dy), QPointF(174, 90 + dy));
            p.drawLine(QPointF(160, 96 + dy), QPointF(174, 97 + dy));
            p.setPen(Qt::NoPen);
            p.setBrush(kOutline);
            p.drawEllipse(QPointF(164, 88 + dy), 3, 2.5);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(kOutline);
            p.drawEllipse(QPointF(165, 89 + dy), 4, 3);
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kPink);
    p.drawEllipse(QPointF(128, 96 + dy), 7, 4.5);

    // The flag: pole, cloth waving with the step, the number on it.
    const qreal poleX = 194;
    limb(p, QPointF(poleX, 12 + dy), QPointF(poleX, 150 + dy), kPole, 4);
    QPainterPath cloth;
    const qreal top = 14 + dy, bottom = 66 + dy, right = 246;
    // The cloth lags a quarter step behind the legs.
    const qreal wave = 4 * qCos(phase);
    cloth.moveTo(poleX + 3, top);
    cloth.cubicTo(QPointF(212, top - wave), QPointF(228, top + wave), QPointF(right, top + 2));
    cloth.lineTo(right, bottom + 2);
    cloth.cubicTo(QPointF(228, bottom + wave), QPointF(212, bottom - wave), QPointF(poleX + 3, bottom));
    cloth.closeSubpath();
    p.setPen(outlinePen(3));
    p.setBrush(look.body);
    p.drawPath(cloth);
    p.setPen(kCream);
    p.setFont(numberFont(42));
    p.drawText(QRectF(poleX + 3, top, right - poleX - 3, bottom - top).translated(0, 1 + wave / 4), Qt::AlignCenter,
               QString::number(group));

    // The near arm holds the pole.
    limb(p, QPointF(150, 108 + dy), QPointF(poleX - 2, 104 + dy), look.body, 11);
    p.setPen(outlinePen(2.5));
    p.setBrush(look.body);
    p.drawEllipse(QPointF(poleX, 104 + dy), 7.5, 7.5);
    return image;
}

// Hard silhouette: pixels mostly inside the drawing keep their own colour,
// everything else becomes the surround. No edge is blended with the
// surround, so there is no pale fringe on a dark screen.
QImage cutOut(const QImage &drawing, bool white)
{
    QImage out = drawing.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (qAlpha(row[x]) >= 110) {
                row[x] |= 0xFF000000u;
                // Nothing of the character may be pure white: white is a hole.
                if ((row[x] & 0xFFFFFFu) == 0xFFFFFFu)
                    row[x] = qRgb(254, 254, 254);
            } else {
                row[x] = white ? qRgb(255, 255, 255) : 0u;
            }
        }
    }
    return out;
}

int renderSprite(const QStringList &args)
{
    if (args.size() != 5) {
        std::fprintf(stderr, "sprite: GROUP WIDTH HEIGHT white|clear OUT.gif\n");
        return 2;
    }
    const int group = args[0].toInt();
    const QSize size(args[1].toInt(), args[2].toInt());
    const bool white = args[3] == QLatin1String("white");
    if (group < 1 || group > 3 || size.isEmpty()) {
        std::fprintf(stderr, "sprite: bad group or size\n");
        return 2;
    }
    const Look &look = kLooks[group - 1];
    QList<GifFrame> frames;
    for (int f = 0; f < look.frames; ++f)
        frames.append({cutOut(drawFrame(group, f, size), white), look.delayMs});
    GifOptions options;
    if (white)
        options.exact = {qRgb(255, 255, 255)};
    else
        options.transparentAs = qRgb(255, 255, 255);
    const QString error = writeAnimatedGif(args[4], frames, options);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "sprite: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}

} // namespace

PODIUM_ART_GENERATOR(sprite, renderSprite);

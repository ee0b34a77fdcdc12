// feedback NAME OUT.gif|OUT.png
// The emoticon feedback pictures: praise (smile, star, flower) and
// disappointment (rain, tear, oops), each a cheerful round face with a short
// word for the class. GIFs are animated and have a transparent surround
// whose colour is the feedback window's green key; PNGs keep soft edges and
// a soft shadow in their alpha channel.
#include "artgen_registry.h"
#include "gif_writer.h"
#include "shell/cjk_fonts.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cstdio>
#include <functional>

namespace {

// The designs place things by fixed numbers for this canvas, such as 160 for the middle, so a new
// size means moving them too; only word() takes its centre from here.
const QSize kSize(320, 300);
const QRgb kGreenKey = qRgb(0, 128, 0);
const QColor kOutline(0x3A, 0x2A, 0x20);
const QColor kFace(0xFF, 0xD2, 0x3F);
const QColor kFaceShade(0xF2, 0xA6, 0x20);
const QColor kTongue(0xE8, 0x4A, 0x5F);
const QColor kCheek(0xFF, 0x8A, 0x80);
const QColor kWhite(0xFD, 0xFB, 0xF4);
const QColor kTear(0x4A, 0xA8, 0xF0);

// Happy and Wink share the open smile and differ in one eye. Sad and Worried share the lowered
// eyes, the brows and the paler cheeks, and differ in the mouth.
enum class Mood { Happy, Wink, Sad, Worried };

QPen pen(qreal width, const QColor &color = kOutline)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Every offset and pen width is a fraction of r, so the face keeps its proportions from the
// flower's radius of 50 to the 90 of "oops". Parts are painted back to front, and the painter's
// pen and brush are left changed.
void face(QPainter &p, QPointF c, qreal r, Mood mood)
{
    // The light comes from the upper left. The centre is shifted by about 0.46r, so the lower
    // right rim lies 1.46r away, past the gradient's 1.3r, and gets the full shade colour.
    QRadialGradient fill(c + QPointF(-r * 0.3, -r * 0.35), r * 1.3);
    fill.setColorAt(0, QColor(0xFF, 0xE8, 0x80));
    fill.setColorAt(0.6, kFace);
    fill.setColorAt(1, kFaceShade);
    p.setPen(pen(r * 0.06));
    p.setBrush(fill);
    p.drawEllipse(c, r, r);

    const qreal ex = r * 0.36, ey = -r * 0.18;
    const bool sad = mood == Mood::Sad || mood == Mood::Worried;
    // Cheeks.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kCheek.red(), kCheek.green(), kCheek.blue(), sad ? 90 : 150));
    p.drawEllipse(c + QPointF(-r * 0.58, r * 0.18), r * 0.16, r * 0.1);
    p.drawEllipse(c + QPointF(r * 0.58, r * 0.18), r * 0.16, r * 0.1);

    // Eyes.
    for (int side : {-1, 1}) {
        const QPointF e = c + QPointF(side * ex, ey);
        // Side 1 is the right eye as the viewer sees it, the one that closes in a wink.
        if (mood == Mood::Happy || (mood == Mood::Wink && side == 1)) {
            p.setPen(pen(r * 0.07));
            p.setBrush(Qt::NoBrush);
            // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock: from 20
            // to 160 degrees is the top of the ellipse, an eye closed by a smile.
            p.drawArc(QRectF(e.x() - r * 0.15, e.y() - r * 0.08, r * 0.3, r * 0.26), 20 * 16, 140 * 16);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(kOutline);
            p.drawEllipse(e + QPointF(0, sad ? r * 0.05 : 0), r * 0.09, r * 0.13);
            p.setBrush(kWhite);
            // The glint moves down with the sad eye, so in both cases it sits 0.05r above the
            // middle of the pupil.
            p.drawEllipse(e + QPointF(r * 0.03, sad ? 0 : -r * 0.05), r * 0.035, r * 0.035);
        }
        if (sad) { // brows rising towards the middle
            p.setPen(pen(r * 0.06));
            // Multiplying by side mirrors the brow. For the left eye the inner end lies at x =
            // -0.24r, y = -0.52r and the outer one at x = -0.52r, y = -0.40r; y grows downwards,
            // so the inner end is the higher.
            p.drawLine(e + QPointF(-side * r * 0.12, -r * 0.34), e + QPointF(side * r * 0.16, -r * 0.22));
        }
    }

    // Mouth.
    if (sad) {
        p.setPen(pen(r * 0.07));
        p.setBrush(Qt::NoBrush);
        // Only the top of this ellipse is drawn, so the frown peaks at 0.35r below the centre and
        // its ends drop to 0.45r.
        const QRectF arc(c.x() - r * 0.3, c.y() + r * 0.35, r * 0.6, r * 0.4);
        if (mood == Mood::Sad)
            p.drawArc(arc, 30 * 16, 120 * 16);
        else { // a wobbly worried line
            QPainterPath w;
            w.moveTo(c + QPointF(-r * 0.3, r * 0.48));
            w.cubicTo(c + QPointF(-r * 0.15, r * 0.38), c + QPointF(-r * 0.05, r * 0.58),
                      c + QPointF(r * 0.08, r * 0.46));
            w.cubicTo(c + QPointF(r * 0.18, r * 0.38), c + QPointF(r * 0.26, r * 0.5), c + QPointF(r * 0.3, r * 0.46));
            p.drawPath(w);
        }
    } else {
        QPainterPath mouth;
        mouth.moveTo(c + QPointF(-r * 0.42, r * 0.18));
        // A quadratic curve reaches halfway to its control point: the lower lip bottoms out at
        // (0.18r + 0.95r) / 2 = 0.565r, and the upper lip below sags to 0.24r in the same way.
        mouth.quadTo(c + QPointF(0, r * 0.95), c + QPointF(r * 0.42, r * 0.18));
        mouth.quadTo(c + QPointF(0, r * 0.3), c + QPointF(-r * 0.42, r * 0.18));
        p.setPen(pen(r * 0.06));
        p.setBrush(QColor(0x7A, 0x22, 0x22));
        p.drawPath(mouth);
        p.save();
        // The tongue reaches down to 0.76r, well past the lip at 0.565r, so it is clipped to the
        // mouth. The save and restore around it keep the clip off whatever is drawn next.
        p.setClipPath(mouth);
        p.setPen(Qt::NoPen);
        p.setBrush(kTongue);
        p.drawEllipse(c + QPointF(0, r * 0.62), r * 0.22, r * 0.14);
        p.restore();
    }
}

void sparkle(QPainter &p, QPointF c, qreal size, const QColor &color)
{
    QPainterPath s;
    // With the centre as the control point of all four curves, the sides bend inwards and leave
    // four thin points.
    s.moveTo(c + QPointF(0, -size));
    s.quadTo(c, c + QPointF(size, 0));
    s.quadTo(c, c + QPointF(0, size));
    s.quadTo(c, c + QPointF(-size, 0));
    s.quadTo(c, c + QPointF(0, -size));
    p.setPen(pen(2));
    p.setBrush(color);
    p.drawPath(s);
}

QPainterPath starPath(QPointF c, qreal outer, qreal inner, qreal turnDeg)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, outer and inner by turns. The -90 puts the first tip
        // straight up when turnDeg is 0, and a positive turn is clockwise because y grows
        // downwards.
        const qreal a = qDegreesToRadians(turnDeg - 90 + i * 36.0);
        const qreal r = (i % 2) ? inner : outer;
        const QPointF pt = c + QPointF(r * qCos(a), r * qSin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    return star;
}

// A short word under the picture, outlined so it reads on any slide.
void word(QPainter &p, const QString &text, const QColor &color, qreal baseline)
{
    QFont font = heiFont();
    // A pixel size, not a point size, keeps the word the same whatever resolution the platform
    // reports.
    font.setPixelSize(46);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    // Centred by the box of the drawn shapes, not by the text's advance, so blank space within a
    // full-width "！" does not push the word aside.
    path.translate(kSize.width() / 2.0 - box.center().x(), baseline);
    // The order matters. Each stroke is centred on the letter's edge: white reaches 6 pixels out,
    // the dark line then covers the inner 2.5 and leaves a 3.5 pixel rim, and the fill last hides
    // the halves that fell inside the letters.
    p.strokePath(path, QPen(kWhite, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(path, pen(5));
    p.fillPath(path, color);
}

// `tip` is the pointed top; the round end hangs 2 * size below it, so a drop of size 9 is 18
// pixels tall.
void drop(QPainter &p, QPointF tip, qreal size)
{
    QPainterPath d;
    d.moveTo(tip);
    d.cubicTo(tip + QPointF(size * 0.9, size * 1.1), tip + QPointF(size * 0.8, size * 2), tip + QPointF(0, size * 2));
    d.cubicTo(tip + QPointF(-size * 0.8, size * 2), tip + QPointF(-size * 0.9, size * 1.1), tip);
    p.setPen(pen(2, QColor(0x1F, 0x5F, 0x9A)));
    p.setBrush(kTear);
    p.drawPath(d);
}

using Drawing = std::function<void(QPainter &, qreal phase)>;

struct Design {
    const char *name;
    // How many phases a GIF gets. The ending of the output name, not this count, decides the
    // format.
    int frames; // 1: a still PNG
    int delayMs;
    Drawing draw;
};

// Each drawing gets a phase from 0 up to but not including 1 and paints one whole frame from it,
// keeping nothing between frames. The stills ignore the phase.
const Design kDesigns[] = {
    {"smile", 10, 90,
     [](QPainter &p, qreal t) {
         // Zero at both ends of the loop and 14 pixels at t = 0.5; it is subtracted from y below,
         // which lifts the face.
         const qreal hop = 14 * qAbs(qSin(t * M_PI));
         for (int i = 0; i < 5; ++i) {
             const qreal a = 2 * M_PI * (i / 5.0 + t / 5.0);
             // Swings between 0.6 and 1, so a sparkle measures 9.6 to 16 pixels; adding i keeps
             // the five out of step.
             const qreal twinkle = 0.6 + 0.4 * qAbs(qSin(2 * M_PI * t + i));
             sparkle(p, QPointF(160 + 128 * qCos(a), 118 + 92 * qSin(a)), 16 * twinkle,
                     i % 2 ? QColor(0xFF, 0xE0, 0x4A) : QColor(0xFF, 0x9E, 0xC8));
         }
         face(p, QPointF(160, 118 - hop), 82, Mood::Happy);
         word(p, QStringLiteral("真棒！"), QColor(0xEF, 0x4B, 0x3C), 282);
     }},
    {"star", 8, 100,
     [](QPainter &p, qreal t) {
         const qreal turn = 10 * qSin(2 * M_PI * t);
         // Two pulses in each loop against one swing of `turn`. At the largest, the tip reaches
         // 112 * 1.06 = 118.7 above y = 128, still inside the canvas.
         const qreal pulse = 1 + 0.06 * qSin(4 * M_PI * t);
         for (int i = 0; i < 3; ++i) {
             const qreal a = 2 * M_PI * (i / 3.0 + t / 3.0);
             p.setPen(pen(2.5));
             p.setBrush(QColor(0xFF, 0xC8, 0x2E));
             p.drawPath(starPath(QPointF(160 + 135 * qCos(a), 120 + 95 * qSin(a)), 18, 8, 20 * t * 9));
         }
         QRadialGradient gold(QPointF(145, 95), 130);
         gold.setColorAt(0, QColor(0xFF, 0xEF, 0x8A));
         gold.setColorAt(1, QColor(0xF5, 0xA6, 0x00));
         p.setPen(pen(6));
         p.setBrush(gold);
         p.drawPath(starPath(QPointF(160, 128), 112 * pulse, 50 * pulse, turn));
         p.save();
         p.translate(160, 138);
         // The same angle as the star's, so the features tilt with it; the pulse is not applied to
         // them.
         p.rotate(turn);
         p.setPen(Qt::NoPen);
         for (int side : {-1, 1}) { // a small happy face on the star
             p.setPen(pen(5));
             p.setBrush(Qt::NoBrush);
             p.drawArc(QRectF(side * 18 - 9, -20, 18, 14), 20 * 16, 140 * 16);
         }
         QPainterPath mouth;
         mouth.moveTo(-18, 4);
         mouth.quadTo(0, 30, 18, 4);
         mouth.closeSubpath();
         p.setPen(pen(4));
         p.setBrush(QColor(0x7A, 0x22, 0x22));
         p.drawPath(mouth);
         p.restore();
         word(p, QStringLiteral("你真棒！"), QColor(0xE8, 0x6A, 0x00), 286);
     }},
    {"flower", 1, 0,
     [](QPainter &p, qreal) {
         // A soft shadow that only an alpha channel can carry.
         QRadialGradient shadow(QPointF(160, 228), 110);
         shadow.setColorAt(0, QColor(0, 0, 0, 90));
         shadow.setColorAt(1, QColor(0, 0, 0, 0));
         p.setPen(Qt::NoPen);
         p.setBrush(shadow);
         p.drawEllipse(QPointF(160, 228), 110, 18);
         p.setPen(pen(10, QColor(0x2F, 0x8A, 0x3A)));
         // The top of the stem runs under the flower; the petals and the face are painted later
         // and cover it.
         p.drawLine(QPointF(160, 140), QPointF(160, 228));
         p.setPen(pen(3));
         p.setBrush(QColor(0x46, 0xB8, 0x4E));
         p.drawEllipse(QRectF(164, 182, 52, 24));
         p.drawEllipse(QRectF(104, 196, 52, 22));
         for (int i = 0; i < 8; ++i) {
             p.save();
             p.translate(160, 110);
             // The angle is absolute, so the save and restore around each petal are needed to stop
             // the turns adding up. A petal spans 20 to 104 pixels from the middle, and the face
             // of radius 50 then hides the inner ends.
             p.rotate(i * 45);
             QRadialGradient petal(QPointF(0, -62), 50);
             petal.setColorAt(0, QColor(0xFF, 0x6B, 0x6B));
             petal.setColorAt(1, QColor(0xD8, 0x1E, 0x2E));
             p.setPen(pen(4));
             p.setBrush(petal);
             p.drawEllipse(QPointF(0, -62), 30, 42);
             p.restore();
         }
         face(p, QPointF(160, 110), 50, Mood::Wink);
         word(p, QStringLiteral("小红花"), QColor(0xE0, 0x2A, 0x3A), 284);
     }},
    {"rain", 8, 100,
     [](QPainter &p, qreal t) {
         face(p, QPointF(160, 150), 78, Mood::Sad);
         // A small grey cloud raining on the face.
         p.setPen(pen(4, QColor(0x55, 0x5E, 0x6A)));
         p.setBrush(QColor(0xA8, 0xB2, 0xBE));
         QPainterPath cloud;
         const qreal cx = 160 + 4 * qSin(2 * M_PI * t);
         for (const QRectF &puff : {QRectF(cx - 80, 24, 60, 44), QRectF(cx - 44, 6, 72, 60),
                                    QRectF(cx + 14, 20, 62, 48), QRectF(cx - 62, 34, 124, 36)})
             cloud.addEllipse(puff);
         // Merges the four overlapping puffs into one shape. Without it their inner edges would be
         // outlined too, and the path's odd-even fill would leave holes where two overlap.
         p.drawPath(cloud.simplified());
         for (int i = 0; i < 5; ++i) {
             const qreal x = cx - 56 + i * 28;
             // Drops fall from 70 to 130 and start again at the top. With i = 3 and t = 0.5, 30 +
             // 69 = 99 wraps to 39, giving y = 109. One loop is exactly one fall of 60, so the
             // last frame leads into the first.
             const qreal y = 70 + std::fmod(t * 60 + i * 23, 60.0);
             drop(p, QPointF(x, y), 6);
         }
         word(p, QStringLiteral("加油！"), QColor(0x2E, 0x7D, 0xE0), 286);
     }},
    {"tear", 8, 110,
     [](QPainter &p, qreal t) {
         const qreal shake = 4 * qSin(4 * M_PI * t);
         face(p, QPointF(160 + shake, 124), 88, Mood::Sad);
         // Starts at the left eye, about 0.36 * 88 = 32 pixels left of the middle, and slides 70
         // pixels down the cheek in a loop, shaking with the face.
         drop(p, QPointF(160 + shake - 34, 112 + 70 * t), 9);
         word(p, QStringLiteral("再想想"), QColor(0x2E, 0x7D, 0xE0), 286);
     }},
    {"oops", 1, 0,
     [](QPainter &p, qreal) {
         QRadialGradient shadow(QPointF(160, 224), 100);
         shadow.setColorAt(0, QColor(0, 0, 0, 80));
         shadow.setColorAt(1, QColor(0, 0, 0, 0));
         p.setPen(Qt::NoPen);
         p.setBrush(shadow);
         p.drawEllipse(QPointF(160, 224), 100, 16);
         face(p, QPointF(160, 122), 90, Mood::Worried);
         drop(p, QPointF(238, 52), 13); // a bead of sweat
         word(p, QStringLiteral("别灰心"), QColor(0x6A, 0x4C, 0xC8), 286);
     }},
};

QImage drawDesign(const Design &design, qreal phase)
{
    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before painting; what stays
    // unpainted is the transparent surround.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    design.draw(p, phase);
    return image;
}

// Returns 0 when the picture is written, 1 when writing fails, and 2 for a wrong argument count or
// an unknown name.
int renderFeedback(const QStringList &args)
{
    if (args.size() != 2) {
        std::fprintf(stderr, "feedback: NAME OUT.gif|OUT.png\n");
        return 2;
    }
    for (const Design &design : kDesigns) {
        if (args[0] != QLatin1String(design.name))
            continue;
        const QString &out = args[1];
        if (out.endsWith(QLatin1String(".png"))) {
            // Phase 0 makes an animated design give its first frame. The conversion undoes the
            // premultiplied alpha used for painting, as PNG stores colours unmultiplied.
            if (!drawDesign(design, 0).convertToFormat(QImage::Format_ARGB32).save(out, "PNG")) {
                std::fprintf(stderr, "feedback: cannot write %s\n", qPrintable(out));
                return 1;
            }
            return 0;
        }
        QList<GifFrame> frames;
        // Dividing by the frame count stops short of 1: eight frames run from 0 to 0.875, so the
        // starting phase is not shown twice in a row as the loop restarts.
        for (int f = 0; f < design.frames; ++f)
            frames.append({drawDesign(design, qreal(f) / design.frames), design.delayMs});
        GifOptions options;
        options.transparentAs = kGreenKey;
        // The writer reports failure as a message; an empty string means the file was written.
        const QString error = writeAnimatedGif(out, frames, options);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "feedback: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "feedback: no picture named %s\n", qPrintable(args[0]));
    return 2;
}

} // namespace

// Runs before main, which looks the command up by this first word and removes it, so args[0] is
// the picture's name.
PODIUM_ART_GENERATOR(feedback, renderFeedback);
